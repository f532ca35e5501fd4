// The real window and the real engine against real SMTP servers.
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "servers/AioSmtpd.h"
#include "servers/SmtpSink.h"
#include "core/journal/DeliveryJournal.h"
#include "gui/sending/PreviewDialog.h"
#include "gui/sending/ResumeDialog.h"
#include "gui/settings/SendingDialog.h"
#include "gui/settings/UnsubscribeDialog.h"
#include "core/composing/MessageHtml.h"
#include "core/composing/MessagePictures.h"
#include <QMenu>
#include <QTextCursor>
#include "smtp/MimeWords.h"
#include "core/settings/SettingsStore.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

struct Program
{
    // The comma expression orders the two steps: skipSenderCheck() has run by the time the window
    // is constructed.
    explicit Program(quint16 port)
        : window((TestEnvironment::skipSenderCheck(), std::make_unique<frmMain>()))
    {
        // An empty ender lets a test go through OnExit() and carry on in the same process.
        window->setProcessEnder([] {});
        // Set in the constructor body, when boxes already exists. Tests read an empty list as "the
        // window had nothing to complain of".
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes << box.text; });
        window->show();
        field("txtEmail")->setText("ann@example.org");
        field("txtSMTPServer")->setText("127.0.0.1");
        field("txtSMTPPort")->setText(QString::number(port));
        field("txtSubject")->setText("Choir practice");
        // The line with a lone dot is deliberate: in SMTP that is the end of the data, so the
        // client has to escape it. threeRecipientsThreeMessages checks that it arrives as typed.
        window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear all,\n.\nPractice is on Thursday.");
        // The word serves as both address and first name, so the log names them "first Member",
        // "second Member" and "third Member".
        for (const char* who : {"first", "second", "third"})
            window->AddToRecipientList(QStringLiteral("%1@example.org").arg(who), QString::fromLatin1(who), "Member");
    }
    // The observer goes first, while both members are still alive; the members are destroyed after
    // this body, boxes before window, and a box shown during the window's teardown must not be
    // appended to a list that is gone.
    ~Program() { MessageBox::setObserver({}); }

    // Finds a line edit by its object name. A name that is not in the window gives null, and the
    // callers use the result unchecked, so a renamed field shows up here as a crash.
    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // A copy of the status lines as they stand now. A test that keeps the result must call again
    // to see lines added later.
    QStringList log() const
    {
        QStringList lines;
        for (int i = 0; i < window->statusLog()->count(); ++i)
            lines << window->statusLog()->line(i);
        return lines;
    }
    // Clicks Send and runs the event loop until the button is enabled again, for at most 30
    // seconds. True means that the window is ready for another batch, not that the mail went out:
    // a batch ended by a refusal returns true as well, so callers look at the log or the server
    // too.
    bool sendAndWait()
    {
        window->findChild<QPushButton*>("cmdSend")->click();
        return QTest::qWaitFor([this] { return window->findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000);
    }

    // Options, Sending..., Unsubscribe...: the web address and a footer line
    // with these words before it (none: the program's own sentence).
    void setFooter(const QString& web, const QString& words)
    {
        // The handler meets three modal states: the sending dialog when it opens, the unsubscribe
        // dialog on top of it, and the sending dialog once more when the inner one has closed. The
        // "opened" property on the dialog tells the first meeting from the last.
        ModalDriver driver([&](QWidget* modal) {
            if (auto* sending = qobject_cast<SendingDialog*>(modal)) {
                if (!sending->property("opened").toBool()) {
                    sending->setProperty("opened", true);
                    // Posted rather than clicked directly, so that this handler has returned
                    // before the inner dialog opens and the handler is needed again.
                    QTimer::singleShot(0, sending->cmdUnsubscribe, &QPushButton::click);
                } else {
                    // Second meeting: the unsubscribe page has been accepted, and accepting this
                    // dialog too completes the change.
                    sending->accept();
                }
                return;
            }
            auto* dialog = qobject_cast<UnsubscribeDialog*>(modal);
            // A failed check returns from the lambda, not from the test; it keeps the lines below
            // from using a null dialog when some other modal window turns up.
            QVERIFY(dialog);
            dialog->txtUnsubscribeWeb->setText(web);
            dialog->chkFooter->setChecked(true);
            dialog->txtFooterText->setText(words);
            dialog->accept();
        });
        // The driver has to exist before this click, because the dialogs are opened and answered
        // in the course of it.
        window->findChild<QPushButton*>("cmdSending")->click();
    }

    std::unique_ptr<frmMain> window;
    QStringList boxes;
};

