/*
 * Decides, one step at a time, whether and how a mailing may be sent. The caller passes a fresh
 * snapshot to next(), which runs through the checks from the top and returns the first thing in
 * the way: a refusal, a question, or a long piece of work to run. The matching answer method
 * stores the reply in a member, so the following call gets past that point, until a plan comes
 * back. A declined question or a list that changed midway ends in Abandoned. The delivery journal
 * supplies what earlier batches did and records the new one.
 */
#include "core/batch/SendController.h"

#include "core/recipients/DoNotMailList.h"
#include "core/recipients/AddressSyntax.h"

#include "core/composing/UnsubscribeToken.h"

#include "core/composing/MessagePictures.h"

#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

// Returns the port on success, so that callers need not parse the text again, or the first refusal
// found with the page where the user can mend it. The test for recipients has to come before the
// unsubscribe and merge checks, because those read the field names through the recipients pointer.
std::variant<SendController::Refusal, int> SendController::check(const Snapshot& snapshot)
{
    // The warning reaches translate() as a variable, which the translation tools cannot read, so
    // each literal passed in is marked with QT_TRANSLATE_NOOP under the same context.
    const auto refuse = [](Page page, const char* warning) {
        return Refusal{page, QCoreApplication::translate("SendController", warning)};
    };
    if (snapshot.text.isEmpty())
        return refuse(Page::Mail, QT_TRANSLATE_NOOP("SendController", "There is no message text to send."));
    if (!snapshot.recipients || snapshot.recipients->size() == 0)
        return refuse(Page::Recipients, QT_TRANSLATE_NOOP("SendController", "There is no recipient for the message."));
    if (snapshot.senderEmail.isEmpty())
        return refuse(Page::Options, QT_TRANSLATE_NOOP("SendController", "Please specify your E-Mail address."));
    if (snapshot.server.isEmpty())
        return refuse(Page::Options, QT_TRANSLATE_NOOP("SendController", "Please specify a SMTP mail server first."));
    bool portOk = false;
    // Spaces around the number are accepted, so " 587 " gives 587. Empty text or "smtp" leaves
    // portOk false, while "0" and "65536" parse but fall outside the range.
    const int port = snapshot.portText.trimmed().toInt(&portOk, 10);
    if (!portOk || port < 1 || port > 65535)
        return refuse(Page::Options, QT_TRANSLATE_NOOP("SendController",
                                                       "Please specify the SMTP server port as a number from 1 to 65535."));
    // Checked as the list's addresses are: a header line must not carry
    // anything but one address.
    if (!snapshot.replyTo.trimmed().isEmpty() && !AddressSyntax::isValid(snapshot.replyTo.trimmed()))
        return Refusal{Page::Options, QCoreApplication::translate("SendController", "The Reply-To address \"%1\" is not a valid "
                                                                                    "e-mail address. %2 Change it with Sending... on "
                                                                                    "the Options page.")
                                          .arg(snapshot.replyTo.trimmed(), AddressSyntax::problem(snapshot.replyTo.trimmed()))};
    // The unsubscribe settings are checked against the list's own field names, so the result
    // depends on the list as well as on the settings, and a new list can bring up a refusal that
    // the old one did not.
    if (const Result<> checked = snapshot.unsubscribe.check(snapshot.recipients->fieldNames()); !checked)
        return Refusal{Page::Options,
                       QCoreApplication::translate("SendController", "%1 Change it with Sending... and Unsubscribe... on the Options page.")
                           .arg(checked.message())};
    // Merge fields the message cannot fill, and conditional text that does
    // not match, stop it before anything is sent.
    const QStringList& listFields = snapshot.recipients->fieldNames();
    // The pairs hold pointers, so the texts are not copied. The order decides which problem is
    // shown when there are several: the subject, then the message, then the formatted message, one
    // problem at a time.
    for (const auto& [text, which] : {std::pair{&snapshot.subject, MergeText::Subject}, std::pair{&snapshot.text, MergeText::Message},
                                      std::pair{&snapshot.formattedText, MergeText::FormattedMessage}}) {
        if (const std::optional<MergeTemplate::Problem> problem = MergeTemplate::check(*text, listFields))
            return Refusal{Page::Mail, mergeProblemText(*problem, which, listFields)};
    }
    // No message goes out with an empty token.
    if (snapshot.tokenSecret.isEmpty() && tokenUsed(snapshot.subject, snapshot.text, snapshot.unsubscribe))
        return Refusal{std::nullopt, QCoreApplication::translate("SendController", "The {Unsubscribe Token} field needs its secret, "
                                                                                   "which is kept in the system keyring.")};
    return port;
}

// Tells whether a token secret is needed at all. Besides the subject and the message, the
// unsubscribe mail, web and footer texts count, since a token may stand in these alone. One use is
// enough, and a mailing without any is not held up by a missing secret.
bool SendController::tokenUsed(const QString& subject, const QString& text, const Unsubscribe& unsubscribe)
{
    for (const QString* t : {&subject, &text, &unsubscribe.mail, &unsubscribe.web, &unsubscribe.footerText}) {
        if (UnsubscribeToken::usedIn(*t))
            return true;
    }
    return false;
}

