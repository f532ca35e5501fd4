// The real window and the real engine against real SMTP servers.
#include "app/frmMain.h"
#include "common/MessageBox.h"
#include "servers/AioSmtpd.h"
#include "servers/SmtpSink.h"
#include "TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The main window filled in as a user would do it, with three recipients and a server on the given
// local port. Message boxes are caught by the observer and kept in boxes.
struct Program
{
    explicit Program(quint16 port)
        : window(std::make_unique<frmMain>())
    {
        window->setProcessEnder([] {});
        MessageBox::setObserver([this](const MessageBox::Shown& box) { boxes << box.text; });
        window->show();
        field("txtEmail")->setText("ann@example.org");
        field("txtSMTPServer")->setText("127.0.0.1");
        field("txtSMTPPort")->setText(QString::number(port));
        field("txtSubject")->setText("Choir practice");
        // The line with a single dot is there on purpose: SMTP ends a message with such a line, so
        // it arrives whole only if the client escapes it.
        window->findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear all,\n.\nPractice is on Thursday.");
        for (const char* who : {"first", "second", "third"})
            window->AddToRecipientList(QStringLiteral("%1@example.org").arg(who), QString::fromLatin1(who), "Member");
    }
    // The observer holds this object's address and would outlive it, so it is removed before the
    // members go.
    ~Program() { MessageBox::setObserver({}); }

    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QStringList log() const
    {
        QStringList lines;
        for (int i = 0; i < window->statusLog()->count(); ++i)
            lines << window->statusLog()->line(i);
        return lines;
    }
    // Takes the send button being enabled again as the end of the batch. It returns false if that
    // has not happened after 30 seconds.
    bool sendAndWait()
    {
        window->findChild<QPushButton*>("cmdSend")->click();
        return QTest::qWaitFor([this] { return window->findChild<QPushButton*>("cmdSend")->isEnabled(); }, 30000);
    }

    std::unique_ptr<frmMain> window;
    QStringList boxes;
};

// Lists the header names in order, up to the first empty line. Lines that begin with a space or
// tab continue the header before them and are passed over. Expects LF line ends, as in the
// servers' dumps.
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

class tst_SendingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so settings saved by one cannot reach the next.
    void init() { TestEnvironment::clearSettings(); }

    void threeRecipientsThreeMessages()
    {
        SmtpSink sink;
        QVERIFY(sink.start());
        Program program(sink.port());
        QVERIFY(program.sendAndWait());
        QVERIFY(program.boxes.isEmpty());
        const QStringList log = program.log();
        QCOMPARE(log.constLast(), QStringLiteral("Done!"));
        // One connection serves the batch: it is logged once, first.
        QCOMPARE(log.filter("Connecting to").size(), 1);
        QVERIFY(log.constFirst().startsWith("Connecting to 127.0.0.1"));
        // One line for connecting, two for each of the three recipients and the closing "Done!"
        // make 8.
        QCOMPARE(log.size(), 1 + 3 * 2 + 1);
        for (const char* who : {"first", "second", "third"})
            QVERIFY(log.contains(QStringLiteral("Sent to %1@example.org (%1 Member)").arg(who)));

        // The sink may still be writing when the window has finished, so the count is tried again
        // until it fits.
        QTRY_COMPARE(sink.dumps().size(), 3);
        QStringList recipients;
        for (const QByteArray& dump : sink.dumps()) {
            QCOMPARE(dump.count("X-Rcpt-Args:"), 1);
            // The searched text "X-Rcpt-Args: " is 13 characters long; what follows it up to the
            // line end is the address.
            recipients << QString::fromLatin1(dump.mid(dump.indexOf("X-Rcpt-Args: ") + 13).split('\n').first());
            const QByteArray message = SmtpSink::message(dump);
            // An empty CC is left out.
            QCOMPARE(headerNames(message), (QStringList{"To", "From", "Subject", "Message-Id", "Content-Type",
                                                        "Content-Length", "Date", "MIME-Version"}));
            QVERIFY(message.contains("\nFrom: ann@example.org\n"));
            // The octets of the body as they travelled, CR LF line ends included.
            const QByteArray body = message.mid(message.indexOf("\n\n") + 2).chopped(1); // the dump adds a line end
            // The dump has LF line ends, so they are turned back into CR LF before counting. This
            // body is 9 + 1 + 24 characters and three line ends: 37 bytes with LF, 40 as sent.
            QVERIFY(message.contains("\nContent-Length:  " + QByteArray::number(QByteArray(body).replace("\n", "\r\n").size()) + "\n"));
            QVERIFY(message.endsWith("\n\nDear all,\n.\nPractice is on Thursday.\n\n"));
        }
        // Sorted because the order of the dumps is not relied on.
        recipients.sort();
        QCOMPARE(recipients, (QStringList{"<first@example.org>", "<second@example.org>", "<third@example.org>"}));
    }

    void refusedSecondRecipientEndsTheBatch()
    {
        AioSmtpd server;
        QVERIFY(server.start({"--refuse", "second@example.org"}));
        Program program(server.port());
        QVERIFY(program.sendAndWait());
        const QStringList log = program.log();
        QCOMPARE(log.at(log.size() - 2), QStringLiteral("Error occurred while sending to second@example.org (second Member)"));
        QVERIFY2(log.constLast().startsWith("Reason: "), qPrintable(log.constLast()));
        QVERIFY2(log.constLast().contains("refused the recipient <second@example.org>: 550 5.1.1"),
                 qPrintable(log.constLast()));
        // Gives a message wrongly sent to the third recipient time to arrive before the count.
        QTest::qWait(200);
        QCOMPARE(server.messages().size(), 1);
        QVERIFY(server.messages().constFirst().contains("X-Envelope-To: first@example.org"));
        QVERIFY(!program.log().join('\n').contains("third@example.org"));
    }
};

// Unlike the other tests this one shows a window, so it needs the main function with a full
// application object.
QTEST_MAIN(tst_SendingEndToEnd)
#include "tst_sending_e2e.moc"
