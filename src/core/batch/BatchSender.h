#pragma once

#include "core/batch/BatchClock.h"
#include "core/batch/BatchProgress.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "core/composing/RecipientAttachment.h"
#include "smtp/MailTransfer.h"
#include "core/batch/SendingOptions.h"
#include "core/batch/UnknownAddresses.h"
#include "core/recipients/RecipientListModel.h"

#include "core/signin/AccountTokens.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

// Sends the message to every recipient of the list in turn, driven by the
// transfer component's notifications, reading each row by position when it
// comes up; each outcome goes to the log and the journal. The options add
// going on past refusals, retries after temporary refusals, pacing and a
// daily cap. docs/ARCHITECTURE.md describes how messages are handed over ahead.
class BatchSender : public QObject
{
    Q_OBJECT

public:
    // What the batch needs of the window, asked for when needed.
    struct Window
    {
        std::function<QString()> serverField;             // the server name field as it is now
        std::function<void(const QString& line)> showStatus;
        std::function<void(bool sending)> setSending;      // Send disabled and Stop enabled while sending
        // Builds the message for one recipient and hands it over; false with
        // a reason when the component refuses it at once.
        std::function<bool(const Recipient& recipient, const QString& sender, QString& reason)> composeAndSend;
    };

    // How a run begins: a new batch, or an earlier one continued.
    struct Run
    {
        std::int64_t batch = 0; // the journal's batch; 0 without a journal
        bool continuing = false;
        bool resendUncertain = false;
        bool retryRefused = false; // refused for good earlier, and tried again
        // What had become of each address when the batch was continued, by address key.
        QHash<QString, DeliveryJournal::Outcome> known;
        // The list's rows left out at the start, by what had become of them.
        struct Counts
        {
            int alreadySent = 0;
            int leftAlone = 0;
            int refusedBefore = 0;
            // One row with this outcome in the batch.
            void add(const Run& run, DeliveryJournal::Outcome outcome);
        };
        // The first row not left out, when known beforehand: the rows
        // before it are not looked at again.
        int startAt = 1;
        // Counted beforehand (BatchContinuation); else counted at the start.
        std::optional<Counts> counts;
        // Whether a row with this outcome is not sent again.
        bool passesOver(DeliveryJournal::Outcome outcome) const;
    };

    // A new batch in the journal; a run without a journal batch when the
    // journal cannot be written.
    // With passOverEarlier, those who received an earlier version of the
    // mailing are left out.
    static Run newRun(DeliveryJournal& journal, const QByteArray& digest, const QString& sender,
                      const QString& subject, const QString& server, int port, const QList<Recipient>& list,
                      const QString& mailing = {}, bool passOverEarlier = false);
    // A batch recorded beforehand (DeliveryJournal::openBatch) and started.
    static Run startedRun(DeliveryJournal& journal, std::int64_t batch, bool passOverEarlier);
    // An earlier batch continued; nothing when the journal cannot tell who
    // already has the message, so that nobody gets it twice.
    static std::optional<Run> continuedRun(DeliveryJournal& journal, std::int64_t batch, const QList<Recipient>& list,
                                           bool resendUncertain, bool retryRefused = false);

    // After a temporary refusal: the first wait, the longest, and how many
    // tries follow before the recipient counts as refused.
    static constexpr std::int64_t kFirstBackOffMs = 30'000;
    static constexpr std::int64_t kLongestBackOffMs = 300'000;
    static constexpr int kRetries = 5;

    BatchSender(MailTransfer* transfer, RecipientListModel* list, Window window, QObject* parent = nullptr);

    void setOptions(const SendingOptions& options) { m_options = options; }
    const SendingOptions& options() const { return m_options; }
    // The clock must outlive the batch; by default the sender's own.
    void setClock(BatchClock* clock);
    BatchClock* clock() const { return m_clock; }
    // Where outcomes are written down; none by default.
    void setJournal(DeliveryJournal* journal) { m_journal = journal; }
    // The do-not-mail list as the batch starts, by address key: its rows are skipped.
    void setDoNotMail(QHash<QString, DoNotMailList::Entry> listed) { m_doNotMail = std::move(listed); }
    // The account whose access token the transfer signs in with, renewed
    // before a message when it would not outlast a new connection; none
    // (a password, or no sign-in) by default.
    void setAccountTokens(AccountTokens* tokens);
    // Each recipient's own file, named by a field of the list: the journal
    // records which one went to whom. None by default.
    void setRecipientAttachment(RecipientAttachment own) { m_ownFile = std::move(own); }

    // Starts a batch at the first recipient: the flag cleared, the server
    // and port given to the component, the first message handed over.
    void Start(const QString& host, std::int32_t port, const QString& senderEMail);
    void Start(const QString& host, std::int32_t port, const QString& senderEMail, Run run);
    // The Stop command.
    void Stop();
    // The program ends during a batch: the journal learns it; nothing is logged.
    void abandon();
    // After journalCannotRecord: the rest of this batch goes without a record.
    void goOnWithoutRecord();
    // Held before the next message until the user answers journalCannotRecord.
    bool awaitsJournalAnswer() const { return m_awaitingAnswer; }
    // From Start until "Done!", a failure, the daily cap or Stop.
    bool isRunning() const { return m_running; }
    const BatchProgress& progress() const { return m_progress; }
    std::int64_t batchId() const { return m_run.batch; }
    // The addresses this run's server said do not exist, for the window to
    // offer for the do-not-mail list once the batch has ended; taken once.
    UnknownAddresses takeUnknownAddresses() { return std::exchange(m_unknown, {}); }