// Builds the sentence shown for a merge problem from three parts: which text it is in, the place
// within it, and the offending piece. The placeholders are numbered because the sentences do not
// all use them in the same order, and a translation may move them again.
QString SendController::mergeProblemText(const MergeTemplate::Problem& problem, MergeText which, const QStringList& listFields)
{
    const QString where = which == MergeText::Subject ? tr("subject")
                          : which == MergeText::Message ? tr("message")
                                                        : tr("formatted message");
    // A subject is one line; in a message the line is named too.
    const QString place = which == MergeText::Subject
                              ? tr("at column %1").arg(problem.column)
                              : tr("on line %1, column %2").arg(problem.line).arg(problem.column);
    using Kind = MergeTemplate::Problem::Kind;
    // The switch has no default, so a compiler can warn when a new kind is added without a text
    // here. The return after it serves a value outside the listed kinds.
    switch (problem.kind) {
    case Kind::UnknownField: {
        // The list's own fields after the three every list has; a list of
        // dozens of columns is named in part.
        constexpr qsizetype MostNamed = 12;
        // The built-in fields come first, so they survive the cut when a list has many columns.
        // Columns with a blank name are left out, as there would be nothing to write between the
        // braces.
        QStringList named;
        for (const QString& name : MergeTemplate::fieldNames() + listFields)
            if (!name.trimmed().isEmpty())
                named << QLatin1Char('{') + name.trimmed() + QLatin1Char('}');
        QString fields;
        // With 15 names, the first 12 are shown and the text goes on with "and 3 more". With
        // exactly 12, all are named by the other branch.
        if (named.size() > MostNamed) {
            const qsizetype more = named.size() - MostNamed;
            named.resize(MostNamed);
            fields = QCoreApplication::translate("SendController", "%1 and %n more (their names head the columns on the Recipients page)",
                                                 nullptr, int(more))
                         .arg(named.join(QStringLiteral(", ")));
        } else {
            // takeLast() needs at least one entry, which the built-in fields provide even if every
            // column of the list is unnamed. Four names a, b, c and d become "{a}, {b}, {c} and
            // {d}".
            const QString last = named.takeLast();
            fields = tr("%1 and %2").arg(named.join(QStringLiteral(", ")), last);
        }
        // All four values go into a single arg() call, which replaces the markers in one pass.
        // Chained calls would take a "%1" inside a field name for a marker and put the next value
        // there.
        return tr("The %1 on the Mail page holds an unknown field %2: {%3}. The fields are %4; "
                  "write {{ and }} for braces of their own.")
            .arg(where, place, problem.field, fields);
    }
    case Kind::UnclosedBrace:
        return tr("The %1 on the Mail page holds a field that is not closed %2: %3. Close it with }, or write "
                  "{{ for a brace of its own.")
            .arg(where, place, problem.field);
    case Kind::UnclosedIf:
        return tr("The %1 on the Mail page holds %3 %2 without an {End If} after it. End the conditional text with {End If}.")
            .arg(where, place, problem.field);
    case Kind::StrayElse:
        return tr("The %1 on the Mail page holds %3 %2 outside any conditional text. Put it between {If ...} and "
                  "{End If}, or write {{Else}} for the word in braces.")
            .arg(where, place, problem.field);
    case Kind::SecondElse:
        return tr("The %1 on the Mail page holds a second %3 %2 in the same conditional text. One {Else} goes "
                  "between {If ...} and {End If}.")
            .arg(where, place, problem.field);
    case Kind::StrayEndIf:
        return tr("The %1 on the Mail page holds %3 %2 without an {If ...} before it. Remove it, or start the "
                  "conditional text with {If ...}.")
            .arg(where, place, problem.field);
    case Kind::TooDeep:
        // The nesting limit is a number and therefore goes in by a second arg() call. That call
        // fills both places where %4 stands.
        return tr("The %1 on the Mail page holds %3 %2 inside %4 other {If ...}; conditional text nests at most %4 deep.")
            .arg(where, place, problem.field)
            .arg(MergeTemplate::DeepestNesting);
    case Kind::BadCondition:
        return tr("The %1 on the Mail page holds a condition it cannot read %2: %3. Write {If Field}, {If Not Field}, "
                  "{If Field = \"text\"} or {If Field <> \"text\"}.")
            .arg(where, place, problem.field);
    }
    return QString();
}

// Gathers what the connection needs for a sign-in by password. An access token is not set here:
// signIn() adds it afterwards for accounts that use one.
SmtpSecurity SendController::securityFor(SmtpSecurity::Mode mode, const QString& user, const QString& password,
                                         const QString& server, int port)
{
    SmtpSecurity security;
    security.mode = mode;
    security.userName = user;
    security.password = password;
    // The certificate is looked up by server and port together, so one accepted for port 465 does
    // not count for port 587 of the same host. It is kept as hexadecimal text and turned into
    // bytes here. With nothing stored, the fingerprints stay as SmtpSecurity sets them up.
    const QString trusted = SettingsStore::trustedCertificate(server, port);
    if (!trusted.isEmpty())
        security.trustedFingerprints = {QByteArray::fromHex(trusted.toLatin1())};
    return security;
}

