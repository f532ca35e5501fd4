#pragma once

// The real main window sending a batch to smtp-sink, from Send to "Done!",
// next to Postfix's load generator smtp-source -d -m N against the same
// sink: round after round, each the program's batch and then smtp-source,
// so that a busy machine slows both sides of a round alike. The medians
// count.
#include "gui/app/frmMain.h"
#include "MailFields.h"
#include "core/recipients/RecipientListFile.h"
#include "servers/SmtpSink.h"
#include "core/batch/StatusLogModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>

class WholeProgramRounds
{
public:
    // Before the application object: offscreen unless a platform is set,
    // and the window's settings and journal in a folder of the benchmark's
    // own, never the user's.
    static void setUp(const QTemporaryDir& dir)
    {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    }

    // Postfix's smtp-sink on loopback, or a word on stderr when it did not start.
    static bool startSink(SmtpSink& sink)
    {
        if (sink.start({}, false))
            return true;
        std::fprintf(stderr, "smtp-sink did not start\n");
        return false;
    }

    // The list of count recipients written to listPath and imported, the
    // message typed, the server's address and port filled in; the list.
    static QList<Recipient> prepare(frmMain& window, const QString& listPath, quint16 port, int count)
    {
        QList<Recipient> recipients;
        for (int i = 0; i < count; ++i)
            recipients.append(Recipient{QStringLiteral("member.%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                        QStringLiteral("Last%1").arg(i)});
        RecipientListFile::write(listPath, recipients);
        fillMailFields(window, port, QStringLiteral("Choir practice"),
                       QStringLiteral("La de da de da 1.\nLa de da de da 2.\nLa de da de da 3.\nLa de da de da 4.\n"));
        window.ReadListFromTextFile(listPath);
        return recipients;
    }

    void run(frmMain& window, const SmtpSink& sink, int count, int rounds)
    {
        m_count = count;
        StatusLogModel* log = window.statusLog();
        auto* send = window.findChild<QPushButton*>("cmdSend");
        BatchSender* batch = window.batch();
        QElapsedTimer timer;
        // Taken as the batch says so, not when the loop below next wakes:
        // the window's clock and its thread's CPU time at the first message
        // sent, the ramp's end and the last reply.
        Moment first;
        Moment ramp;
        Moment last;
        const auto at = [&timer] { return Moment{timer.nsecsElapsed() / 1e9, threadCpuSeconds()}; };
        const QMetaObject::Connection watching = QObject::connect(batch, &BatchSender::progressChanged, &window, [&] {
            const int sent = batch->progress().sent();
            if (first.wall < 0 && sent >= 1)
                first = at();
            if (ramp.wall < 0 && sent >= std::min(count, kRamp))
                ramp = at();
            if (last.wall < 0 && sent >= count)
                last = at();
        });
        for (int round = 0; round < rounds; ++round) {
            // What the last round left for the loop (painting, the bridge's
            // events) is done before the clock starts, as a user's next Send
            // comes later; the log it left is cleared by Send, on the clock.
            QCoreApplication::processEvents();
            first = ramp = last = Moment{};
            const double self = cpuSeconds();
            const double kernel = cpuSeconds(true);
            double sinkBefore = cpuSeconds(sink.processId());
            timer.start();
            const Moment pressed = at();
            send->click();
            const Moment started = at();
            while (!send->isEnabled())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const Moment done = at();
            m_programs << done.wall;
            m_phases[Planning] << Moment::between(pressed, started);
            m_phases[ToFirst] << Moment::between(started, first);
            m_phases[Ramp] << Moment::between(first, ramp);
            m_phases[Steady] << Moment::between(ramp, last);
            m_phases[ToDone] << Moment::between(last, done);
            m_programCpu << cpuSeconds() - self;
            m_programKernel << cpuSeconds(true) - kernel;
            m_sinkCpu << cpuSeconds(sink.processId()) - sinkBefore;
            sinkBefore = cpuSeconds(sink.processId());
            m_done = m_done && first.wall >= 0 && last.wall >= 0 && log->count() > 1
                     && log->line(log->count() - 2) == QLatin1String("Done!");
            m_logLines = log->count();

            const double reference = smtpSourceSeconds(sink.port(), count);
            m_sourceRan = m_sourceRan && reference > 0;
            m_references << reference;
            m_sinkCpuReference << cpuSeconds(sink.processId()) - sinkBefore;
        }
        QObject::disconnect(watching);
    }

    // Postfix's smtp-source sending count messages, one connection each;
    // -1 when it failed.
    static double smtpSourceSeconds(quint16 port, int count)
    {
        QProcess source;
        QElapsedTimer timer;
        timer.start();
        source.start(QStringLiteral("/usr/sbin/smtp-source"),
                     {"-d", "-m", QString::number(count), "-f", "ann@example.org", "-t", "member@example.org", "-S",
                      "Choir practice", QStringLiteral("127.0.0.1:%1").arg(port)});
        if (!source.waitForFinished(600000) || source.exitCode() != 0)
            return -1;
        return timer.nsecsElapsed() / 1e9;
    }

    // Each batch ended with "Done!" and its summary, and smtp-source ran.
    bool done() const { return m_done && m_sourceRan && !m_programs.isEmpty(); }
    double ratio() const { return median(m_references) / median(m_programs); }

    // target: the least ratio to smtp-source the benchmark asks for.
    void print(double target = 1.5) const
    {
        const double program = median(m_programs);
        const double reference = median(m_references);
        const auto rounds = static_cast<int>(m_programs.size());
        std::printf("recipients:               %d (log %d lines, \"Done!\" then the summary: %s)\n", m_count,
                    m_logLines, m_done ? "yes" : "NO");
        std::printf("program, Send to Done!:   %.0f messages/s (median of %d: %.3f s)\n", m_count / program, rounds,
                    program);
        std::printf("smtp-source -d -m %d:   %.0f messages/s (median of %d: %.3f s)\n", m_count, m_count / reference,
                    rounds, reference);
        std::printf("ratio program/smtp-source: %.2f (target >= %.1f; rounds:", ratio(), target);
        for (qsizetype i = 0; i < m_programs.size(); ++i)
            std::printf(" %.2f", m_references[i] / m_programs[i]);
        std::printf(")\n");
        // Where a batch's time goes, on the window's clock and in its
        // thread's CPU time (which a busy machine disturbs less).
        const auto phase = [this](Phase p, int component) {
            QList<double> values;
            for (const Moment& m : m_phases[p])
                values << (component == 0 ? m.wall : m.cpu) * 1e3;
            return median(values);
        };
        std::printf("where the time goes, ms (medians; the window's thread's CPU in brackets):\n");
        std::printf("  Send to the batch's start (checks, questions, the journal's new batch): %.1f (%.1f)\n",
                    phase(Planning, 0), phase(Planning, 1));
        std::printf("  the start to the first message sent:  %.1f (%.1f)\n", phase(ToFirst, 0), phase(ToFirst, 1));
        const int ramp = std::min(m_count, kRamp);
        std::printf("  the first to the %dth message sent:  %.1f (%.1f), %.1f us a message\n", ramp, phase(Ramp, 0),
                    phase(Ramp, 1), ramp > 1 ? phase(Ramp, 0) * 1e3 / (ramp - 1) : 0.0);
        std::printf("  on to the last message sent:          %.1f (%.1f), %.1f us a message\n", phase(Steady, 0),
                    phase(Steady, 1), m_count > ramp ? phase(Steady, 0) * 1e3 / (m_count - ramp) : 0.0);
        std::printf("  the last reply to \"Done!\":            %.1f (%.1f)\n", phase(ToDone, 0), phase(ToDone, 1));
        std::printf("CPU a message, us:        program %.1f (in the kernel %.1f), smtp-sink %.1f; smtp-sink for "
                    "smtp-source %.1f (medians)\n",
                    median(m_programCpu) * 1e6 / m_count, median(m_programKernel) * 1e6 / m_count,
                    median(m_sinkCpu) * 1e6 / m_count, median(m_sinkCpuReference) * 1e6 / m_count);
    }

private:
    // The first messages, whose pace shows how fast a batch gets going.
    static constexpr int kRamp = 500;

    struct Moment
    {
        double wall = -1; // since Send, s
        double cpu = 0;   // the window's thread's CPU time, s
        static Moment between(const Moment& from, const Moment& to)
        {
            if (from.wall < 0 || to.wall < 0)
                return Moment{0, 0};
            return Moment{to.wall - from.wall, to.cpu - from.cpu};
        }
    };
    enum Phase { Planning, ToFirst, Ramp, Steady, ToDone, PhaseCount };

    static double threadCpuSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

    static double median(QList<double> values)
    {
        if (values.isEmpty())
            return 0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    // CPU time used so far, in seconds: this process (in the kernel alone
    // when asked), or another by its pid.
    static double cpuSeconds(bool kernelOnly = false)
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        return seconds(usage.ru_stime) + (kernelOnly ? 0.0 : seconds(usage.ru_utime));
    }

    static double cpuSeconds(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        // After the command name in parentheses: fields 14 and 15 are user and system ticks.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    int m_count = 0;
    QList<double> m_programs;
    QList<double> m_references;
    QList<Moment> m_phases[PhaseCount];
    QList<double> m_programCpu;
    QList<double> m_programKernel;
    QList<double> m_sinkCpu;
    QList<double> m_sinkCpuReference;
    bool m_done = true;
    bool m_sourceRan = true;
    int m_logLines = 0;
};
