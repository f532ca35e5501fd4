// The copies a batch leaves in the Sent folder, through the window, with a
// private smtp-sink taking the batch and a private Dovecot as the mailbox:
// one copy of the mailing by default, each recipient's message as it went
// out when chosen, a large batch's question, and a mailbox that cannot be
// reached holding the batch up in nothing.
#include "core/settings/SettingsStore.h"
#include "gui/app/frmMain.h"
#include "gui/common/MessageBox.h"
#include "servers/Dovecot.h"
#include "servers/SmtpSink.h"
#include "TestCertificate.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

const QString SentFolder = QStringLiteral(".Sent Messages/cur/");

// A message as Python's standard parser (email, policy.default) reads it:
// the fields of parse_message.py.
QJsonObject parsed(const QByteArray& message)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("copy.eml"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The maildir keeps LF line ends; the wire had CR LF.
    file.write(QByteArray(message).replace("\r\n", "\n").replace("\n", "\r\n"));
    file.close();
    QProcess parser;
    parser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    parser.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VARDELO_TEST_SERVERS "/parse_message.py"), file.fileName()});
    parser.waitForFinished(20000);
    return QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
}

QString messageIdOf(const QByteArray& message)
{
    for (const QByteArray& line : message.left(message.indexOf("\n\n")).split('\n')) {
        if (line.toLower().startsWith("message-id:"))
            return QString::fromLatin1(line.mid(11).trimmed());
    }
    return {};
}

} // namespace

class tst_SentCopies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!SmtpSink::available() || !Dovecot::available())
            QSKIP("needs root, smtp-sink and Dovecot");
        QVERIFY(m_cert.create(m_dir.path()));
        QVERIFY2(m_dovecot.start(m_cert.certificateFile, m_cert.keyFile), m_dovecot.log().constData());
        // The folder the server marks as Sent exists, as a provider's does.
        QVERIFY(m_dovecot.deliverTo(QStringLiteral("Sent Messages"), "Subject: earlier\r\n\r\nearlier\r\n"));
    }

    void init()
    {
        TestEnvironment::clearSettings();
        TestEnvironment::forgetBatches();
    }

    void cleanup()
    {
        MessageBox::setObserver({});
        MessageBox::setAnswerer({});
        MessageBox::setChooser({});
    }

    void copiesOfABatch_data()
    {
        QTest::addColumn<int>("recipients");
        QTest::addColumn<bool>("copyEach"); // the mailbox settings' choice
        QTest::addColumn<int>("choice");    // the button chosen when asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("copies");
        QTest::newRow("one copy, the default") << 3 << false << -1 << false << 1;
        QTest::newRow("a copy each") << 3 << true << -1 << false << 3;
        QTest::newRow("large: One Copy Only") << 101 << true << 0 << true << 1;
        QTest::newRow("large: A Copy Each") << 101 << true << 1 << true << 101;
    }

    void copiesOfABatch()
    {
        QFETCH(int, recipients);
        QFETCH(bool, copyEach);
        QFETCH(int, choice);
        QFETCH(bool, asked);
        QFETCH(int, copies);
        SmtpSink sink;
        QVERIFY(sink.start());
        QVERIFY(SettingsStore::saveOptions(options(sink.port(), m_dovecot.imapPort(), copyEach)));
        QList<MessageBox::Shown> choices;
        MessageBox::setObserver([](const MessageBox::Shown&) {});
        MessageBox::setAnswerer([](const MessageBox::Shown&) { return true; }); // the large batch goes
        MessageBox::setChooser([&choices, choice](const MessageBox::Shown& box) {
            choices << box;
            return choice;
        });
        const auto before = m_dovecot.snapshot();
        frmMain window;
        QStringList names;
        QVERIFY(send(window, recipients, names));
        QCOMPARE(sink.dumps().size(), recipients);

        // Asked once, before the batch, with one copy the default.
        QCOMPARE(choices.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(choices.constFirst().text.section('\n', 0, 0),
                     QStringLiteral("Put a copy of each of the %1 messages in the Sent folder?").arg(recipients));
            QCOMPARE(choices.constFirst().buttons, (QStringList{"&One Copy Only", "A Copy &Each", "Cancel"}));
            QCOMPARE(choices.constFirst().defaultButton, 0);
        }

        const QString done = copies == 1 ? QStringLiteral("A copy of the mailing was put in the mailbox folder \"Sent Messages\".")
                                         : QStringLiteral("A copy of each of the %1 messages was put in the mailbox folder "
                                                          "\"Sent Messages\".").arg(copies);
        QVERIFY2(QTest::qWaitFor([&] { return log(window).contains(done); }, 30000), qPrintable(log(window).join('\n')));
        QList<QByteArray> added;
        const auto after = m_dovecot.snapshot();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (it.key().startsWith(SentFolder) && !before.contains(it.key())) {
                added << it.value();
                // Marked read: the file's flags end in S.
                QVERIFY2(it.key().section(QLatin1String(":2,"), 1).contains(QLatin1Char('S')), qPrintable(it.key()));
            }
        }
        QCOMPARE(added.size(), copies);
        if (copies == 1) {
            QVERIFY(added.constFirst().startsWith("X-Vardelo-Copy: the mailing as sent to " + QByteArray::number(recipients)
                                                  + " recipients"));
            return;
        }
        // Each recipient's message as it went out: its To, its merged
        // text, the very Message-ID the server took.
        QSet<QString> sentIds;
        for (const QByteArray& dump : sink.dumps())
            sentIds << messageIdOf(SmtpSink::message(dump));
        QSet<QString> copyIds;
        QStringList to;
        for (const QByteArray& copy : added) {
            QVERIFY(!copy.startsWith("X-Vardelo-Copy"));
            copyIds << messageIdOf(copy);
            const QJsonObject m = parsed(copy);
            QVERIFY2(m["defects"].toArray().isEmpty(), qPrintable(QJsonDocument(m).toJson()));
            const QJsonArray mailbox = m["to"].toArray().at(0).toArray();
            const QString name = mailbox.at(0).toString();
            const QString address = mailbox.at(1).toString();
            QCOMPARE(address, name.section(' ', 0, 0).toLower() + "@example.org");
            QCOMPARE(m["headers"].toObject()["Subject"].toString(), "Spring meeting for " + name.section(' ', 0, 0));
            QVERIFY2(m["body"].toString().remove('\r').startsWith("Dear " + name.section(' ', 0, 0) + ",\nsee you in May."),
                     qPrintable(m["body"].toString()));
            to << name;
        }
        to.sort();
        names.sort();
        QCOMPARE(to, names);
        QCOMPARE(copyIds, sentIds);
    }

    // The copies go after the batch, on their own: a mailbox that cannot be
    // reached delays nothing, and the log says they are tried again.
    void unreachableMailboxDelaysNothing()
    {
        SmtpSink sink;
        QVERIFY(sink.start());
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close(); // nothing answers there
        QVERIFY(SettingsStore::saveOptions(options(sink.port(), port, true)));
        MessageBox::setObserver([](const MessageBox::Shown&) {});
        frmMain window;
        QStringList names;
        QElapsedTimer batch;
        batch.start();
        QVERIFY(send(window, 3, names));
        QCOMPARE(sink.dumps().size(), 3);
        QVERIFY2(batch.elapsed() < 15000, qPrintable(QString::number(batch.elapsed())));
        const QString retried = QStringLiteral("No copy of the 3 messages is in the Sent folder yet: ");
        QVERIFY2(QTest::qWaitFor([&] { return !log(window).filter(retried).isEmpty(); }, 30000), qPrintable(log(window).join('\n')));
        const QStringList lines = log(window);
        const QString line = lines.filter(retried).constFirst();
        QVERIFY2(line.endsWith("They are tried again in 1 min."), qPrintable(line));
        // Said after the batch's own end.
        QVERIFY(lines.indexOf(line) > lines.indexOf("Done!"));
    }