namespace {

// Those on the do-not-mail list are skipped by any batch: in the
// journal's look-ups they are neither left to send nor among those who have
// it. Read only when the list is looked up.
QSet<QString> notMailed(DeliveryJournal& journal)
{
    // The hash is held in a named variable because both iterators below must come from the same
    // container and stay valid until the set is built.
    const QHash<QString, DoNotMailList::Entry> listed = DoNotMailList(journal.database()).byKey();
    return QSet<QString>(listed.keyBegin(), listed.keyEnd());
}

// Words the question about marked rows, with one line for each kind of mark that occurs. Three
// invalid rows and no duplicates give the first line only. The caller asks only if at least one
// count is above zero, since otherwise the closing question would stand without a reason.
QString markedRowsText(int invalid, int duplicates)
{
    QStringList what;
    if (invalid > 0) {
        what << QCoreApplication::translate("SendController",
                                            "%Ln row(s) ha(s|ve) (an) address(es) that (is|are) not (a) valid e-mail address(es); "
                                            "the server will refuse (it|them) or the message(s) will not arrive.",
                                            nullptr, invalid);
    }
    if (duplicates > 0) {
        what << QCoreApplication::translate("SendController",
                                            "%Ln row(s) repeat(s) an earlier address; (that address|those addresses) will get the "
                                            "message (twice|once for every row).",
                                            nullptr, duplicates);
    }
    return what.join(QLatin1Char('\n'))
           + QCoreApplication::translate("SendController", "\n\nThe rows are marked on the Recipients page. Send anyway, or review the list first?");
}

// The attachments and pictures every message carries come to total.
QString largeMessageText(bool attachments, bool pictures, qint64 total)
{
    // The size shown is that of the files themselves, not of the encoded message. Growing by a
    // third, 18 MB of files take about 24 MB on the way, which is why the warning speaks of limits
    // that the number shown may seem to keep.
    const QString size = MessageAttachments::sizeText(total);
    if (!pictures)
        return QCoreApplication::translate("SendController", "The attachments come to %1. Many mail servers refuse messages over "
                                                             "20 to 25 MB, and attachments grow by a third on the way. Send "
                                                             "anyway, or review the attachments first?")
            .arg(size);
    if (!attachments)
        return QCoreApplication::translate("SendController", "The pictures in the message come to %1. Many mail servers refuse "
                                                             "messages over 20 to 25 MB, and pictures grow by a third on the way. "
                                                             "Send anyway, or review the message first?")
            .arg(size);
    return QCoreApplication::translate("SendController", "The attachments and the pictures in the message come to %1. Many mail "
                                                         "servers refuse messages over 20 to 25 MB, and both grow by a third on "
                                                         "the way. Send anyway, or review them first?")
        .arg(size);
}

// The largest message's attachments, with a recipient's own file.
QString largestOwnText(const RecipientAttachment::Check& own, qint64 shared)
{
    const QString largest = MessageAttachments::sizeText(own.largest);
    // The shared size covers both the common attachments and the pictures. If it is zero, the own
    // file is the whole weight and one figure will do. Otherwise both are named: a file of 9 MB
    // with 6 MB shared is shown as 9 MB of 15 MB in all.
    if (shared == 0)
        return QCoreApplication::translate("SendController", "The largest of the recipients' own attachments, \"%1\", comes to %2. Many "
                                                             "mail servers refuse messages over 20 to 25 MB, and attachments grow by a "
                                                             "third on the way. Send anyway, or review the attachments first?")
            .arg(own.largestName, largest);
    return QCoreApplication::translate("SendController", "With the largest of the recipients' own attachments, \"%1\" (%2), a "
                                                         "message's attachments and pictures come to %3. Many mail servers refuse "
                                                         "messages over 20 to 25 MB, and attachments grow by a third on the way. Send "
                                                         "anyway, or review the attachments first?")
        .arg(own.largestName, largest, MessageAttachments::sizeText(shared + own.largest));
}

} // namespace

// Fills security and provider and returns nothing when the sign-in is settled. Otherwise it
// returns the step that stands in the way, and the two output parameters must not be used. Test
// messages and batches both pass through here.
std::optional<SendController::Step> SendController::signIn(const Snapshot& snapshot, int port, SmtpSecurity& security,
                                                            std::optional<OAuthProvider>& provider)
{
    // An account that signs in through a provider needs an access token, any other user name a
    // password. If the account settings report a problem, there is no point in asking for either.
    const std::optional<AccountSettings::SignIn> account = snapshot.account.signInFor(snapshot.server, snapshot.signInUser);
    if (account && !account->problem.isEmpty())
        return Refusal{Page::Options, account->problem};
    // What counts is that an answer was given, not what it holds: an empty password is an answer
    // too, and the question does not come up a second time.
    const bool asked = account ? m_accessToken.has_value() : m_password.has_value();
    if (!snapshot.signInUser.isEmpty() && !asked) {
        // The server and port are noted together with the question, before the answer exists. If
        // the user asked about port 465 changes it to 587 while the question is open, the
        // comparison further down ends the attempt instead of sending the password there.
        m_passwordServer = snapshot.server;
        m_passwordPort = port;
        if (!account) {
            m_asked = Question::Kind::Password;
            return Question{Question::Kind::Password,
                            QCoreApplication::translate("SendController", "Password of %1 on %2 (kept until Vardelo ends):")
                                .arg(snapshot.signInUser, snapshot.server),
                            {}, {}, {}};
        }
        m_asked = Question::Kind::AccountSignIn;
        Question question{Question::Kind::AccountSignIn,
                          QCoreApplication::translate("SendController", "Sign in as %1 with your %2.")
                              .arg(snapshot.signInUser, account->provider.name),
                          {}, {}, {}};
        question.provider = account->provider;
        question.clientId = account->clientId;
        return Step(question);
    }
    // A password or token belongs to the server it was given for, never another.
    if (!snapshot.signInUser.isEmpty() && (snapshot.server != m_passwordServer || port != m_passwordPort))
        return Abandoned{};
    // Without a user name no question was asked, and the password is then normally empty.
    security = securityFor(snapshot.security, snapshot.signInUser, m_password.value_or(QString()), snapshot.server, port);
    if (account) {
        security.accessToken = m_accessToken.value_or(QString());
        provider = account->provider;
    }

    return std::nullopt;
}

// Copies the chosen rows in the order given, together with the field names that merge fields are
// looked up by. Places outside the list are passed over, so the result can be shorter than the
// rows asked for. A caller that maps places back must therefore check them first, as next() does.
RecipientRows SendController::rowsOf(const RecipientRows& list, const QList<qsizetype>& rows)
{
    RecipientRows part;
    part.setFieldNames(list.fieldNames());
    part.reserve(rows.size());
    for (const qsizetype row : rows) {
        if (row >= 0 && row < list.size())
            part.append(list.at(row));
    }
    return part;
}

