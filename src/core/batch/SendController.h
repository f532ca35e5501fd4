#pragma once

#include "core/recipients/RecipientRows.h"
#include "core/batch/BatchContinuation.h"
#include "core/journal/BatchRecording.h"
#include "core/batch/BatchSender.h"
#include "core/journal/DeliveryJournal.h"
#include "core/journal/EarlierDeliveries.h"
#include "core/composing/MergeTemplate.h"
#include "core/composing/MessageAttachments.h"
#include "core/composing/MessagePictures.h"
#include "core/batch/SendingOptions.h"
#include "core/composing/Unsubscribe.h"
#include "core/composing/OutgoingMessage.h"
#include "core/signin/AccountSettings.h"
#include "smtp/SmtpSecurity.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// Send's rules, without a window. For one press of Send the window makes a
// SendController, then calls next() with a snapshot of its fields until the
// answer is a plan or a refusal; each question it shows to the user, and it
// hands the answer back before the next call. Every call checks the
// snapshot again, so what was checked still holds after a question took time.
// Send Test to Me goes the same way with its own purpose: the checks and the
// sign-in, nothing about the list or the journal.
class SendController
{
    Q_DECLARE_TR_FUNCTIONS(SendController)

public:
    enum class Purpose { Batch, TestMessage };
    explicit SendController(Purpose purpose = Purpose::Batch)
        : m_purpose(purpose)
    {
    }

    enum class Page { Mail, Recipients, Options };

    // What the window holds when Send is pressed.
    struct Snapshot
    {
        QString subject;
        QString text; // the message's plain text
        // The formatted text's own (MessageHtml::mergeText) when it goes; empty: it does not.
        QString formattedText = {};
        // The document of the formatted text when it goes; null: it does not.
        const QTextDocument* formatted = nullptr;
        QString senderEmail;
        QString senderName = {};   // they go in the signature's fields
        QString organization = {};
        QString server;
        QString portText;
        const RecipientRows* recipients = nullptr;
        int invalidRows = 0;
        int duplicateRows = 0;
        Unsubscribe unsubscribe;
        QString replyTo;        // empty: none
        QByteArray tokenSecret; // for {Unsubscribe Token}; empty when not read
        const MessageAttachments* attachments = nullptr;
        QList<MessagePictures::Picture> pictures; // those the formatted part carries
        SmtpSecurity::Mode security = SmtpSecurity::Mode::None;
        QString signInUser;     // empty: no sign-in
        AccountSettings account; // a password, or an account's sign-in service
        QString mailingId;      // the mailing's identity; empty: none
        SendingOptions sending; // the pace, and whether a large batch is asked about
        // False when neither the database's copy of the do-not-mail list
        // nor its own file can be read: no batch goes without it.
        bool doNotMailKnown = true;
        // False when Check My Sending was never run for this sender and the
        // user never chose to send without it: the first batch offers it.
        bool senderChecked = true;
        // A copy of each recipient's message is to go to the mailbox's Sent
        // folder (the mailbox is set, copies are on, and a copy each chosen).
        bool copyEach = false;
        // The journal, asked for only when the plan is made; null when it cannot be used.
        std::function<DeliveryJournal*()> journal;
        // Send to part of the list: which part, and its rows of the list
        // (from 0, in the list's order). The whole list by default.
        DeliveryJournal::Part part = DeliveryJournal::Part::Whole;
        QList<qsizetype> partRows = {};
    };

    // Input the user must correct: the page to show and what to say.
    struct Refusal
    {
        std::optional<Page> page; // none: the page stays as it is
        QString text;
    };

    struct Question
    {
        enum class Kind {
            MarkedRows,       // yes: send anyway; no: review the list
            LargeAttachments, // attachments and pictures; yes: send anyway; no: review them
            Password,         // answered with the password, or cancelled
            ContinueBatch,    // answered with a ContinueChoice
            WithoutRecord,    // the journal cannot record a new batch; yes: send anyway
            EarlierVersion,   // answered with an EarlierChoice
            LargeBatch,       // more than a few recipients; yes: send
            AccountSignIn,    // answered with an access token, or cancelled
            // Everyone who would be mailed already has this very message;
            // yes: send it to them all again. No, the default, sends nothing.
            AlreadyReceived,
            DoNotMailUnreadable, // yes: import a do-not-mail list from a CSV file (never the default)
            // The sender was never checked; yes: send without checking. No,
            // the default, sends nothing and opens Check My Sending.
            UncheckedSender,
            // A copy each is chosen and the batch is large: answered with a
            // CopiesChoice, the default one copy of the mailing.
            CopyEach,
        };
        Kind kind;
        QString text;
        QString yes; // the captions of a yes/no question
        QString no;
        DeliveryJournal::Resumable earlier; // ContinueBatch: where the earlier batch stands
        DeliveryJournal::EarlierVersions versions = {}; // EarlierVersion: who has which
        std::optional<OAuthProvider> provider = {};    // AccountSignIn: where
        QString clientId = {};                         // AccountSignIn: as whom
    };