// The field names of a message's header in the order they stand. The header ends at the first
// empty line, and a line starting with a space or tab continues the field above it, so a folded
// field counts once. The search is for "\n\n", so the message must have bare LF line ends, as
// those from SmtpSink::message() do.
QStringList headerNames(const QByteArray& message)
{
    QStringList names;
    for (const QByteArray& line : message.left(message.indexOf("\n\n")).split('\n')) {
        if (!line.isEmpty() && line[0] != ' ' && line[0] != '\t')
            names << QString::fromLatin1(line.left(line.indexOf(':')));
    }
    return names;
}

} // namespace

// Each test starts a server process of its own, drives the window as a user would, and compares
// two sides: what the window logged and what the server received. AioSmtpd gives messages raw
// through messages() and decoded as JSON through parsedMessages(), SmtpSink gives raw dumps.
// Servers are declared ahead of the Program and so outlive it. Settings that a test needs are
// written before its Program is built. A slot ending in _data supplies the rows for the test of
// the same name.
class tst_SendingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so options
    // saved by one, such as "Go On Past Refusals", do not reach the next.
    void init()
    {
        TestEnvironment::clearSettings();
        // Each test starts without earlier batches to continue.
        TestEnvironment::forgetBatches();
    }

    // The club's newsletter to ten: stopped at 3, the program closed and
    // started again, the mailing is there; a word corrected, Send asks about
    // the three, and every member has exactly one message, as a mail program
    // reads it.
    void stoppedCorrectedAndSentOnce()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        {
            // The inner block ends this Program, and with it the window and the box observer,
            // before the second window is made.
            Program first(server.port());
            // The fixture's three recipients would otherwise be counted among the ten.
            first.window->recipientList()->clear();
            for (int i = 1; i <= 10; ++i)
                first.window->AddToRecipientList(QStringLiteral("member%1@example.org").arg(i), QStringLiteral("M%1").arg(i), "Club");
            first.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\nthe meeting is on Tuesday.");
            // Paced, so that Stop comes between two messages.
            first.window->batch()->setOptions(SendingOptions{false, 120, SendingOptions::Per::Minute, 0, false});
            // 120 messages a minute is one every 500 ms, so ten need several seconds and Stop has
            // time to land in between.
            MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; }); // "Send to 10 recipients...?"
            first.window->findChild<QPushButton*>("cmdSend")->click();
            // Can be taken back at once: the question is asked and answered inside the click,
            // before the sending goes on in the event loop.
            MessageBox::setAnswerer({});
            // The server's count decides when to stop, not the window's log, so at least three
            // messages are known to have arrived.
            QVERIFY(QTest::qWaitFor([&] { return server.messages().size() >= 3; }, 30000));
            first.window->findChild<QPushButton*>("cmdStop")->click();
            // A message under way at the moment of Stop may still finish; the pause lets it arrive
            // before the count is taken.
            QTest::qWait(300);
            first.window->OnExit();
        }
        // Counted once the first window is gone, since all later sums rest on this number. It may
        // be 3 or a little more, depending on where Stop fell.
        const int before = static_cast<int>(server.messages().size());
        // Below 10 matters as much as 3 or above: with everybody served there would be nothing
        // left to continue.
        QVERIFY2(before >= 3 && before < 10, qPrintable(QString::number(before)));

        // Started again: the list and the mailing as they were.
        frmMain second;
        // A bare window instead of a Program, whose constructor fills in subject, body and
        // recipients and would cover up what the restart brought back.
        second.setProcessEnder([] {});
        second.show();
        auto* body = second.findChild<QTextEdit*>("rtxtBody");
        QCOMPARE(second.recipientList()->count(), 10);
        QCOMPARE(second.findChild<QLineEdit*>("txtSubject")->text(), QStringLiteral("Choir practice"));
        // The text comes back with its field in braces, not with the name of a recipient merged
        // in.
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear {First Name},\nthe meeting is on Tuesday."));
        QVERIFY(!second.mailingId().isEmpty());
        // One word changed where it stands.
        QTextCursor cursor = body->document()->find("Tuesday");
        // find() returns a cursor with the match selected, so inserting replaces "Tuesday" and
        // leaves the rest of the document alone.
        cursor.insertText("Wednesday");
        QString asked;
        // Catches the wording of the question for the check below and answers it by the index of a
        // button.
        MessageBox::setChooser([&asked](const MessageBox::Shown& box) {
            asked = box.text;
            return 0; // Send to the M Who Have Not
        });
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; });
        QStringList boxes;
        MessageBox::setObserver([&boxes](const MessageBox::Shown& box) { boxes << box.text; });
        second.findChild<QPushButton*>("cmdSend")->click();
        QVERIFY(QTest::qWaitFor([&] { return second.findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000));
        // These callbacks are global and two of them refer to locals of this test, so they are
        // cleared before the locals go out of scope.
        MessageBox::setObserver({});
        MessageBox::setChooser({});
        MessageBox::setAnswerer({});
        // The number in the question must match the server's own count, which ties the program's
        // memory of the first run to what was really delivered.
        QVERIFY2(asked.startsWith(QStringLiteral("%1 recipients already received an earlier version of this mailing.").arg(before)),
                 qPrintable(asked));

        // Address to the bodies it received. A list, not a single body, so that a message sent
        // twice shows as size 2 instead of overwriting the first.
        QHash<QString, QStringList> received;
        for (const QJsonObject& message : server.parsedMessages()) {
            QVERIFY2(message["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(message).toJson()));
            // In the parsed form "to" is an array of [name, address] pairs; [0][1] is the address
            // of the first.
            received[message["to"].toArray()[0].toArray()[1].toString()] << message["body"].toString();
        }
        QCOMPARE(received.size(), 10);
        int corrected = 0;
        for (auto it = received.cbegin(); it != received.cend(); ++it) {
            QCOMPARE(it.value().size(), 1);
            corrected += it.value()[0].contains("Wednesday") ? 1 : 0;
        }
        // The two runs must add up: with 4 delivered before the stop, 4 bodies still say "Tuesday"
        // and 6 say "Wednesday".
        QCOMPARE(corrected, 10 - before);
    }

    // What a mail program shows: To with the recipient's name (encoded
    // where it is not ASCII, quoted where it holds specials), the plain part
    // with its bullets and link addresses, the mailing's own footer words
    // with the link in both parts, and no font on the HTML body.
    void receivedAsAMailProgramReadsIt()
    {
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        program.window->recipientList()->clear();
        // A recipient and the display name expected in the To field: first and last name joined by
        // a space, with no stray space when one is missing and empty when both are.
        struct Row
        {
            QString email, first, last, shownName;
        };
        // One row for each way of writing a name: plain ASCII, letters that need encoding, a comma
        // that would split the address list if it were not quoted, and no name at all.
        const QList<Row> rows{{"ann@example.org", "Ann", "Lee", "Ann Lee"},
                              {"zoe@example.org", QString::fromUtf8("Zoë"), QString::fromUtf8("Ångström"),
                               QString::fromUtf8("Zoë Ångström")},
                              {"jr@example.org", "Lee, Jr.", "", "Lee, Jr."},
                              {"nobody@example.org", "", "", ""}};
        for (const Row& row : rows)
            program.window->AddToRecipientList(row.email, row.first, row.last);
        auto* body = program.window->findChild<QTextEdit*>("rtxtBody");
        body->setHtml("<p>Dear {First Name|friend},</p><ul><li>bread</li><li>wine</li></ul>"
                      "<p>See <a href=\"https://example.org/news\">our page</a>.</p>");
        // Formatted sending is what gives the message an HTML part beside the plain one; both are
        // checked below.
        program.window->findChild<QCheckBox*>("chkFormatted")->setChecked(true);
        // The web address holds a field too, so each recipient gets a different link.
        program.setFooter("https://example.org/leave?e={E-Mail Address}",
                          "Not for you any more, {First Name|friend}? Leave here:");
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0)));
        // Retried for a while, because the server's record can lag behind the window's report that
        // it has finished.
        QTRY_COMPARE(server.parsedMessages().size(), rows.size());

        QHash<QString, QJsonObject> received;
        // Keyed by address, so the checks do not depend on the order of arrival.
        for (const QJsonObject& message : server.parsedMessages())
            received.insert(message["to"].toArray()[0].toArray()[1].toString(), message);
        for (const Row& row : rows) {
            QVERIFY2(received.contains(row.email), qPrintable(row.email));
            const QJsonObject m = received[row.email];
            QVERIFY2(m["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(m).toJson()));
            QCOMPARE(m["to"].toArray()[0].toArray()[0].toString(), row.shownName);
            // The raw lines must be pure ASCII even for Zoë Ångström: header and body are encoded
            // for the journey, and the decoded fields above show that nothing was lost.
            for (const QJsonValue& line : m["lines"].toArray())
                QVERIFY2(MimeWords::isAscii(line.toString()), qPrintable(line.toString()));
            // The fallback after the bar in {First Name|friend} stands in for an empty first name.
            const QString first = row.first.isEmpty() ? QStringLiteral("friend") : row.first;
            const QString leave = "https://example.org/leave?e=" + QString::fromLatin1(QUrl::toPercentEncoding(row.email));
            // Carriage returns are dropped so that the expected text can be written with plain
            // line feeds.
            const QString plain = m["body"].toString().remove(u'\r');
            QVERIFY2(plain.startsWith("Dear " + first + ",\n\n- bread\n- wine\n\nSee our page <https://example.org/news>.\n\n"
                                      "Not for you any more, " + first + "? Leave here: " + leave),
                     qPrintable(plain));
            const QString html = m["html"].toString().remove(u'\r');
            QVERIFY2(html.contains("<body>\n"), qPrintable(html));
            QVERIFY2(!html.contains("font-family") && !html.contains("font-size"), qPrintable(html));
            // The name is compared in its escaped form, as HTML needs it. The link can be compared
            // as it is, since it holds no character that HTML would change.
            QVERIFY2(html.contains("Not for you any more, " + MessageHtml::escaped(first) + "? Leave here: <a href=\"" + leave
                                   + "\">" + leave + "</a>"),
                     qPrintable(html));
        }
    }

    // A German mailing sent from an English program: the footer's own
    // sentence and the picture's words in the plain text are German in
    // what arrives; a French one, French.
    void mailingInItsOwnLanguage_data()
    {
        // The footer column is the text directly in front of the web address, so its closing space
        // belongs to the expected value.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("picture");
        QTest::newRow("German") << "de" << "Zum Abmelden besuchen Sie " << "[Bild: Logo]";
        // French sets a no-break space before the colon; an ordinary space here would not match.
        QTest::newRow("French") << "fr" << "Pour vous désabonner, rendez-vous sur " << "[image\u00a0: Logo]";
        QTest::newRow("English") << "en" << "To unsubscribe, visit " << "[picture: Logo]";
    }
    void mailingInItsOwnLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, footer);
        QFETCH(QString, picture);
        if (!AioSmtpd::available())
            QSKIP("aiosmtpd is not installed");
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        auto* body = program.window->findChild<QTextEdit*>("rtxtBody");
        // The line end leaves an empty last paragraph, where the picture goes.
        body->setPlainText("Hallo {First Name},\n");
        // Built from bytes in the source, so the test needs no picture file beside it.
        const auto logo = MessagePictures::fromBytes(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
        QVERIFY(logo.ok());
        // The document is given the picture first; insert() below then places it at the cursor.
        MessagePictures::addTo(*body->document(), {logo.value()});
        QTextCursor cursor(body->document());
        cursor.movePosition(QTextCursor::End);
        // "Logo" is the description that the plain part shows in place of the picture, as in
        // "[Bild: Logo]".
        MessagePictures::insert(cursor, logo.value(), QStringLiteral("Logo"));
        program.window->findChild<QCheckBox*>("chkFormatted")->setChecked(true);
        // The mailing's language, as the Mailing menu chooses it.
        auto* choice = program.window->findChild<QAction*>(QStringLiteral("actMailingLanguage_") + language);
        QVERIFY(choice);
        // Opening the menu by hand would emit this first; triggering the action alone would pass
        // over whatever the window does at that moment.
        emit program.window->findChild<QMenu*>("mnuMailingLanguage")->aboutToShow();
        choice->trigger();
        program.setFooter("https://example.org/leave", {}); // the program's own sentence
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxes.value(0)));
        // The fixture's three recipients, unchanged in this test.
        QTRY_COMPARE(server.parsedMessages().size(), 3);
        for (const QJsonObject& m : server.parsedMessages()) {
            QVERIFY2(m["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(m).toJson()));
            const QString plain = m["body"].toString().remove(u'\r');
            QVERIFY2(plain.contains(picture), qPrintable(plain));
            QVERIFY2(plain.contains(footer + "https://example.org/leave"), qPrintable(plain));
            const QString html = m["html"].toString().remove(u'\r');
            // Checked without the address, because in the HTML part a link tag stands between the
            // sentence and the address.
            QVERIFY2(html.contains(MessageHtml::escaped(footer)), qPrintable(html));
        }
    }

    void threeRecipientsThreeMessages()
    {
        // This test compares the message octet by octet, so it reads the sink's raw dumps instead
        // of a parsed form.
        SmtpSink sink;
        QVERIFY(sink.start());
        Program program(sink.port());
        QVERIFY(program.sendAndWait());
        QVERIFY(program.boxes.isEmpty());
        const QStringList log = program.log();
        // A batch that runs to its end closes with two lines, "Done!" and then the totals.
        QCOMPARE(log.at(log.size() - 2), QStringLiteral("Done!"));
        QVERIFY2(log.constLast().startsWith("Sent: 3, refused: 0"), qPrintable(log.constLast()));
        // One connection serves the batch: it is logged once, first.
        QCOMPARE(log.filter("Connecting to").size(), 1);
        QVERIFY(log.constFirst().startsWith("Connecting to 127.0.0.1"));
        // Nine lines: one for the connection, two for each of the three recipients, and the two
        // closing ones.
        QCOMPARE(log.size(), 1 + 3 * 2 + 2);
        for (const char* who : {"first", "second", "third"})
            QVERIFY(log.contains(QStringLiteral("Sent to %1@example.org (%1 Member)").arg(who)));

        QTRY_COMPARE(sink.dumps().size(), 3);
        QStringList recipients;
        for (const QByteArray& dump : sink.dumps()) {
            // One envelope recipient per message: nobody is sent a copy addressed to the others as
            // well.
            QCOMPARE(dump.count("X-Rcpt-Args:"), 1);
            // 13 is the length of "X-Rcpt-Args: " with its space; what follows up to the line end
            // is the address in angle brackets.
            recipients << QString::fromLatin1(dump.mid(dump.indexOf("X-Rcpt-Args: ") + 13).split('\n').first());
            const QByteArray message = SmtpSink::message(dump);
            // An empty CC is left out.
            QCOMPARE(headerNames(message), (QStringList{"To", "From", "Subject", "Message-Id", "Content-Type",
                                                        "Content-Length", "Date", "MIME-Version"}));
            // With no user name set, From is the bare address.
            QVERIFY(message.contains("\nFrom: ann@example.org\n"));
            // The octets of the body as they travelled, CR LF line ends included.
            const QByteArray body = message.mid(message.indexOf("\n\n") + 2).chopped(1); // the dump adds a line end
            // The dump has LF line ends while CR LF travelled, so each is counted as two octets:
            // 9+2, 1+2 and 24+2 make 40, where the dump itself has 37. The copy is needed because
            // replace() works in place and body is const.
            QVERIFY(message.contains("\nContent-Length:  " + QByteArray::number(QByteArray(body).replace("\n", "\r\n").size()) + "\n"));
            // The lone dot arrived once, neither doubled nor taken for the end of the message.
            QVERIFY(message.endsWith("\n\nDear all,\n.\nPractice is on Thursday.\n\n"));
        }
        // Sorted because the order of the dumps is not part of what is tested.
        recipients.sort();
        QCOMPARE(recipients, (QStringList{"<first@example.org>", "<second@example.org>", "<third@example.org>"}));
    }

    // Without "go on", the first refusal ends the batch: the first recipient is served, the second
    // refused, the third not tried.
    void refusedSecondRecipientEndsTheBatch()
    {
        AioSmtpd server;
        QVERIFY(server.start({"--refuse", "second@example.org"}));
        Program program(server.port());
        QVERIFY(program.sendAndWait());
        const QStringList log = program.log();
        // Three closing lines this time: the error, its reason and the totals. "Done!" is missing,
        // unlike in a batch that reached its end.
        QCOMPARE(log.at(log.size() - 3), QStringLiteral("Error occurred while sending to second@example.org (second Member)"));
        QVERIFY2(log.at(log.size() - 2).startsWith("Reason: "), qPrintable(log.at(log.size() - 2)));
        // The reason passes on the server's own answer, with the reply code and the enhanced
        // status code.
        QVERIFY2(log.at(log.size() - 2).contains("refused the recipient <second@example.org>: 550 5.1.1"),
                 qPrintable(log.at(log.size() - 2)));
        QVERIFY2(log.constLast().startsWith("Sent: 1, refused: 1,"), qPrintable(log.constLast()));
        // Time for a wrongly sent further message to arrive; without the pause the count of 1
        // could hold merely because it was read early.
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 1);
        QVERIFY(server.messages().constFirst().contains("X-Envelope-To: first@example.org"));
        QVERIFY(!program.log().join('\n').contains("third@example.org"));
    }

    // With "go on" chosen: the refused member is passed by and written
    // down; once the list is corrected, Continue sends to that one alone.
    void goingOnPastARefusalThenContinuing()
    {
        AioSmtpd server;
        QVERIFY(server.start({"--refuse", "second@example.org"}));
        // Written before the Program is built, so the window starts with the option in place.
        SettingsStore::write("Options", "Go On Past Refusals", "Yes");
        Program program(server.port());
        QVERIFY(program.sendAndWait());
        QStringList log = program.log();
        QVERIFY(log.contains("Error occurred while sending to second@example.org (second Member)"));
        QVERIFY(log.contains("Sent to third@example.org (third Member)"));
        // "Done!" although one was refused: with this option a refusal does not cut the batch
        // short.
        QCOMPARE(log.at(log.size() - 2), QStringLiteral("Done!"));
        QVERIFY2(log.constLast().startsWith("Sent: 2, refused: 1, skipped: 0, uncertain: 0;"), qPrintable(log.constLast()));
        QTRY_COMPARE(server.messages().size(), 2);

        // Rows count from 1, so 2 is the second recipient. The new address is one the server
        // accepts.
        program.window->recipientList()->setAt(2, Recipient{"second.fixed@example.org", "second", "Member"});
        // In place before the next Send, which opens the dialog asking whether to continue the
        // unfinished batch.
        ModalDriver driver([](QWidget* modal) { qobject_cast<ResumeDialog*>(modal)->cmdContinue->click(); });
        QVERIFY(program.sendAndWait());
        QCOMPARE(driver.shown(), 1);
        QTRY_COMPARE(server.messages().size(), 3);
        // An address gets an entry when its first message is found, so "second", refused in the
        // first run, must be absent altogether, not present with 0. The @ right after the word
        // keeps "second" from matching "second.fixed".
        QHash<QString, int> count;
        for (const QByteArray& message : server.messages())
            for (const char* who : {"first", "second", "second.fixed", "third"})
                if (message.contains("X-Envelope-To: " + QByteArray(who) + "@example.org\n"))
                    ++count[who];
        QCOMPARE(count, (QHash<QString, int>{{"first", 1}, {"second.fixed", 1}, {"third", 1}}));
        // The journal kept the server's answers.
        const QList<DeliveryJournal::Result> results = program.window->journal()->results(
            program.window->journal()->recentBatches(1).constFirst().id);
        // The refusal stays on record with its codes after the correction; the other results carry
        // the server's accepting reply.
        for (const DeliveryJournal::Result& r : results) {
            if (r.email == "second@example.org") {
                QCOMPARE(r.outcome, DeliveryJournal::Outcome::Refused);
                QCOMPARE(r.replyCode, 550);
                QCOMPARE(r.enhancedCode, QStringLiteral("5.1.1"));
            } else {
                QCOMPARE(r.outcome, DeliveryJournal::Outcome::Sent);
                QVERIFY2(r.reply.startsWith("250 2.0.0"), qPrintable(r.reply));
            }
        }
    }

    // Two rows: with nothing set, neither unsubscribe header may appear; with both an address and
    // a web address, the two stand in one header, and the one-click header joins them.
    void personalMessages_data()
    {
        QTest::addColumn<QString>("unsubscribeMail");
        QTest::addColumn<QString>("unsubscribeWeb");
        QTest::addColumn<QString>("listUnsubscribe"); // for first@example.org; empty: no header
        QTest::addColumn<bool>("oneClick");
        QTest::newRow("no unsubscribe set") << "" << "" << "" << false;
        QTest::newRow("address and one-click web address")
            << "leave@example.org" << "https://example.org/leave?e={E-Mail Address}"
            << "<mailto:leave@example.org>, <https://example.org/leave?e=first%40example.org>" << true;
    }

    // The list's further fields in the subject, the text and the formatted
    // text, with fallbacks, as a mail program reads them.
    void fieldsOfTheListAreMerged()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        program.window->recipientList()->clear();
        RecipientRows rows;
        // Values belong to these names by position: in the first row "Lee & Sons" is the Company
        // and "1001" the Member No.
        rows.setFieldNames({"Company", "Member No"});
        rows.append(u"ann@example.org", u"Ann", u"Lee", {"Lee & Sons", "1001"});
        // Empty values, not missing ones: they must bring in the fallbacks "Members", "to be" and
        // "the club".
        rows.append(u"bo@example.org", u"Bo", u"Ray", {"", ""});
        program.window->recipientList()->appendAll(std::move(rows));
        program.field("txtSubject")->setText("{Company|Members} news");
        auto* body = program.window->findChild<QTextEdit*>("rtxtBody");
        body->setHtml("<p>Dear {First Name}, member <b>{Member No|to be}</b> of {Company|the club}.</p>");
        program.window->findChild<QCheckBox*>("chkFormatted")->setChecked(true);
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.log().contains(QStringLiteral("Done!")), qPrintable(program.log().join('\n')));
        QTRY_COMPARE(server.messages().size(), 2);
        QHash<QString, QJsonObject> byRecipient;
        for (const QJsonObject& message : server.parsedMessages())
            byRecipient.insert(message.value("to").toArray().at(0).toArray().at(1).toString(), message);
        const QJsonObject ann = byRecipient.value("ann@example.org");
        const QJsonObject bo = byRecipient.value("bo@example.org");
        // The ampersand stays as it is in the subject and the plain part; in the HTML part it has
        // to appear as &amp;.
        QCOMPARE(ann.value("headers").toObject().value("Subject").toString(), QStringLiteral("Lee & Sons news"));
        QCOMPARE(bo.value("headers").toObject().value("Subject").toString(), QStringLiteral("Members news"));
        QCOMPARE(ann.value("body").toString(), QStringLiteral("Dear Ann, member 1001 of Lee & Sons."));
        QCOMPARE(bo.value("body").toString(), QStringLiteral("Dear Bo, member to be of the club."));
        // The field stood inside bold text, so the value merged in its place must carry the bold
        // style as well.
        const QString bold = QStringLiteral("<span style=\"font-weight:bold\">%1</span>");
        QVERIFY2(ann.value("html").toString().contains(bold.arg("1001")), qPrintable(ann.value("html").toString()));
        QVERIFY(ann.value("html").toString().contains("Lee &amp; Sons"));
        QVERIFY(bo.value("html").toString().contains(bold.arg("to be")));
    }

    // Conditional text in the subject and the formatted text: each
    // recipient's own branch in both parts, as a mail program reads them.
    void conditionalTextPerRecipient()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        program.window->recipientList()->clear();
        RecipientRows rows;
        rows.setFieldNames({"Company", "Language"});
        // The two rows take opposite branches of both conditions: ann has the language "de" and a
        // company, bo has "en" and none.
        rows.append(u"ann@example.org", u"Ann", u"Lee", {"Lee & Sons", "de"});
        rows.append(u"bo@example.org", u"Bo", u"Ray", {"", "en"});
        program.window->recipientList()->appendAll(std::move(rows));
        program.field("txtSubject")->setText("{If Language = \"de\"}Neuigkeiten{Else}News{End If}");
        auto* body = program.window->findChild<QTextEdit*>("rtxtBody");
        // The second condition spans paragraphs, with its markers in paragraphs of their own.
        // Those must vanish with the markers, or empty paragraphs would be left in the text.
        body->setHtml("<p>{If Language = \"de\"}Hallo{Else}Hello{End If} {First Name},</p><p>{If Company}</p>"
                      "<p>greetings to <b>{Company}</b>.</p><p>{End If}</p><p>Bye</p>");
        program.window->findChild<QCheckBox*>("chkFormatted")->setChecked(true);
        QVERIFY(program.sendAndWait());
        QVERIFY2(program.log().contains(QStringLiteral("Done!")), qPrintable(program.log().join('\n')));
        QTRY_COMPARE(server.messages().size(), 2);
        QHash<QString, QJsonObject> byRecipient;
        for (const QJsonObject& message : server.parsedMessages())
            byRecipient.insert(message.value("to").toArray().at(0).toArray().at(1).toString(), message);
        const QJsonObject ann = byRecipient.value("ann@example.org");
        const QJsonObject bo = byRecipient.value("bo@example.org");
        QVERIFY(ann.value("defects").toArray().isEmpty() && bo.value("defects").toArray().isEmpty());
        QCOMPARE(ann.value("headers").toObject().value("Subject").toString(), QStringLiteral("Neuigkeiten"));
        QCOMPARE(bo.value("headers").toObject().value("Subject").toString(), QStringLiteral("News"));
        // Paragraphs of loaded HTML are set apart in the plain part by a blank line.
        QCOMPARE(ann.value("body").toString().trimmed(), QStringLiteral("Hallo Ann,\r\n\r\ngreetings to Lee & Sons.\r\n\r\nBye"));
        // With the company paragraph left out, a single blank line remains between the greeting
        // and "Bye", so the dropped branch leaves no gap.
        QCOMPARE(bo.value("body").toString().trimmed(), QStringLiteral("Hello Bo,\r\n\r\nBye"));
        const QString annHtml = ann.value("html").toString();
        const QString boHtml = bo.value("html").toString();
        QVERIFY2(annHtml.contains("greetings to <span style=\"font-weight:bold\">Lee &amp; Sons</span>."), qPrintable(annHtml));
        // No brace may remain: a left-over marker would be shown to the reader.
        QVERIFY2(!boHtml.contains("greetings") && !boHtml.contains("{") && boHtml.contains("Hello Bo,"), qPrintable(boHtml));
    }

    void personalMessages()
    {
        QFETCH(QString, unsubscribeMail);
        QFETCH(QString, unsubscribeWeb);
        QFETCH(QString, listUnsubscribe);
        QFETCH(bool, oneClick);
        // Saved before the Program is built, so the window has them from its start.
        SettingsStore::Options options;
        options.userName = QString::fromUtf8("Zoë Lee");
        options.organization = "Saint Cecilia Choir";
        options.unsubscribeMail = unsubscribeMail;
        options.unsubscribeWeb = unsubscribeWeb;
        options.replyTo = "office@example.org";
        SettingsStore::saveOptions(options);
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        program.field("txtSubject")->setText("News for {First Name|you} {Last Name}");
        program.window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name|friend},\nthis went to {E-Mail Address}.");
        // A fourth recipient without a first name, to bring in "you" in the subject and "friend"
        // in the text.
        program.window->AddToRecipientList("zoe@example.org", "", QString::fromUtf8("Ørsted"));
        QVERIFY(program.sendAndWait());
        QVERIFY(program.log().contains(QStringLiteral("Done!")));
        QTRY_COMPARE(server.messages().size(), 4);

        QHash<QString, QJsonObject> byRecipient;
        for (const QJsonObject& message : server.parsedMessages())
            byRecipient.insert(message.value("to").toArray().at(0).toArray().at(1).toString(), message);
        // The three lists run in parallel: index 3 in each is the added recipient.
        const QStringList expectedSubjects{"News for first Member", "News for second Member", "News for third Member",
                                           QString::fromUtf8("News for you Ørsted")};
        const QStringList greetings{"first", "second", "third", "friend"};
        const QStringList addresses{"first@example.org", "second@example.org", "third@example.org", "zoe@example.org"};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject message = byRecipient.value(addresses[i]);
            QVERIFY2(!message.isEmpty(), qPrintable(addresses[i]));
            QVERIFY(message.value("defects").toArray().isEmpty());
            const QJsonObject headers = message.value("headers").toObject();
            QCOMPARE(headers.value("Subject").toString(), expectedSubjects[i]);
            QCOMPARE(message.value("body").toString(),
                     QStringLiteral("Dear %1,\r\nthis went to %2.\r\n").arg(greetings[i], addresses[i]));
            // The name comes from the saved options, the address from the window's own field.
            QCOMPARE(message.value("from").toArray(), (QJsonArray{QJsonArray{QString::fromUtf8("Zoë Lee"), "ann@example.org"}}));
            QCOMPARE(headers.value("Organization").toString(), QStringLiteral("Saint Cecilia Choir"));
            QCOMPARE(headers.value("Reply-To").toString(), QStringLiteral("office@example.org"));
            // Compared as true or false, so the row with nothing set also proves that the header
            // is absent.
            QCOMPARE(headers.contains("List-Unsubscribe"), !listUnsubscribe.isEmpty());
            QCOMPARE(headers.contains("List-Unsubscribe-Post"), oneClick);
            if (oneClick)
                QCOMPARE(headers.value("List-Unsubscribe-Post").toString(), QStringLiteral("List-Unsubscribe=One-Click"));
        }
        // The link holds the recipient's address, so the expected value fits the first recipient
        // alone.
        if (!listUnsubscribe.isEmpty())
            QCOMPARE(byRecipient.value("first@example.org").value("headers").toObject().value("List-Unsubscribe").toString(),
                     listUnsubscribe);
    }

    void sendTestReachesTheSenderAlone()
    {
        AioSmtpd server;
        QVERIFY(server.start({}));
        Program program(server.port());
        program.field("txtSubject")->setText("News for {First Name}");
        // Row 2, counting from 1: the second recipient, whose data the test message should carry.
        program.window->recipientList()->select(2);
        QString shown;
        // The handler works while the preview is open: it moves to the selected row, sends the
        // test, waits for the box that confirms it and closes the dialog. Other modal windows are
        // left alone.
        ModalDriver driver([&](QWidget* modal) {
            auto* preview = qobject_cast<PreviewDialog*>(modal);
            if (!preview)
                return;
            // The preview opens at the first recipient; the selected row is one click away.
            preview->cmdSelectedRow->click();
            shown = preview->txtMessage->toPlainText();
            preview->cmdSendTest->click();
            // The observer in Program fills boxes. Waiting here keeps the preview open until the
            // test message has been reported.
            QVERIFY(QTest::qWaitFor([&] { return !program.boxes.isEmpty(); }, 20000));
            preview->reject();
        });
        program.window->findChild<QPushButton*>("cmdPreview")->click();
        QCOMPARE(driver.shown(), 1);
        QVERIFY2(shown.contains("To: second Member <second@example.org>\n") && shown.contains("Subject: News for second\n"), qPrintable(shown));
        QCOMPARE(program.boxes, QStringList{"The test message for second@example.org (second Member) was sent to ann@example.org."});
        QTRY_COMPARE(server.messages().size(), 1);
        // First the one message must come, then nothing more may follow it within the pause.
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 1);
        const QByteArray received = server.messages().constFirst();
        // Both ends of the envelope are the sender, although the content is merged for the second
        // recipient.
        QVERIFY(received.startsWith("X-Envelope-From: ann@example.org\nX-Envelope-To: ann@example.org\n"));
        QCOMPARE(received.count("X-Envelope-To:"), 1);
        // The To field names the sender too. The server's envelope lines end in LF and the
        // message's own in CR LF, hence the different endings in these checks.
        QVERIFY(received.contains("\nTo: ann@example.org\r\n"));
        QVERIFY(received.contains("\r\nSubject: News for second\r\n"));
        QVERIFY(program.log().isEmpty()); // the batch's log is untouched
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_SendingEndToEnd)
#include "tst_sending_e2e.moc"