// Wraps nextFor() for a batch that goes to part of the list. The part is copied into a list of its
// own, nextFor() works on it as if it were the whole, and the rows in the finished plan are
// translated back to places in the full list.
SendController::Step SendController::next(const Snapshot& snapshot)
{
    // A missing list goes straight on as well, because check() refuses it with a proper message,
    // whereas the code below would read its size.
    if (m_purpose == Purpose::TestMessage || snapshot.part == DeliveryJournal::Part::Whole || !snapshot.recipients)
        return nextFor(snapshot);
    // The copy is reused as long as the chosen rows and the size of the list stay the same. Long
    // work is spread over several calls and has to find the same rows each time.
    if (!m_part || m_partRows != snapshot.partRows || m_partListSize != snapshot.recipients->size()) {
        // What was recorded or read of the rows before is not of these.
        if (m_part && (m_recording || m_continuation || m_lookup)) {
            // A half-recorded batch has to be cancelled, while a look-up or a continuation needs
            // no such call here.
            if (m_recording)
                m_recording->cancel();
            return Abandoned{};
        }
        for (const qsizetype row : snapshot.partRows) {
            if (row < 0 || row >= snapshot.recipients->size())
                return Abandoned{}; // the list changed under the question
        }
        m_part = std::make_shared<RecipientRows>(rowsOf(*snapshot.recipients, snapshot.partRows));
        m_partRows = snapshot.partRows;
        m_partListSize = snapshot.recipients->size();
    }
    // Only the pointer to the recipients is exchanged. The part fields of the snapshot stay as
    // they are, so the journal still records the batch as one for part of the list.
    Snapshot part = snapshot;
    part.recipients = m_part.get();
    Step step = nextFor(part);
    if (Plan* plan = std::get_if<Plan>(&step)) {
        // From places in the part to the list's rows.
        QList<qsizetype> rows;
        // Empty rows in the plan mean that the whole part is sent. Otherwise each entry is a place
        // in the part: with the part made of rows 10, 20 and 30, the places 0 and 2 become rows 10
        // and 30.
        if (plan->rows.isEmpty()) {
            rows = m_partRows;
        } else {
            rows.reserve(plan->rows.size());
            for (const qsizetype row : std::as_const(plan->rows))
                rows.append(m_partRows.value(row));
        }
        plan->rows = std::move(rows);
    }
    return step;
}

