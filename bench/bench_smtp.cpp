// Sends N messages through the engine to Postfix's smtp-sink on loopback,
// next to Postfix's own load generator smtp-source on the same sink, then
// through a relay that delays each direction to count round trips.
#include "smtp/SmtpSession.h"
#include "smtp/SmtpTransfer.h"
#include "servers/SmtpSink.h"
#include "DelayingRelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

HeaderList headersFor(int i)
{
    HeaderList headers;
    headers.AddHeader("To", QStringLiteral("member%1@example.org").arg(i));
    headers.AddHeader("CC", "");
    headers.AddHeader("From", "ann@example.org");
    headers.AddHeader("Subject", "Choir practice");
    headers.AddHeader("Message-Id", QStringLiteral("<Vardelo.16.12.2026.%1.ann@example.org>").arg(i));
    headers.AddHeader("Content-Type", "TEXT/PLAIN; charset=US-ASCII");
    headers.AddHeader("Content-Length", " 74");
    return headers;
}

// Sends count messages one after the other; returns the seconds taken, or -1.
double sendThroughEngine(quint16 port, int count, int* connections = nullptr)
{
    SmtpTransfer transfer;
    transfer.SetServerHost(QStringLiteral("127.0.0.1"));
    transfer.SetServerPort(port);
    const QString body = QStringLiteral("La de da de da 1.\nLa de da de da 2.\nLa de da de da 3.\nLa de da de da 4.\n");
    int sent = 0;
    bool failed = false;
    QEventLoop loop;
    QObject::connect(&transfer, &MailTransfer::InputProgress, &loop, [&](TransferInput* input) {
        if (input->InputState() == TransferInput::Failed) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(input->ErrorText()));
            failed = true;
        }
    });
    QObject::connect(&transfer, &MailTransfer::TransferState, &loop, [&](std::int16_t) {
        if (failed || ++sent == count) {
            loop.quit();
            return;
        }
        transfer.TransmitMessage(headersFor(sent), body);
    });
    QElapsedTimer timer;
    timer.start();
    transfer.TransmitMessage(headersFor(0), body);
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    if (connections)
        *connections = transfer.session().connectionsOpened();
    return failed || sent != count ? -1 : timer.nsecsElapsed() / 1e9;
}

double sendThroughSmtpSource(quint16 port, int count)
{
    QProcess source;
    QElapsedTimer timer;
    timer.start();
    source.start(QStringLiteral("/usr/sbin/smtp-source"),
                 {"-d", "-m", QString::number(count), "-f", "ann@example.org", "-t", "member@example.org",
                  "-S", "Choir practice", QStringLiteral("127.0.0.1:%1").arg(port)});
    if (!source.waitForFinished(600000) || source.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    const int relayed = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    const int delayMs = 5;

    SmtpSink sink;
    if (!sink.start({}, false)) {
        std::fprintf(stderr, "smtp-sink did not start\n");
        return 1;
    }
    sendThroughEngine(sink.port(), 50); // warm-up
    int connections = 0;
    const double engine = sendThroughEngine(sink.port(), count, &connections);
    const double source = sendThroughSmtpSource(sink.port(), count);
    if (engine <= 0 || source <= 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("messages:                %d, one connection (engine opened %d)\n", count, connections);
    std::printf("engine:                  %.0f messages/s (%.3f s)\n", count / engine, engine);
    std::printf("smtp-source -d:          %.0f messages/s (%.3f s)\n", count / source, source);
    std::printf("ratio engine/smtp-source: %.2f (target >= 1.0)\n", source / engine);

    DelayingRelay relay(sink.port(), delayMs);
    const double slow = sendThroughEngine(relay.port(), relayed);
    if (slow <= 0)
        return 1;
    std::printf("through a relay delaying %d ms each way:\n", delayMs);
    std::printf("  engine:                %.1f messages/s\n", relayed / slow);
    std::printf("  round trips/message:   %.2f counted, %.2f from the time (target <= 2.1)\n",
                double(relay.roundTrips()) / relayed, slow / relayed / (2.0 * delayMs / 1000.0));
    return 0;
}
