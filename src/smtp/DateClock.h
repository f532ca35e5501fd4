#pragma once

#include <QDateTime>

// The local date and time, for Date fields and message ids, at a fixed
// offset from UTC: the time zone is looked up once a second, not for every
// message (each lookup asks the C library, which reads the zone's file
// again).
class DateClock
{
public:
    static QDateTime now();
};