// Runs from the top on each call and keeps no position of its own. What was settled earlier is
// known from members such as m_parts, m_continue and the accepted flags, so a new question needs a
// member that remembers its answer, or it comes up again without end. The order matters: cheap
// checks come first, then the files, the sign-in, the journal's look-ups, and last the recording,
// which changes the journal.
SendController::Step SendController::nextFor(const Snapshot& snapshot)
{
    // A refusal to go on is final for this controller, since no method here clears the flag. The
    // kind of the last question goes along, so the caller can tell what was declined.
    if (m_declined)
        return Abandoned{m_asked};
    // Checked anew on every call, because the user may have changed the message or the settings
    // while a question was open.
    const std::variant<Refusal, int> checked = check(snapshot);
    if (const Refusal* refusal = std::get_if<Refusal>(&checked))
        return *refusal;
    const int port = std::get<int>(checked);

    // A test message needs valid settings and a sign-in but nothing that concerns the batch: no
    // question about marked rows or size, and no entry in the journal.
    if (m_purpose == Purpose::TestMessage) {
        SmtpSecurity security;
        std::optional<OAuthProvider> provider;
        if (std::optional<Step> asked = signIn(snapshot, port, security, provider))
            return *asked;
        return Plan{snapshot.server, port, snapshot.senderEmail, security, provider, {}, {}, {}};
    }

    // Asked before anything else about the batch: the answer may be to
    // change the domain's records, and then nothing else matters yet.
    if (!snapshot.senderChecked && !m_uncheckedAccepted) {
        m_asked = Question::Kind::UncheckedSender;
        return Question{Question::Kind::UncheckedSender, uncheckedSenderText(snapshot.senderEmail.trimmed()),
                        QCoreApplication::translate("SendController", "Send &Without Checking"),
                        QCoreApplication::translate("SendController", "&Check First"),
                        {}};
    }

    // Those who asked to leave are never mailed because their list was lost.
    if (!snapshot.doNotMailKnown) {
        // Unlike the other questions, this one has no accepted flag in answer(). A yes alone does
        // not let the batch through: it is asked again until a snapshot arrives with
        // doNotMailKnown set.
        m_asked = Question::Kind::DoNotMailUnreadable;
        return Question{Question::Kind::DoNotMailUnreadable,
                        QCoreApplication::translate("SendController",
                                                    "The do-not-mail list cannot be read, so nothing is sent: those who "
                                                    "unsubscribed, bounced or complained would be mailed again.\n\n"
                                                    "Import a do-not-mail list from a CSV file (an export of the list, "
                                                    "or the addresses that asked not to be mailed) to go on."),
                        QCoreApplication::translate("SendController", "&Import a List from CSV..."),
                        QCoreApplication::translate("SendController", "Cancel"),
                        {}};
    }

    // One yes covers both kinds of mark and holds for the rest of this attempt, even if the counts
    // change later.
    if ((snapshot.invalidRows > 0 || snapshot.duplicateRows > 0) && !m_markedRowsAccepted) {
        m_asked = Question::Kind::MarkedRows;
        return Question{Question::Kind::MarkedRows, markedRowsText(snapshot.invalidRows, snapshot.duplicateRows),
                        QCoreApplication::translate("SendController", "&Send Anyway"), QCoreApplication::translate("SendController", "&Review"), {}};
    }

    const RecipientAttachment own = snapshot.attachments ? snapshot.attachments->perRecipient() : RecipientAttachment{};
    // Done once per attempt. The result is kept because the size check below needs the largest
    // file again after its question has been answered.
    if (!m_parts && own.isSet() && !m_ownFiles) {
        // Every row's file is looked at before anything goes out.
        RecipientAttachment::Check found = own.check(*snapshot.recipients);
        if (!found.fieldKnown)
            return Refusal{Page::Mail, QCoreApplication::translate("SendController", "Each recipient's own attachment is to come from "
                                                                                     "the field \"%1\", which the list does not have. "
                                                                                     "Choose another with Attachment per Recipient... "
                                                                                     "in the Mailing menu.")
                                           .arg(own.field)};
        // A single recipient without a usable file stops the whole batch. Found later, the problem
        // would come up when others already have their message.
        if (found.problemCount > 0)
            return Refusal{Page::Recipients, RecipientAttachment::problemText(found, own.field)};
        m_ownFiles = std::move(found);
    }
    // An empty m_parts marks that the files have not been read. While the question about their
    // size is open it stays empty, so the sizes are added up again on the next call. Once it is
    // set, this block is passed over and later changes on disk do not alter the batch.
    if (!m_parts) {
        const bool attached = snapshot.attachments && !snapshot.attachments->isEmpty();
        const qint64 shared = (attached ? snapshot.attachments->totalSize() : 0) + MessagePictures::totalSize(snapshot.pictures);
        // The largest message: what every message carries and the largest own file.
        const qint64 largestOwn = own.isSet() && m_ownFiles ? m_ownFiles->largest : 0;
        const qint64 total = shared + largestOwn;
        // A total equal to the limit passes without a question. With 8 MB shared and a largest own
        // file of 7 MB, 15 MB is compared, although most recipients may get less.
        if (total > MessageAttachments::WarnAbove && !m_largeAttachmentsAccepted) {
            m_asked = Question::Kind::LargeAttachments;
            const QString text = largestOwn > 0 ? largestOwnText(*m_ownFiles, shared)
                                                : largeMessageText(attached, !snapshot.pictures.isEmpty(), total);
            return Question{Question::Kind::LargeAttachments, text,
                            QCoreApplication::translate("SendController", "&Send Anyway"), QCoreApplication::translate("SendController", "&Review"), {}};
        }
        if (attached) {
            // Read once for the whole batch, as the files are now.
            Result<QList<QByteArray>> loaded = snapshot.attachments->load();
            if (!loaded)
                return Refusal{Page::Mail, loaded.failure().message};
            m_parts = std::move(loaded.value());
        } else {
            // An empty list, not an empty optional: it says that there was nothing to read, and
            // keeps this block from running again.
            m_parts = QList<QByteArray>();
        }
        m_pictureParts = MessagePictures::parts(snapshot.pictures);
    }

    SmtpSecurity security;
    std::optional<OAuthProvider> provider;
    // Asked only after the files have passed, so that nobody types a password for a batch that is
    // then refused over an attachment.
    if (std::optional<Step> asked = signIn(snapshot, port, security, provider))
        return *asked;

    Plan plan{snapshot.server, port, snapshot.senderEmail, security, provider, {}, *m_parts, m_pictureParts, own};
    plan.mailing = MailingContent{snapshot.subject,       snapshot.text,         snapshot.formatted,
                                  snapshot.senderEmail,   snapshot.senderName,   snapshot.organization,
                                  snapshot.unsubscribe,   snapshot.tokenSecret,  snapshot.replyTo};
    DeliveryJournal* journal = snapshot.journal ? snapshot.journal() : nullptr;
    // Without a journal there is nothing to continue, compare or record. Only the question about
    // size remains, and the plan goes out with its run untouched.
    if (!journal) {
        if (std::optional<Question> large = askLargeBatch(snapshot, static_cast<int>(snapshot.recipients->size())))
            return *large;
        return plan;
    }
    const RecipientRows& list = *snapshot.recipients;
    // The digest is made from the sender, the subject and the plain text. A change to any of these
    // makes it another version of the mailing, whereas a change to the formatted text or the
    // attachments alone does not.
    const QByteArray digest = DeliveryJournal::messageDigest(snapshot.senderEmail, snapshot.subject, snapshot.text);
    // As long as m_continue is empty, the journal has not been asked or the user has not answered.
    // It is set by answerContinue(), or below when there is nothing to continue.
    if (!m_continue) {
        std::optional<DeliveryJournal::Resumable> earlier;
        // A short list is looked up here in one go. For a longer one this would block the window,
        // so lookedUp() hands the work to the caller and this code is reached again when it is
        // done.
        if (list.size() <= LookedUpAtOnce) {
            EarlierDeliveries lookup = EarlierDeliveries::toContinue(*journal, digest, list, notMailed(*journal));
            while (lookup.step()) {
            }
            earlier = lookup.resumable();
            m_everyoneHasIt = lookup.everyoneHasIt();
            m_inBatch = lookup.inBatch();
            // The places in m_inBatch refer to the list as it is now. Its size is kept to notice
            // later that they no longer fit.
            m_lookedUpRows = list.size();
        } else {
            const auto looked =
                lookedUp(list, [&] { return EarlierDeliveries::toContinue(*journal, digest, list, notMailed(*journal)); });
            if (const Step* step = std::get_if<Step>(&looked))
                return *step;
            const std::shared_ptr<EarlierDeliveries>& lookup = std::get<std::shared_ptr<EarlierDeliveries>>(looked);
            earlier = lookup->resumable();
            m_everyoneHasIt = lookup->everyoneHasIt();
            m_inBatch = lookup->inBatch();
            m_lookedUpRows = list.size();
        }
        if (earlier) {
            m_asked = Question::Kind::ContinueBatch;
            m_earlierBatch = earlier->batch.id;
            m_resumable = earlier;
            // The text and button labels stay empty. The batch found goes along instead, with its
            // counts, for the caller to word the question from.
            return Question{Question::Kind::ContinueBatch, {}, {}, {}, *earlier};
        }
        // Settles the matter for the following calls, which would otherwise search the journal
        // again after every later question.
        m_continue = ContinueChoice::StartOver;
    }
    // A finished batch and Send again with nothing changed: nobody gets a
    // second copy without being asked.
    if (m_everyoneHasIt > 0 && !m_sendAgainAccepted) {
        m_asked = Question::Kind::AlreadyReceived;
        return Question{Question::Kind::AlreadyReceived, alreadyReceivedText(m_everyoneHasIt),
                        QCoreApplication::translate("SendController", "Send &Again"),
                        QCoreApplication::translate("SendController", "Cancel"), {}};
    }
    if (*m_continue != ContinueChoice::StartOver) {
        // Asked before the batch is touched: a cancel leaves it as it was.
        const int toSend = m_resumable->remaining
                           + (*m_continue == ContinueChoice::ContinueResendingUncertain ? int(m_resumable->uncertain.size()) : 0)
                           + (m_retryRefused ? int(m_resumable->refused.size()) : 0);
        if (std::optional<Question> large = askLargeBatch(snapshot, toSend))
            return *large;
        const std::variant<Question, bool> copies = copiesFor(snapshot, toSend);
        if (const Question* asked = std::get_if<Question>(&copies))
            return *asked;
        plan.copyEach = std::get<bool>(copies);
        const bool resendUncertain = *m_continue == ContinueChoice::ContinueResendingUncertain;
        // A batch for part of the list goes on with its own rows only: no
        // other row of the list joins it.
        const bool ownRows = m_resumable->batch.part != DeliveryJournal::Part::Whole;
        if (ownRows && list.size() != m_lookedUpRows) {
            m_continuation.reset(); // the list changed: the places read are not its rows
            return Abandoned{};
        }
        // Kept in a member for the same reason as the part in next(): a continuation that runs
        // over several calls must find the same rows again.
        if (ownRows && !m_continued)
            m_continued = std::make_shared<RecipientRows>(rowsOf(list, m_inBatch));
        const RecipientRows& going = ownRows ? *m_continued : list;
        if (ownRows)
            plan.rows = m_inBatch;
        std::optional<BatchSender::Run> run;
        // The run is left empty if any of these branches fails to produce one, and the refusal
        // below then catches them together.
        if (going.size() <= RecordedAtOnce) {
            run = BatchSender::continuedRun(*journal, m_earlierBatch, going.toList(), resendUncertain, m_retryRefused);
        } else if (!m_continuation) {
            // A long list joins the batch a slice at a time, run by the window.
            m_continuation = std::make_shared<BatchContinuation>(*journal, m_earlierBatch, going, resendUncertain, m_retryRefused);
            // No question is open while the work runs. A stray answer() is thus ignored, and
            // cancelling the work is not reported as declining an earlier question.
            m_asked.reset();
            return Continuing{m_continuation};
        } else if (m_continuation->rows() != going.size()) {
            // The list changed meanwhile: what was read of the batch is not its own.
            m_continuation.reset();
            return Abandoned{};
        } else if (m_continuation->started()) {
            // The continuation is let go along with its run, so it cannot be taken twice. If it
            // has not started by now, no branch applies and the batch is refused.
            run = std::exchange(m_continuation, nullptr)->takeRun();
        }
        if (!run)
            return Refusal{std::nullopt, journal->errorText()
                                             + QCoreApplication::translate("SendController", ". The batch cannot be continued safely; nothing "
                                                                                             "was sent.")};
        plan.run = std::move(*run);
        return plan;
    }
    // No batch of this very text to continue: those who received an earlier
    // version of the mailing are asked about. An explicit Start Over is not.
    // Nor is a Send Again: it goes to everyone.
    if (m_earlierBatch == 0 && !m_earlier && !m_versionsLookedUp && !m_sendAgainAccepted) {
        std::optional<DeliveryJournal::EarlierVersions> versions;
        if (list.size() <= LookedUpAtOnce) {
            EarlierDeliveries lookup = EarlierDeliveries::ofVersions(*journal, snapshot.mailingId, digest, list, notMailed(*journal));
            while (lookup.step()) {
            }
            versions = lookup.versions();
        } else {
            const auto looked = lookedUp(list, [&] {
                return EarlierDeliveries::ofVersions(*journal, snapshot.mailingId, digest, list, notMailed(*journal));
            });
            if (const Step* step = std::get_if<Step>(&looked))
                return *step;
            versions = std::get<std::shared_ptr<EarlierDeliveries>>(looked)->versions();
        }
        // Set even when nothing was found, since recording a long list brings control back here
        // and the look-up would run a second time.
        m_versionsLookedUp = true;
        if (versions) {
            m_asked = Question::Kind::EarlierVersion;
            // Kept beyond the question because the number of those who have not received the
            // mailing is needed below.
            m_versions = versions;
            Question question{Question::Kind::EarlierVersion, earlierVersionText(*versions), {}, {}, {}};
            question.versions = *versions;
            return question;
        }
    }
    // Asked before the new batch closes earlier ones of this message.
    const int toSend = m_earlier == EarlierChoice::ThoseWhoHaveNot && m_versions ? m_versions->notReceived : int(list.size());
    if (std::optional<Question> large = askLargeBatch(snapshot, toSend))
        return *large;
    const std::variant<Question, bool> copies = copiesFor(snapshot, toSend);
    if (const Question* asked = std::get_if<Question>(&copies))
        return *asked;
    plan.copyEach = std::get<bool>(copies);
    // The same choice goes to the journal and to the run. If the two differed, the batch recorded
    // would not be the batch sent.
    const bool passOver = m_earlier == EarlierChoice::ThoseWhoHaveNot;
    if (snapshot.recipients->size() <= RecordedAtOnce) {
        // Recorded from the list as it is kept, not from a copy of it.
        plan.run = BatchSender::startedRun(*journal,
                                           journal->beginBatch(digest, snapshot.senderEmail, snapshot.subject, snapshot.server,
                                                               port, list, snapshot.mailingId, passOver, snapshot.part),
                                           passOver);
    } else if (!m_recording) {
        // A long list is recorded a slice at a time by the window.
        const std::int64_t id = journal->openBatch(digest, snapshot.senderEmail, snapshot.subject, snapshot.server, port,
                                                   snapshot.mailingId, snapshot.part);
        if (id) {
            m_recording = std::make_shared<BatchRecording>(*journal, id, *snapshot.recipients, digest, snapshot.mailingId, passOver);
            m_asked.reset();
            return Recording{m_recording};
        }
    } else if (m_recording->rows() != snapshot.recipients->size()) {
        // The list changed while it was recorded: what was recorded is not it.
        m_recording->cancel();
        return Abandoned{};
    } else if (m_recording->started()) {
        plan.run = m_recording->takeRun();
    } else {
        m_recording->cancel(); // the journal failed: what it holds of the batch is forgotten
    }
    // Every failure above ends here with batch 0, whether the journal could not begin a batch,
    // open one or finish recording. After a yes, a short list is still tried once more on the next
    // call and gets its record if the journal works again.
    if (plan.run.batch == 0 && !m_withoutRecordAccepted) {
        m_asked = Question::Kind::WithoutRecord;
        return Question{Question::Kind::WithoutRecord,
                        journal->errorText()
                            + QCoreApplication::translate("SendController",
                                                          ".\n\nThe batch can be sent without a record, but if it is "
                                                          "interrupted, it cannot be continued: sending it again "
                                                          "would send some recipients a second copy."),
                        QCoreApplication::translate("SendController", "Send Without a Record"),
                        QCoreApplication::translate("SendController", "Cancel"),
                        {}};
    }
    // Without a record nobody can tell whose message went: one copy then.
    plan.copyEach = plan.copyEach && plan.run.batch != 0;
    return plan;
}

