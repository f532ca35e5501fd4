// Whether Check Mailbox keeps the window answering when the mailbox holds
// mail built to be slow to read: a scripted mailbox on loopback serves
// each hostile shape, the real window runs the check (MailboxDialog,
// MailboxCheck, ImapSession, the returned-mail reader) and shows the
// review. Printed for each shape: the window's longest stall, the time,
// the peak memory above the start, and what was found; the same for two
// servers that send without end; then how long Cancel takes in the middle
// of a check.
// Each shape is read twice: as the program reads (the first 256 KB of each
// message) and whole (8 MB a message allowed), so the reader gets all of it.
//   bench_returnedmail [messages per shape] [only the shapes whose name holds this]
#include "EventWait.h"
#include "MemoryProbe.h"
#include "StallProbe.h"
#include "core/mailbox/MailboxCheck.h"
#include "core/recipients/DoNotMailList.h"
#include "core/journal/DeliveryJournal.h"
#include "gui/mailbox/MailboxDialog.h"
#include "servers/ScriptedImap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QByteArray Bounce = "From: MAILER-DAEMON@x.example\r\nTo: me@example.org\r\nSubject: failure notice\r\n"
                          "Date: Thu, 17 Dec 2026 13:00:00 +0100\r\nMIME-Version: 1.0\r\n";

QByteArray longAddressRun(qsizetype size)
{
    QByteArray out = Bounce + "\r\n> Message-ID: <";
    out.reserve(size + 64);
    while (out.size() < size)
        out += "a@";
    return out + "\r\n";
}

QByteArray deepMultiparts(qsizetype size)
{
    QByteArray head = Bounce;
    QByteArray tail;
    for (int i = 0; head.size() + tail.size() < size - 200; ++i) {
        const QByteArray b = "b" + QByteArray::number(i);
        head += "Content-Type: multipart/mixed; boundary=" + b + "\r\n\r\n--" + b + "\r\n";
        tail.prepend("\r\n--" + b + "--\r\n");
    }
    return head + "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n\r\nFinal-Recipient: rfc822; "
                  "deep@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n" + tail;
}

QByteArray manyParts(int parts)
{
    QByteArray out = Bounce + "Content-Type: multipart/mixed; boundary=b\r\n\r\n";
    out.reserve(parts * 8 + 512);
    for (int i = 0; i < parts; ++i)
        out += "--b\r\n\r\n";
    return out + "--b\r\nContent-Type: text/plain\r\n\r\n(#5.1.1)\r\nMessage-ID: <x@example.org>\r\n--b--\r\n";
}

// An unsubscribe request sent to very many, with a subject that a pattern
// of several open fields would try every way of splitting.
QByteArray manyAddresses(int addresses)
{
    QByteArray to = "To: ";
    to.reserve(addresses * 10 + 64);
    for (int i = 0; i < addresses; ++i)
        to += "a" + QByteArray::number(i % 1000) + "@b.c,";
    to += "leave@vardelo-test.invalid\r\n";
    return "From: Ann <ann@example.org>\r\n" + to + "Subject: leave" + QByteArray(200000, ' ') + "x\r\n"
        + "Date: Thu, 17 Dec 2026 13:00:00 +0100\r\n\r\nunsubscribe\r\n";
}

QByteArray manyRecipients(int recipients)
{
    QByteArray out = Bounce + "Content-Type: multipart/report; report-type=delivery-status; boundary=r\r\n\r\n--r\r\n"
                              "Content-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n";
    for (int i = 0; i < recipients; ++i)
        out += "\r\nFinal-Recipient: rfc822; r" + QByteArray::number(i) + "@example.org\r\nAction: failed\r\nStatus: 5.1.1\r\n";
    return out + "\r\n--r--\r\n";
}

// A report naming twenty recipients, its subject and the server's words
// as long as a read message allows: each row shows them.
QByteArray longTexts()
{
    const QByteArray text(100 * 1024, 'w');
    QByteArray out = "From: MAILER-DAEMON@x.example\r\nTo: me@example.org\r\nSubject: Undelivered " + text
        + "\r\nMIME-Version: 1.0\r\nContent-Type: message/delivery-status\r\n\r\nReporting-MTA: dns; x\r\n";
    for (int i = 0; i < 20; ++i)
        out += "\r\nFinal-Recipient: rfc822; r" + QByteArray::number(i) + "@example.org\r\nAction: failed\r\n"
               "Status: 5.1.1\r\nDiagnostic-Code: smtp; 550 " + text.left(6000) + "\r\n";
    return out;
}

struct Round
{
    double stallMs = 0;
    double seconds = 0;
    double peakMiB = 0;
    int rows = 0;
    QString summary;
};

