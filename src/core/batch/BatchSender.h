#pragma once

#include "core/batch/BatchClock.h"
#include "core/batch/BatchProgress.h"
#include "core/batch/BatchMessages.h"
#include "base/Result.h"
#include "core/batch/BatchResume.h"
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
#include <memory>
#include <optional>

// Sends the message to every recipient of the list in turn, driven by the
// transfer component's notifications, reading each row by position when it
// comes up and making its message from what Send gave it; each outcome
// goes to the log and the journal. The options add going on past refusals,
// retries after temporary refusals, pacing and a daily cap.
// docs/ARCHITECTURE.md shows its states and how messages are handed over
// ahead.
class CopySpool;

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

    // The rows the next run goes through, by position: the window's list, or
    // a list of the rows a batch for part of it is for. Not while it runs.
    void setList(RecipientListModel* list) { m_list = list; }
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
    // Whether the batch keeps its first message as it went out, for a copy
    // in the Sent folder; not by default.
    void setKeepsFirstMessage(bool keeps) { m_keepsFirst = keeps; }
    // That message, once taken; empty when none was kept.
    QByteArray takeFirstMessage() { return std::exchange(m_firstMessage, {}); }
    // Each message as it went out, kept for the Sent folder, when a copy each
    // goes there; null: none kept.
    void setCopySpool(std::shared_ptr<CopySpool> spool) { m_copies = std::move(spool); }
    std::shared_ptr<CopySpool> takeCopySpool() { return std::exchange(m_copies, nullptr); }

    // What a batch is given at Send: the server, the sender (the From of
    // every message), the connection's security and sign-in, how the run
    // begins, and what each message is made from.
    struct Plan
    {
        QString server;
        std::int32_t port = 25;
        QString sender;
        SmtpSecurity security = {};
        Run run = {};
        BatchMessages messages = {};
    };
    // Starts a batch at the first recipient: the flag cleared, the server,
    // port and security given to the component, the first message handed
    // over. The batch makes every message itself, from the plan's.
    void Start(Plan plan);
    // The Stop command.
    void Stop();
    // The program ends during a batch: the journal learns it; nothing is logged.
    void abandon();
    // After journalCannotRecord: the rest of this batch goes without a record.
    void goOnWithoutRecord();

    // Where the batch stands; docs/ARCHITECTURE.md shows the transitions.
    enum class State {
        Idle,     // no batch yet, or the last one came to "Done!"
        Sending,  // the current recipient's message is with the transfer, perhaps with the next ones behind it
        Waiting,  // the pace between messages or a back-off, before the current recipient
        Renewing, // the account's access token is renewed, before the current recipient
        Holding,  // the journal cannot record: held before the current recipient until the user answers
        Ending,   // the current message failed; what follows waits for the messages still on their way
        Halted,   // ended before the end of the list: Stop, a failure, the daily limit or the program's exit
    };
    State state() const { return m_state; }
    // Held before the next message until the user answers journalCannotRecord.
    bool awaitsJournalAnswer() const { return m_state == State::Holding; }
    // From Start until "Done!", a failure, the daily cap or Stop.
    bool isRunning() const { return m_state != State::Idle && m_state != State::Halted; }
    // Set when the user stopped the batch or a transfer failed, until the
    // next Start; while set, progress and end notifications are ignored.
    bool blnStop() const { return m_state == State::Halted; }
    const BatchProgress& progress() const { return m_progress; }
    std::int64_t batchId() const { return m_run.batch; }
    // The addresses this run's server said do not exist, for the window to
    // offer for the do-not-mail list once the batch has ended; taken once.
    UnknownAddresses takeUnknownAddresses() { return std::exchange(m_unknown, {}); }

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
    // The daily limit or the sending hours ended this run with recipients
    // left: the batch may go on at atMs, continued as Continue does.
    // Instead of stoppedEarly.
    void held(std::int64_t atMs);