// Handles the questions with two buttons. A no ends the attempt whatever was asked. A yes sets the
// flag for the kind of question last asked, so it must be given before next() is called again.
// Kinds that need more than a yes, such as a password or a choice, have methods of their own and
// pass through here without effect.
void SendController::answer(bool yes)
{
    // Nothing has been asked yet, or long work is running, so the answer has no question to belong
    // to.
    if (!m_asked)
        return;
    if (!yes) {
        m_declined = true;
        return;
    }
    if (*m_asked == Question::Kind::MarkedRows)
        m_markedRowsAccepted = true;
    else if (*m_asked == Question::Kind::LargeAttachments)
        m_largeAttachmentsAccepted = true;
    else if (*m_asked == Question::Kind::WithoutRecord)
        m_withoutRecordAccepted = true;
    else if (*m_asked == Question::Kind::LargeBatch)
        m_largeBatchAccepted = true;
    else if (*m_asked == Question::Kind::UncheckedSender)
        m_uncheckedAccepted = true;
    else if (*m_asked == Question::Kind::AlreadyReceived)
        m_sendAgainAccepted = true;
}

// Unlike a yes or no, the choice is taken only while this very question is open. Both buttons let
// the batch go on; closing the question without a choice ends it.
void SendController::answerCopies(std::optional<CopiesChoice> choice)
{
    if (!m_asked || *m_asked != Question::Kind::CopyEach)
        return;
    if (!choice) {
        m_declined = true;
        return;
    }
    m_copies = choice;
}