// One check of a mailbox that holds `count` copies of the message, the
// server turning hostile as the script says.
Round check(const QByteArray& message, int count, qint64 bytesPerMessage, StallProbe& probe, const ImapScript& script = {})
{
    QTemporaryDir dir;
    DeliveryJournal journal(dir.filePath(QStringLiteral("journal.sqlite")));
    journal.open();
    DoNotMailList list(journal.database());
    MailboxCheck mailbox(journal, list);
    mailbox.session().setReadLimits(bytesPerMessage, 1000);
    ScriptedImap server(QList<QByteArray>(count, message), script);
    MailboxSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(server.port());
    settings.security = SmtpSecurity::Mode::None;
    Unsubscribe unsubscribe;
    unsubscribe.mail = QStringLiteral("mailto:leave@vardelo-test.invalid?subject=leave%20{a}%20{b}%20{c}%20{d}%20y");
    MailboxDialog dialog(mailbox, settings, unsubscribe, MailboxDialog::Passwords());
    dialog.show();
    settle(50);

    Round round;
    const double before = MemoryProbe::residentMiB();
    MemoryProbe::resetPeak();
    QElapsedTimer clock;
    clock.start();
    probe.begin();
    dialog.cmdCheck->click();
    if (!waitFor([&] { return dialog.cmdCheck->isEnabled(); }, 600000))
        round.summary = QStringLiteral("(did not end)");
    round.stallMs = probe.longestMs();
    round.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    round.peakMiB = MemoryProbe::peakMiB() - before;
    round.rows = dialog.lstFindings->topLevelItemCount();
    if (round.summary.isEmpty())
        round.summary = dialog.lblSummary->text().left(130);
    return round;
}

// Cancel pressed while the reader is busy with the slowest shape.
void cancelRound(const QByteArray& message, StallProbe& probe)
{
    QTemporaryDir dir;
    DeliveryJournal journal(dir.filePath(QStringLiteral("journal.sqlite")));
    journal.open();
    DoNotMailList list(journal.database());
    MailboxCheck mailbox(journal, list);
    mailbox.session().setReadLimits(8 * 1024 * 1024, 1000);
    ScriptedImap server(QList<QByteArray>(40, message));
    MailboxSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = QString::number(server.port());
    settings.security = SmtpSecurity::Mode::None;
    MailboxDialog dialog(mailbox, settings, Unsubscribe(), MailboxDialog::Passwords());
    dialog.show();
    dialog.cmdCheck->click();
    // Well into the reading: some of the messages are in.
    waitFor([&] { return server.commands().size() >= 4; }, 20000);
    settle(300);
    const bool underWay = !dialog.cmdCheck->isEnabled() && mailbox.isRunning();
    probe.begin();
    QElapsedTimer clock;
    clock.start();
    dialog.cmdClose->click();
    const double clickMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const bool idle = dialog.cmdCheck->isEnabled();
    settle(200);
    std::printf("Cancel in the middle of a check (%s under way): the click took %.1f ms, the window was %s at once; "
                "longest stall around it %.0f ms\n",
                underWay ? "it was" : "NOT", clickMs, idle ? "idle" : "NOT idle", probe.longestMs());
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    struct Shape
    {
        const char* name;
        QByteArray message;
    };
    const QList<Shape> shapes{
        {"long address run (240 KB line)", longAddressRun(240 * 1024)},
        {"deep multiparts (to 4 MB)", deepMultiparts(4 * 1024 * 1024)},
        {"200,000 parts", manyParts(200000)},
        {"700,000 addresses", manyAddresses(700000)},
        {"a report naming 20,000 recipients", manyRecipients(20000)},
        {"reports with 100 KB subjects", longTexts()},
    };
    StallProbe probe;
    std::printf("%d messages of each shape; the scripted mailbox runs in this process\n", count);
    std::printf("%-36s %-8s %10s %9s %10s %6s  %s\n", "shape", "read", "stall ms", "time s", "peak MiB", "rows", "summary");
    double worst = 0;
    for (const Shape& shape : shapes) {
        if (!QString::fromLatin1(shape.name).contains(only))
            continue;
        for (const qint64 limit : {qint64(256 * 1024), qint64(8 * 1024 * 1024)}) {
            const Round r = check(shape.message, count, limit, probe);
            worst = std::max(worst, r.stallMs);
            std::printf("%-36s %-8s %10.0f %9.2f %10.0f %6d  %s\n", shape.name, limit > 256 * 1024 ? "whole" : "256 KB",
                        r.stallMs, r.seconds, r.peakMiB, r.rows, qPrintable(r.summary));
        }
    }
    // Servers that send without end, as a check sees them.
    QByteArray numbers = "* SEARCH";
    for (int uid = 1; uid <= 2000; ++uid)
        numbers += ' ' + QByteArray::number(uid);
    const QByteArray literal = " BODY[1] {8000000}\r\n" + QByteArray(8000000, 'x');
    const QList<std::pair<const char*, ImapScript>> servers{
        {"a search that never ends", {"UID SEARCH", {}, numbers + "\r\n", qint64(1) << 40, 0, {}}},
        {"8 MB literals one after another", {"UID FETCH", "* 1 FETCH (UID 1" + literal, literal, qint64(1) << 40, 0, {}}},
    };
    for (const auto& [name, script] : servers) {
        if (!QString::fromLatin1(name).contains(only))
            continue;
        const Round r = check(longAddressRun(1024), 1, 256 * 1024, probe, script);
        worst = std::max(worst, r.stallMs);
        std::printf("%-36s %-8s %10.0f %9.2f %10.0f %6d  %s\n", name, "server", r.stallMs, r.seconds, r.peakMiB, r.rows,
                    qPrintable(r.summary));
    }
    std::printf("longest stall of the window over all shapes: %.0f ms\n", worst);
    if (only.isEmpty())
        cancelRound(manyParts(200000), probe);
    return 0;
}
