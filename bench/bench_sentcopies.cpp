// What a copy of each message in the Sent folder costs. During the batch:
// each message built once more and written to the spool (CopySpool), beside
// the build the transfer makes anyway, and the memory that stays while
// 100,000 are kept. After it: copies put in a private Dovecot per second,
// one connection for them all.
//   bench_sentcopies [messages to spool] [messages to put in the mailbox]
#include "MemoryProbe.h"
#include "core/mailbox/CopySpool.h"
#include "core/mailbox/SentCopy.h"
#include "servers/Dovecot.h"
#include "smtp/SmtpMessageBuilder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace {

HeaderList headersFor(int i)
{
    HeaderList headers;
    headers.AddHeader(QStringLiteral("To"), QStringLiteral("Member %1 <member%1@example.org>").arg(i));
    headers.AddHeader(QStringLiteral("From"), QStringLiteral("Club <club@example.org>"));
    headers.AddHeader(QStringLiteral("Subject"), QStringLiteral("Spring meeting for Member %1").arg(i));
    headers.AddHeader(QStringLiteral("Message-Id"), QStringLiteral("<%1.bench@example.org>").arg(i));
    headers.AddHeader(QStringLiteral("Content-Type"), QStringLiteral("text/plain; charset=utf-8"));
    return headers;
}

} // namespace

int main(int argc, char** argv)
{
    // The wait for the mailbox at the end runs an event loop, which needs this object.
    QCoreApplication app(argc, argv);
    const int spooled = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int appended = argc > 2 ? QByteArray(argv[2]).toInt() : 2000;
    // Forty lines come to about 3.4 KB of plain text, and the HTML part repeats them.
    QString body;
    for (int line = 0; line < 40; ++line)
        body += QStringLiteral("Dear member, this is line %1 of the news of the club, with the dates of the meetings.\n").arg(line);
    // replace() changes the string it is called on, so it works on a copy; the plain body keeps
    // its line breaks.
    const QString html = QStringLiteral("<html><body>") + QString(body).replace('\n', QStringLiteral("<br>")) + QStringLiteral("</body></html>");
    // One time for all the messages keeps reading the clock out of the figures.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    // The build the transfer makes for every message.
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    // Making the headers is timed too, here and in the spool loop alike, so the difference between
    // the two figures is what the spool adds.
    for (int i = 0; i < spooled; ++i)
        bytes += SmtpMessageBuilder::build(headersFor(i), body, now, html, {})->dataFor(true, SmtpMessage::Framing::Chunk).size();
    // Nanoseconds to microseconds, then shared out: 10 s over 100,000 messages is 100 us each.
    const double buildUs = timer.nsecsElapsed() / 1000.0 / spooled;

    // The same once more, written to the spool, as the window does with a copy each.
    MemoryProbe::resetPeak();
    // Taken before the spool is made, so whatever the spool holds in memory counts as its cost.
    const double startMiB = MemoryProbe::residentMiB();
    auto spool = std::make_shared<CopySpool>();
    qint64 kept = 0;
    timer.restart();
    for (int i = 0; i < spooled; ++i) {
        // wire is let go at the end of each round, so only what the spool itself holds on to can
        // pile up.
        const QByteArray wire = SmtpMessageBuilder::build(headersFor(i), body, now, html, {})->dataFor(true, SmtpMessage::Framing::Chunk);
        if (!spool->add(QStringLiteral("member%1@example.org").arg(i), wire)) {
            std::printf("the spool failed: %s\n", qPrintable(spool->failure()));
            return 1;
        }
        // The sum of the bytes handed over serves twice: as the spool file's size in the report,
        // and as the total the reading back has to reach.
        kept += wire.size();
    }
    const double spoolUs = timer.nsecsElapsed() / 1000.0 / spooled;
    // Accepting every recipient keeps all the copies, which the comparison with kept relies on. It
    // comes after the time was taken, so it isn't part of spoolUs.
    spool->keepOnly([](const QString&) { return true; });
    std::printf("%d messages of %.1f KB: the transfer's build %.1f us a message; build + spool for the copy %.1f us a message\n",
                spooled, bytes / 1024.0 / spooled, buildUs, spoolUs);
    std::printf("memory while they are kept: %.1f MiB resident above the start (peak %.1f MiB above), spool file %.0f MiB on disk\n",
                MemoryProbe::residentMiB() - startMiB, MemoryProbe::peakMiB() - startMiB, kept / 1048576.0);
    timer.restart();
    qint64 read = 0;
    // A copy that can't be read adds nothing, so the total falls below kept and the line says
    // SHORT. Sizes are compared, not contents.
    for (int i = 0; i < spool->count(); ++i)
        read += spool->read(i).value_or(QByteArray()).size();
    std::printf("read back one at a time: %.1f us a message (%s)\n", timer.nsecsElapsed() / 1000.0 / spooled,
                read == kept ? "every byte" : "SHORT");

    // Being unable to run the mailbox part is no failure, hence exit code 0. A second argument of
    // 0 asks for the spool figures alone.
    if (!Dovecot::available() || appended <= 0) {
        std::printf("mailbox: skipped (needs root and Dovecot)\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString certificate = dir.filePath("cert.pem");
    const QString key = dir.filePath("key.pem");
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    // The certificate is self-signed, so the same file serves as the authority the client checks
    // against further down, and its name is the address connected to. -nodes leaves the key
    // without a passphrase, so nothing has to prompt for one.
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                              "/CN=127.0.0.1", "-keyout", key, "-out", certificate});
    // waitForFinished also returns false when openssl couldn't be started at all.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return 1;
    Dovecot dovecot;
    if (!dovecot.start(certificate, key) || !dovecot.deliverTo(QStringLiteral("Sent Messages"), "Subject: earlier\r\n\r\nx\r\n")) {
        std::printf("mailbox: Dovecot did not start\n");
        return 1;
    }
    // These messages are built and spooled before the timer restarts, so the rate covers only
    // putting them in the mailbox.
    auto few = std::make_shared<CopySpool>();
    for (int i = 0; i < appended; ++i)
        few->add(QString::number(i), SmtpMessageBuilder::build(headersFor(i), body, now, html, {})->dataFor(true, SmtpMessage::Framing::Chunk));
    few->keepOnly([](const QString&) { return true; });
    MailboxSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(dovecot.imapPort());
    settings.security = SmtpSecurity::Mode::StartTls;
    settings.user = Dovecot::user();
    MailboxCheck::Credentials credentials;
    credentials.password = Dovecot::password();
    credentials.authorities = QSslCertificate::fromPath(certificate);
    SentCopy copies;
    // Both spies are connected before putEach, so no signal sent from its start on is missed.
    QSignalSpy idle(&copies, &SentCopy::idle);
    QSignalSpy lines(&copies, &SentCopy::reported);
    timer.restart();
    copies.putEach(settings, credentials, few);
    // Runs the event loop until idle arrives, for at most ten minutes; the connection does its
    // work in that loop.
    idle.wait(600000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The last reported line tells how the copying ended; the text is the signal's first argument.
    std::printf("mailbox (Dovecot on loopback, STARTTLS): %d copies in %.2f s, %.0f a second: %s\n", appended, seconds,
                appended / seconds, lines.isEmpty() ? "no line" : qPrintable(lines.constLast().constFirst().toString()));
    return 0;
}