// Gives either the decision or the question that has to be answered first. The settings come
// first, then the number of messages, then an answer already given. At exactly CopiesAskedAbove
// messages each one is still copied without a question.
std::variant<SendController::Question, bool> SendController::copiesFor(const Snapshot& snapshot, int messages)
{
    if (!snapshot.copyEach)
        return false;
    if (messages <= CopiesAskedAbove)
        return true;
    if (m_copies)
        return *m_copies == CopiesChoice::CopyEach;
    m_asked = Question::Kind::CopyEach;
    // The buttons in the order shown; the first, one copy, is the default.
    return Question{Question::Kind::CopyEach, copiesText(messages),
                    QCoreApplication::translate("SendController", "&One Copy Only"),
                    QCoreApplication::translate("SendController", "A Copy &Each"), {}};
}

QString SendController::copiesText(int messages)
{
    return QCoreApplication::translate("SendController",
                                       "Put a copy of each of the %1 messages in the Sent folder?\n\n"
                                       "One copy of the mailing shows what was sent without filling the mailbox.")
        .arg(QLocale().toString(messages));
}

// A finished recording needs no note here, because next() finds it in m_recording and takes its
// run. A stopped one is cancelled so that no half-filled batch stays behind as one to continue.
void SendController::answerRecording(bool finished)
{
    if (!finished) {
        if (m_recording)
            m_recording->cancel();
        m_declined = true;
    }
}

// Carries one look-up through two calls of next(). The first creates it and returns it as a step
// for the caller to run, the second gives it back complete. Its completion is not tested here, so
// next() may be called again only after the work has reached its end or was reported through
// answerLookingUp(false).
std::variant<SendController::Step, std::shared_ptr<EarlierDeliveries>> SendController::lookedUp(
    const RecipientRows& list, const std::function<EarlierDeliveries()>& make)
{
    if (!m_lookup) {
        // The function is called only at this point, so the journal and the do-not-mail list are
        // read once and not again on the second call.
        m_lookup = std::make_shared<EarlierDeliveries>(make());
        m_asked.reset();
        return Step{LookingUp{m_lookup}};
    }
    if (m_lookup->rows() != list.size()) {
        m_lookup.reset(); // the list changed while it was looked up
        return Step{Abandoned{}};
    }
    // The member is emptied as the look-up is handed over. Both look-ups in nextFor() share it,
    // and the one for earlier versions would otherwise be given the result of the one for batches
    // to continue.
    return std::exchange(m_lookup, nullptr);
}

void SendController::answerLookingUp(bool finished)
{
    if (!finished) {
        m_lookup.reset();
        m_declined = true;
    }
}

// Only a stop has to be noted. After a finished continuation, next() takes the run from
// m_continuation.
void SendController::answerContinuing(bool finished)
{
    if (!finished) {
        m_continuation.reset(); // the batch stays as it was, to be continued later
        m_declined = true;
    }
}

// A missing value means the question was cancelled, while an empty string is taken as the
// password. It is used only with the server and port noted when the question was asked.
void SendController::answerPassword(std::optional<QString> password)
{
    if (!password) {
        m_declined = true;
        return;
    }
    m_password = std::move(password);
}

// Works like answerPassword(), and the token is bound to the same noted server and port.
void SendController::answerAccessToken(std::optional<QString> token)
{
    if (!token) {
        m_declined = true;
        return;
    }
    m_accessToken = std::move(token);
}

// Whether to try refused recipients again matters only if the batch is continued. With Start Over
// the flag is stored but not read, and because m_earlierBatch is still set, the question about
// earlier versions is skipped.
void SendController::answerContinue(std::optional<ContinueChoice> choice, bool retryRefused)
{
    if (!choice) {
        m_declined = true;
        return;
    }
    m_continue = choice;
    m_retryRefused = retryRefused;
}