private:
    SettingsStore::Options options(quint16 smtpPort, quint16 mailboxPort, bool copyEach) const
    {
        SettingsStore::Options options;
        options.email = Dovecot::user();
        options.server = QStringLiteral("127.0.0.1");
        options.port = QString::number(smtpPort);
        options.mailboxServer = QStringLiteral("127.0.0.1");
        options.mailboxPort = QString::number(mailboxPort);
        options.mailboxSecurity = QStringLiteral("STARTTLS");
        options.mailboxUser = Dovecot::user();
        options.mailboxCopyEach = copyEach ? QStringLiteral("Yes") : QStringLiteral("No");
        return options;
    }

    // Sends the mailing to this many recipients and waits for the batch's end.
    bool send(frmMain& window, int recipients, QStringList& names)
    {
        TestEnvironment::skipSenderCheck();
        window.setProcessEnder([] {});
        window.setMailboxAccess({[](const MailboxSettings&) { return Dovecot::password(); },
                                 [](const MailboxSettings&, const QString&) { return QString(); }},
                                {m_cert.certificate});
        window.show();
        window.findChild<QLineEdit*>("txtSubject")->setText("Spring meeting for {First Name}");
        window.findChild<QTextEdit*>("rtxtBody")->setPlainText("Dear {First Name},\nsee you in May.");
        for (int i = 0; i < recipients; ++i) {
            const QString first = QStringLiteral("Member%1").arg(i);
            window.AddToRecipientList(first.toLower() + "@example.org", first, QStringLiteral("Lee"));
            names << first + " Lee";
        }
        window.findChild<QPushButton*>("cmdSend")->click();
        return QTest::qWaitFor([&] { return window.findChild<QPushButton*>("cmdSend")->isEnabled(); }, 60000);
    }

    static QStringList log(const frmMain& window)
    {
        QStringList lines;
        for (int i = 0; i < window.statusLog()->count(); ++i)
            lines << window.statusLog()->line(i);
        return lines;
    }

    QTemporaryDir m_dir;
    TestCertificate m_cert;
    Dovecot m_dovecot;
};

QTEST_MAIN(tst_SentCopies)
#include "tst_sentcopies.moc"