    enum class ContinueChoice { Continue, ContinueResendingUncertain, StartOver };
    enum class EarlierChoice { ThoseWhoHaveNot, Everyone };
    enum class CopiesChoice { OneCopy, CopyEach };
    // A copy each for a batch of more than this many messages is asked about.
    static constexpr int CopiesAskedAbove = 100;

    // How the batch goes: everything BatchSender::Start needs.
    struct Plan
    {
        QString server;
        int port = 0;
        QString sender;
        SmtpSecurity security;
        std::optional<OAuthProvider> account; // the batch signs in with this service's tokens
        BatchSender::Run run;
        QList<QByteArray> attachmentParts; // encoded once for the batch
        QList<QByteArray> pictureParts;    // the formatted part's pictures, encoded once
        RecipientAttachment perRecipient = {}; // each recipient's own file, read per message
        MailingContent mailing = {}; // what every message is made from, as it was checked
        // The batch's start: the formatted text copied, every part with it.
        BatchSender::Plan forBatch() const;
        // The list's rows the batch goes through (from 0, in this order);
        // empty: the whole list.
        QList<qsizetype> rows = {};
        // Each recipient's message goes to the Sent folder, not one copy of
        // the mailing; only for a batch the journal records (it tells who received one).
        bool copyEach = false;
    };

    // The user said no or cancelled, or the fields changed under a question
    // so that its answer no longer fits: nothing more is shown.
    struct Abandoned
    {
        std::optional<Question::Kind> declined; // the question whose "no" ended it
    };

    // Work the window runs before the next call, showing its progress: a
    // long list's recipients recorded in the journal a slice at a time.
    struct Recording
    {
        std::shared_ptr<BatchRecording> recording;
    };
    // Lists up to this long are recorded at once, inside next().
    static constexpr qsizetype RecordedAtOnce = 20000;
    // The same: a long list looked up in the journal, whether an earlier
    // batch of the message or mailing went to it, a slice at a time.
    struct LookingUp
    {
        std::shared_ptr<EarlierDeliveries> lookup;
    };
    // Lists up to this long are looked up at once, inside next().
    static constexpr qsizetype LookedUpAtOnce = RecordedAtOnce;
    // The same: an earlier batch taken up again for a long list.
    struct Continuing
    {
        std::shared_ptr<BatchContinuation> continuation;
    };

    using Step = std::variant<Refusal, Question, Plan, Abandoned, Recording, LookingUp, Continuing>;

    Step next(const Snapshot& snapshot);
    // The rows of the list at these places, in this order, with its fields:
    // what a batch for part of the list records and goes through.
    static RecipientRows rowsOf(const RecipientRows& list, const QList<qsizetype>& rows);

    void answer(bool yes);
    void answerPassword(std::optional<QString> password);
    // A live access token for the account, or nothing when the user cancelled.
    void answerAccessToken(std::optional<QString> token);
    // retryRefused: those the server refused for good are tried again.
    void answerContinue(std::optional<ContinueChoice> choice, bool retryRefused = false);
    void answerEarlier(std::optional<EarlierChoice> choice);
    // Nothing: the user cancelled Send.
    void answerCopies(std::optional<CopiesChoice> choice);
    // After a Recording: whether it ran to its end (false: the user cancelled).
    void answerRecording(bool finished);
    // After a LookingUp, and after a Continuing: the same.
    void answerLookingUp(bool finished);
    void answerContinuing(bool finished);
    // "N recipients already received an earlier version of this mailing."
    static QString earlierVersionText(const DeliveryJournal::EarlierVersions& versions);
    // "All 8 recipients already received this mailing. Send it to them again?"
    static QString alreadyReceivedText(int recipients);
    // "Send to the M Who Have Not"
    static QString haveNotText(const DeliveryJournal::EarlierVersions& versions);
    // "Send to 179 recipients at 30 a minute, about 6 minutes?"
    static QString largeBatchText(int recipients, const SendingOptions& options);
    // "Put a copy of each of the 2,500 messages in the Sent folder?"
    static QString copiesText(int messages);
    // The offer of Check My Sending before a new sender's first batch.
    static QString uncheckedSenderText(const QString& sender);