private:
    // What follows Ending once the messages on their way have ended.
    enum class Then {
        Retry, // the back-off, then the current recipient again
        Renew, // the access token renewed, then the current recipient again
        Halt,  // the batch ends as failed
    };
    // How the journal keeps this run.
    enum class Record {
        Kept,   // every outcome is written down
        Failed, // a write failed (shown once): nothing more goes until the user answers
        None,   // the rest goes without a record: the user's choice, or no journal batch
    };
    // A message handed to the transfer: its place in the list, the row as
    // it was read then, and what has happened to it so far.
    struct Slot
    {
        int position = 0;
        Recipient row;
        QString messageId = {}; // once its message was made
        bool marked = false;    // "sending" is recorded, or held until its content goes
        bool failed = false;    // its failure came and was dealt with; its end follows
    };
    // The Message-Id of the message just handed to the transfer, without <>.
    QString handedOverId() const;
    // Builds the message for one recipient and hands it to the transfer;
    // false with a reason when it cannot be made or is refused at once.
    Result<> ComposeAndSend(const Recipient& recipient);
    // The window's Send enabled again; the batch's encoded files let go.
    void sendingEnded();

    // The current recipient's turn: left out, held, paced, renewed or sent.
    void sendCurrent();
    void SendToNextRecipient();
    // Hands one message to the transfer, in its place behind those on
    // their way; false with the reason when it is refused at once.
    Result<> handOver(Slot slot);
    // Hands the next rows to a transfer that takes them while one is under way.
    void lookAhead();
    // The messages on their way behind the current one.
    std::size_t behindCurrent() const;
    bool frontIsCurrent() const;

    void OnInputProgress(TransferInput* input);
    void OnTransferState(std::int16_t state);
    // The failure of the oldest message on its way.
    void onFailure(TransferInput* input);
    // The current message failed: the batch goes on, tries again, or ends.
    void currentFailed(Slot& slot, TransferInput* input, const QString& reason);
    // A message behind a failed one failed too: its outcome is written
    // down, and it goes again in its turn unless it has one.
    void failedBehind(Slot& slot, const TransferInput* input, const QString& reason);
    void onDropped(int count);
    void onContentAboutToGo(int behind);
    // Ending is over: the wait, the renewal or the end.
    void afterEnding();
    void retryAfterWait();
    // Stop or exit: messages on their way that cannot arrive are pending again.
    void settleInFlight();

    void journalFailed();
    void logFailure(const QString& label, const QString& reason);
    // Why the transfer failed, for the log: the engine's reason, with plain
    // words on what a provider's refusal means and what to do.
    static QString reasonOf(const TransferInput* input);
    // Why a failure of this kind ends the batch, in a few words.
    static QString whyEnded(TransferInput::Failure kind);
    // The end before the end of the list: the progress line, the summary, the report.
    void endedEarly(bool byUser);
    // The batch ends here, Halted: Send enabled, the journal written.
    void halt(DeliveryJournal::State state);
    // Waits, then sends to the current recipient unless the batch ended.
    void waitThenSend(std::int64_t ms, bool backOff);
    // The access token is renewed, then the current recipient is sent to.
    void renewThenSend();
    void onRenewed(bool ok);
    // The batch ends at once, or once the messages behind the current one have ended.
    void failBatch(const QString& reason);
    void finishBatch();
    // The run is over: the wait cancelled and, when it was open, the
    // journal written with how it ended.
    void endRun(DeliveryJournal::State state, bool open);
    // Whether a continued batch passes this recipient by.
    bool passedOver(int position) const;
    // Now, or (the "sending" of a message ahead of its turn) when its
    // content is about to go.
    enum class Commit { Now, WhenItsContentGoes };
    // why: the program's own reason, when no server gave one.
    void record(const Slot& slot, DeliveryJournal::Outcome outcome, const TransferInput* input = nullptr,
                Commit commit = Commit::Now, const QString& why = QString());
    // The message was accepted: written down, counted, logged.
    void noteSent(const Slot& slot);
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
    State m_state = State::Idle;
    Then m_then = Then::Halt; // while Ending
    Record m_record = Record::Kept;
    QString m_unrecorded;          // what the journal lost, in words
    SendingOptions m_options;
    Run m_run;
    BatchProgress m_progress;
    QString m_endWhy; // why the batch ends early, for the progress line
    QString m_endAdvice; // what to do about it, for the report
    // The advice says how to go on with Send, or that a setting must change
    // first: the report does not add that Send continues.
    bool m_adviceTellsSend = false;
    UnknownAddresses m_unknown;
    std::optional<BatchResume::Hold> m_hold; // why and until when this run was held
    int m_listedSkipped = 0; // rows of this run passed by for the do-not-mail list
    // Every message with the transfer and not yet ended, oldest first: the
    // transfer's notifications are about the front one. While Sending the
    // front is the current recipient's.
    std::deque<Slot> m_inFlight;
    QHash<QString, DoNotMailList::Entry> m_doNotMail;
    BatchMessages m_messages;   // from Start until the batch ends
    RecipientAttachment m_ownFile; // the journal records which file went to whom
    bool m_keepsFirst = false;
    QByteArray m_firstMessage;
    std::shared_ptr<CopySpool> m_copies;
    QSet<int> m_settled;        // positions past the current one whose outcome came while Ending
    int m_tries = 0; // tries of the current recipient after a temporary refusal
    bool m_tokenRetried = false; // the sign-in was renewed after a refusal, until a message goes through
    std::int64_t m_lastStartMs = -1;
    std::deque<std::int64_t> m_recentSends; // within the last 24 hours, for the daily cap

    // The batch's own record of where it is.
    int intCurrent = 0;          // the current recipient's position in the list
    QString strCurrentRecipient; // its label, for the log
    QString strSenderEMail;      // the From of every message of the batch
    HeaderList* objHeaders = nullptr; // the header collection of the message under way
};
