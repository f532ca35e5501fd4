// The engine with the batch, against Postfix's smtp-sink on loopback, next
// to Postfix's own load generator smtp-source on the same sink; the whole
// program (the real window, offscreen, with its delivery journal) the same
// way; then round trips per message counted at a relay that delays each
// direction: to smtp-sink (PIPELINING) and to a private Postfix smtpd
// (PIPELINING and CHUNKING; needs root, as Postfix does). Ends with the
// three figures that have targets, side by side.
#include "core/batch/BatchSender.h"
#include "core/settings/SettingsStore.h"
#include "smtp/SmtpSession.h"
#include "smtp/SmtpTransfer.h"
#include "servers/PostfixSmtpd.h"
#include "servers/SmtpSink.h"
#include "DelayingRelay.h"
#include "PlainMessage.h"
#include "WholeProgramRounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

struct Outcome
{
    double seconds = -1;
    int connections = 0;
    bool chunking = false;
};

// A batch of count recipients through the engine, as the program sends it
// (the next message handed over while one is under way).
Outcome sendBatch(quint16 port, int count)
{
    SmtpTransfer transfer;
    RecipientListModel list;
    for (int i = 0; i < count; ++i)
        list.append(Recipient{QStringLiteral("member%1@example.org").arg(i), QStringLiteral("First"), QStringLiteral("Last")});
    const QString body = QStringLiteral("La de da de da 1.\nLa de da de da 2.\nLa de da de da 3.\nLa de da de da 4.\n");
    QEventLoop loop;
    bool failed = false;
    BatchSender batch(&transfer, &list,
                      BatchSender::Window{[] { return QStringLiteral("127.0.0.1"); },
                                          [&](const QString& line) {
                                              if (line.startsWith(QLatin1String("Error")) || line.startsWith(QLatin1String("Reason"))) {
                                                  std::fprintf(stderr, "%s\n", qPrintable(line));
                                                  failed = true;
                                              }
                                          },
                                          [&](bool sending) {
                                              if (!sending)
                                                  loop.quit();
                                          }});
    QElapsedTimer timer;
    timer.start();
    batch.Start({QStringLiteral("127.0.0.1"), port, QStringLiteral("ann@example.org"), {}, {},
                 plainMessages(QStringLiteral("ann@example.org"), QStringLiteral("Choir practice"), body)});
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    Outcome out;
    out.connections = transfer.session().connectionsOpened();
    out.chunking = transfer.session().usesChunking();
    if (!failed && batch.progress().sent() == count)
        out.seconds = timer.nsecsElapsed() / 1e9;
    return out;
}

// Round trips per message of a batch through a relay that holds each
// direction for delayMs; -1 when the batch failed.
double roundTrips(const char* name, quint16 port, int count, int delayMs, double target)
{
    DelayingRelay relay(port, delayMs);
    const Outcome slow = sendBatch(relay.port(), count);
    if (slow.seconds <= 0)
        return -1;
    const double counted = double(relay.roundTrips()) / count;
    std::printf("%s, %d messages through a relay delaying %d ms each way%s:\n", name, count, delayMs,
                slow.chunking ? " (BDAT)" : "");
    std::printf("  round trips/message:   %.2f counted, %.2f from the time (target <= %.2f)\n", counted,
                slow.seconds / count / (2.0 * delayMs / 1000.0), target);
    std::printf("  messages/s:            %.1f\n", count / slow.seconds);
    return counted;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    WholeProgramRounds::setUp(dir);
    QApplication app(argc, argv);
    // The batch is timed, not the question a new sender gets first.
    SettingsStore::setOffersSenderCheck(false);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 5000;
    const int relayed = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    const int delayMs = 5;

    SmtpSink sink;
    if (!WholeProgramRounds::startSink(sink))
        return 1;
    sendBatch(sink.port(), 50); // warm-up
    const Outcome engine = sendBatch(sink.port(), count);
    const double source = WholeProgramRounds::smtpSourceSeconds(sink.port(), count);
    if (engine.seconds <= 0 || source <= 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("messages:                %d, one connection (engine opened %d)\n", count, engine.connections);
    std::printf("engine and batch:        %.0f messages/s (%.3f s)\n", count / engine.seconds, engine.seconds);
    std::printf("smtp-source -d:          %.0f messages/s (%.3f s)\n", count / source, source);
    std::printf("ratio engine/smtp-source: %.2f\n", source / engine.seconds);

    // The whole program, as a user runs it.
    WholeProgramRounds whole;
    {
        frmMain window;
        window.setProcessEnder([] {});
        window.show();
        WholeProgramRounds::prepare(window, dir.filePath(QStringLiteral("list.txt")), sink.port(), count);
        std::printf("whole program, %d recipients, five rounds next to smtp-source:\n", count);
        whole.run(window, sink, count, 5);
        whole.print();
    }
    if (!whole.done()) {
        std::fprintf(stderr, "a batch of the window did not end with \"Done!\"\n");
        return 1;
    }

    const double pipelining = roundTrips("smtp-sink (PIPELINING)", sink.port(), relayed, delayMs, 1.05);
    if (pipelining < 0)
        return 1;
    double chunking = -1;
    if (PostfixSmtpd::available()) {
        PostfixSmtpd postfix;
        if (!postfix.start()) {
            std::fprintf(stderr, "the private Postfix did not start\n");
            return 1;
        }
        chunking = roundTrips("Postfix smtpd (PIPELINING, CHUNKING)", postfix.port(), relayed, delayMs, 0.55);
        if (chunking < 0)
            return 1;
    } else {
        std::printf("Postfix smtpd (PIPELINING, CHUNKING): not measured, it needs root and the postfix package\n");
    }

    std::printf("\nthis run, against the targets:\n");
    std::printf("  round trips a message, PIPELINING (smtp-sink):     %.2f (target <= 1.05)\n", pipelining);
    if (chunking >= 0)
        std::printf("  round trips a message, CHUNKING (Postfix smtpd):   %.2f (target <= 0.55)\n", chunking);
    else
        std::printf("  round trips a message, CHUNKING (Postfix smtpd):   not measured\n");
    std::printf("  whole program / smtp-source, %d recipients:      %.2f (target >= 1.5)\n", count, whole.ratio());
    return 0;
}