    // Set when the user stopped the batch or a transfer failed; while set,
    // progress and end notifications are ignored.
    bool blnStop = false;
    int intCurrent = 0;
    QString strCurrentRecipient;
    QString strSenderEMail;

signals:
    // The counts or the wait changed.
    void progressChanged();
    // The journal could not record part of this batch: the batch holds
    // before the next message until goOnWithoutRecord() or Stop(). The
    // question says what was not recorded and what going on means.
    void journalCannotRecord(const QString& question);
    // The batch ended before the end of the list (a refusal, Stop, the
    // daily limit, a lost connection): what happened, who has not had the
    // message, and how to go on, for a box. Not when the program exits.
    void stoppedEarly(const QString& report, bool byUser);
    // The batch came to the end of its list ("Done!").
    void finished();

private:
    // RenewAndRetry: the sign-in token was refused; renewed, then the same recipient.
    enum class AfterEnd { Nothing, NextRecipient, Retry, RenewAndRetry, Halt };
    // A recipient handed to the transfer: its place in the list and the row
    // as it was read then.
    struct Slot
    {
        int position = 0;
        Recipient row;
        QString messageId = {}; // once its message was made
    };
    // The Message-Id of the message just handed to the transfer, without <>.
    QString handedOverId() const;

    void SendToNextRecipient();
    void sendCurrent();
    void OnInputProgress(TransferInput* input);
    void OnTransferState(std::int16_t state);
    void onFailure(TransferInput* input);
    // Hands the next rows to a transfer that takes them while one is under way.
    void lookAhead();
    void onDropped(int count);
    void onContentAboutToGo(int behind);
    void journalFailed();
    // A write failed and the user has not chosen to go on without a record.
    bool holdsForJournal() const { return m_journalFailed && !m_withoutRecord; }
    // Outcomes of messages that were on their way behind a failed one.
    void lateFailure(TransferInput* input);
    void lateEnd();
    void finishDrain();
    void retryAfterWait();
    // Stop or exit: messages ahead that never went out are pending again.
    void settleAhead();
    void logFailure(const QString& reason);
    // Why the transfer failed, for the log: the engine's reason, with plain
    // words on what a provider's refusal means and what to do.
    static QString reasonOf(const TransferInput* input);
    // Why a failure of this kind ends the batch, in a few words.
    static QString whyEnded(TransferInput::Failure kind);
    // The end before the end of the list: the progress line, the summary, the report.
    void endedEarly(bool byUser);
    void recordRefusal(const TransferInput* input);
    // The batch ends here: the flag set, Send enabled, the journal written.
    void halt(DeliveryJournal::State state);
    // Waits, then sends to the current recipient unless the batch ended.
    void waitThenSend(std::int64_t ms, bool backOff);
    // The access token is renewed, then the current recipient is sent to.
    void renewThenSend();
    void onRenewed(bool ok);
    void failBatch(const QString& reason, DeliveryJournal::State state = DeliveryJournal::State::Failed);
    void finishBatch();
    void endRun(DeliveryJournal::State state);
    // Whether a continued batch passes this recipient by.
    bool passedOver(int position) const;
    void record(DeliveryJournal::Outcome outcome, const TransferInput* input = nullptr);
    // Now, or (the "sending" of a message ahead of its turn) when its
    // content is about to go.
    enum class Commit { Now, WhenItsContentGoes };
    // why: the program's own reason, when no server gave one.
    void record(const Slot& slot, DeliveryJournal::Outcome outcome, const TransferInput* input = nullptr,
                Commit commit = Commit::Now, const QString& why = QString());
    // The row is on the do-not-mail list: written to the log, recorded and counted as skipped.
    bool skipListed(int position);
    // The row's entry on the do-not-mail list, or null.
    const DoNotMailList::Entry* listed(const Recipient& row) const;
    void recordRefusal(const Slot& slot, const TransferInput* input);
    std::int64_t now() const { return m_clock->nowMs(); }

    QPointer<MailTransfer> m_transfer;
    RecipientListModel* m_list;
    Window m_window;
    BatchClock* m_clock;
    DeliveryJournal* m_journal = nullptr;
    QPointer<AccountTokens> m_tokens;
    bool m_renewing = false;
    bool m_tokenRetried = false; // the current recipient's sign-in was renewed after a refusal
    bool m_journalFailed = false;
    bool m_withoutRecord = false;  // the user chose to go on without one
    bool m_awaitingAnswer = false;
    QString m_unrecorded;          // what the journal lost, in words
    SendingOptions m_options;
    Run m_run;
    BatchProgress m_progress;
    bool m_running = false;
    bool m_runOpen = false;      // from Start until the journal hears how the run ended
    bool m_contentWritten = false; // "sending" is recorded for the current message
    AfterEnd m_afterEnd = AfterEnd::Nothing;
    DeliveryJournal::State m_haltState = DeliveryJournal::State::Failed;
    QString m_endWhy; // why the batch ends early, for the progress line
    QString m_endAdvice; // what to do about it, for the report
    // The advice says how to go on with Send, or that a setting must change
    // first: the report does not add that Send continues.
    bool m_adviceTellsSend = false;
    UnknownAddresses m_unknown;
    int m_listedSkipped = 0; // rows of this run passed by for the do-not-mail list
    Slot m_current;
    std::deque<Slot> m_ahead;   // handed over behind the current message, oldest first
    QHash<QString, DoNotMailList::Entry> m_doNotMail;
    RecipientAttachment m_ownFile;
    QSet<int> m_settled;        // positions past the current one whose outcome came while draining
    bool m_draining = false;    // the current message ended; those ahead are still to end
    bool m_lateFailed = false;
    int m_tries = 0; // tries of the current recipient after a temporary refusal
    std::int64_t m_lastStartMs = -1;
    std::deque<std::int64_t> m_recentSends; // within the last 24 hours, for the daily cap
};