// Stores who is to get this version. Only ThoseWhoHaveNot makes the new batch pass over
// recipients; any other choice sends to the whole list.
void SendController::answerEarlier(std::optional<EarlierChoice> choice)
{
    if (!choice) {
        m_declined = true;
        return;
    }
    m_earlier = choice;
}

// Chooses among three endings. If some have not received it, the choice is between them and
// everyone. If all have, the question is whether to send again, worded by whether it was this
// version or an earlier one.
QString SendController::earlierVersionText(const DeliveryJournal::EarlierVersions& versions)
{
    // Reached by a batch of this very version, for part of the list.
    const bool thisVersion = versions.received > 0 && versions.thisVersion == versions.received;
    const QString text =
        thisVersion ? QCoreApplication::translate("SendController", "%Ln recipient(s) already received this mailing.", nullptr,
                                                  versions.received)
                    : QCoreApplication::translate("SendController",
                                                  "%Ln recipient(s) already received an earlier version of this mailing.", nullptr,
                                                  versions.received);
    // Everyone has a version: there is nobody to send it "only" to.
    if (versions.notReceived == 0 && thisVersion)
        return text
               + QCoreApplication::translate("SendController", "\n\nSend it to (all of) them again?", nullptr, versions.received);
    // The count is passed although the text shows no number, because the translation picks
    // singular or plural by it.
    if (versions.notReceived == 0)
        return text
               + QCoreApplication::translate("SendController", "\n\nSend this version to (all of) them as well?", nullptr,
                                             versions.received);
    return text
           + QCoreApplication::translate("SendController", "\n\nSend it only to those who have not received it yet, or to everyone "
                                                           "on the list, so that the others receive this version too?");
}

// The text closes by asking whether to check first, but answer(true) belongs to the button that
// sends without checking. Whoever changes the wording has to keep the two buttons in their order.
QString SendController::uncheckedSenderText(const QString& sender)
{
    return QCoreApplication::translate("SendController",
                                       "Mail from %1 has not been checked yet. Since 2024 Gmail, Yahoo and Outlook.com "
                                       "refuse or put in spam the mail of domains that lack the records they ask for.\n\n"
                                       "Check My Sending looks at your domain and sends you a test message, and says in "
                                       "plain words what to fix. Check first?")
        .arg(sender);
}

// Returns nothing when the batch may go on: the question is switched off, already accepted, or the
// number is not above the limit. A batch of exactly LargeBatch recipients is not asked about.
std::optional<SendController::Question> SendController::askLargeBatch(const Snapshot& snapshot, int recipients)
{
    if (!snapshot.sending.askBeforeLargeBatch || m_largeBatchAccepted || recipients <= SendingOptions::LargeBatch)
        return std::nullopt;
    m_asked = Question::Kind::LargeBatch;
    return Question{Question::Kind::LargeBatch, largeBatchText(recipients, snapshot.sending),
                    QCoreApplication::translate("SendController", "&Send"), QCoreApplication::translate("SendController", "Cancel"), {}};
}

QString SendController::largeBatchText(int recipients, const SendingOptions& options)
{
    const QLocale locale;
    const QString count = locale.toString(recipients);
    const std::int64_t interval = options.intervalMs();
    // Without a pace there is no time to estimate, so the text leaves it out.
    if (interval <= 0 || options.pace <= 0)
        return QCoreApplication::translate("SendController", "Send to %1 recipients, as fast as the server takes them?").arg(count);
    // The first goes at once, each other one interval after the one before.
    const std::int64_t seconds = (interval * (recipients - 1) + 999) / 1000;
    QString time;
    // The unit changes late enough to avoid "about 1 minutes": 89 seconds stay seconds, 90 are
    // rounded to 2 minutes, and from 5400 seconds on the time is given in hours, starting at 1.5.
    // A single recipient has no wait at all, and the lower bound shows 1 second instead of 0.
    if (seconds < 90)
        time = QCoreApplication::translate("SendController", "about %1 seconds").arg(locale.toString(std::max<std::int64_t>(seconds, 1)));
    else if (seconds < 90 * 60)
        time = QCoreApplication::translate("SendController", "about %1 minutes").arg(locale.toString((seconds + 30) / 60));
    else
        time = QCoreApplication::translate("SendController", "about %1 hours").arg(locale.toString(double(seconds) / 3600, 'f', 1));
    const QString pace = options.per == SendingOptions::Per::Hour
                             ? QCoreApplication::translate("SendController", "%1 an hour").arg(locale.toString(options.pace))
                             : QCoreApplication::translate("SendController", "%1 a minute").arg(locale.toString(options.pace));
    return QCoreApplication::translate("SendController", "Send to %1 recipients at %2, %3?").arg(count, pace, time);
}

QString SendController::alreadyReceivedText(int recipients)
{
    // A sentence of its own, since "All 1 recipients" would read wrongly and this text has no
    // plural forms to choose from.
    if (recipients == 1)
        return QCoreApplication::translate("SendController", "The only recipient already received this mailing. Send it again?");
    return QCoreApplication::translate("SendController", "All %1 recipients already received this mailing. Send it to them again?")
        .arg(QLocale().toString(recipients));
}

// Label for the choice that leaves out those already reached, with the number it would send to, so
// that the user sees the size of the batch before choosing.
QString SendController::haveNotText(const DeliveryJournal::EarlierVersions& versions)
{
    return QCoreApplication::translate("SendController", "Send to the %1 Who Have Not").arg(QLocale().toString(versions.notReceived));
}

// Hands over what the sending itself needs. The provider, the rows and copyEach are not part of
// the result, so a caller that needs them has to read them from this plan.
BatchSender::Plan SendController::Plan::forBatch() const
{
    return BatchSender::Plan{server, port, sender, security, run,
                             BatchMessages(mailing, attachmentParts, pictureParts, perRecipient)};
}
