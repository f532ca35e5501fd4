/*
 * Builds the current time from the system clock, with the UTC offset cached per thread, so no lock
 * is needed.
 */
#include "smtp/DateClock.h"

QDateTime DateClock::now()
{
    thread_local qint64 lookedUpAt = -1;
    thread_local int offset = 0;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms / 1000;
    if (second != lookedUpAt) {
        lookedUpAt = second;
        offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
}
