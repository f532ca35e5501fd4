#pragma once

#include <QByteArray>
#include <QFile>

// Resident memory of this process, from /proc (Linux).
class MemoryProbe
{
public:
    // Starts a new peak measurement from the current resident size.
    static void resetPeak()
    {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
    }
    static double residentMiB() { return field("VmRSS:"); }
    static double peakMiB() { return field("VmHWM:"); }

private:
    static double field(const char* name)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(name))
                return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
        return 0;
    }
};