    // The checks alone, in their order (Send Test uses them too); the port
    // when they all pass.
    static std::variant<Refusal, int> check(const Snapshot& snapshot);
    // What is wrong with a field or conditional text in the subject or
    // message, and where; an unknown field's text names the fields this list has.
    enum class MergeText { Subject, Message, FormattedMessage };
    static QString mergeProblemText(const MergeTemplate::Problem& problem, MergeText which,
                                    const QStringList& listFields = {});
    // Whether the message or its unsubscribe addresses hold {Unsubscribe Token}.
    static bool tokenUsed(const QString& subject, const QString& text, const Unsubscribe& unsubscribe);
    // The connection security for a server, with the certificate the user
    // chose to trust there.
    static SmtpSecurity securityFor(SmtpSecurity::Mode mode, const QString& user, const QString& password,
                                    const QString& server, int port);

private:
    // next() for the rows the batch is for.
    Step nextFor(const Snapshot& snapshot);
    // The sign-in's question or refusal when one is due; otherwise the
    // security (and the account's service) to send with.
    std::optional<Step> signIn(const Snapshot& snapshot, int port, SmtpSecurity& security,
                               std::optional<OAuthProvider>& provider);

    Purpose m_purpose;
    std::optional<Question::Kind> m_asked;
    bool m_declined = false;
    bool m_markedRowsAccepted = false;
    bool m_largeAttachmentsAccepted = false;
    std::optional<RecipientAttachment::Check> m_ownFiles;
    bool m_withoutRecordAccepted = false;
    bool m_largeBatchAccepted = false;
    bool m_uncheckedAccepted = false;
    int m_everyoneHasIt = 0; // AlreadyReceived: how many
    bool m_sendAgainAccepted = false;
    std::optional<DeliveryJournal::Resumable> m_resumable;
    std::optional<DeliveryJournal::EarlierVersions> m_versions;
    // A long list's look-up in the journal, run by the window: the step
    // that has the window run it (or that ends Send when the list changed
    // meanwhile), then the finished look-up.
    std::variant<Step, std::shared_ptr<EarlierDeliveries>> lookedUp(const RecipientRows& list,
                                                                    const std::function<EarlierDeliveries()>& make);
    std::shared_ptr<EarlierDeliveries> m_lookup;
    bool m_versionsLookedUp = false;
    // The question about a large batch, when it is due before the plan is made.
    std::optional<Question> askLargeBatch(const Snapshot& snapshot, int recipients);
    // The question about a copy each of a large batch, when it is due;
    // else whether the plan's copies go each.
    std::variant<Question, bool> copiesFor(const Snapshot& snapshot, int messages);
    std::optional<CopiesChoice> m_copies;
    std::optional<QList<QByteArray>> m_parts;
    QList<QByteArray> m_pictureParts;
    std::optional<QString> m_password;
    std::optional<QString> m_accessToken;
    QString m_passwordServer;
    int m_passwordPort = 0;
    std::optional<ContinueChoice> m_continue;
    bool m_retryRefused = false;
    std::optional<EarlierChoice> m_earlier;
    std::int64_t m_earlierBatch = 0;
    std::shared_ptr<BatchRecording> m_recording;
    std::shared_ptr<BatchContinuation> m_continuation;
    // Part of the list: the rows the batch is for, copied once for the
    // press of Send (what is recorded and looked up refers to them), and
    // the places they were taken from.
    std::shared_ptr<RecipientRows> m_part;
    QList<qsizetype> m_partRows;
    qsizetype m_partListSize = 0;
    // An earlier batch for part of the list, continued: its rows among
    // those Send was for (places in them), the only ones it goes on with.
    QList<qsizetype> m_inBatch;
    qsizetype m_lookedUpRows = 0;
    std::shared_ptr<RecipientRows> m_continued;
};
