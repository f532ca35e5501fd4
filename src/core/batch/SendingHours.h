#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The hours of the day a batch may send in, by the local clock, for hosts
// that ask large lists to go off-peak. A window may cross midnight
// (20:00-07:00). The same start and end: no window, any hour.
struct SendingHours
{
    int fromMinute = 0; // minutes after midnight
    int toMinute = 0;   // the first minute no longer allowed

    bool isSet() const { return fromMinute != toMinute; }
    bool allows(const QDateTime& local) const;
    // The first moment at or after local that the window allows.
    QDateTime nextOpening(const QDateTime& local) const;

    // "20:00-07:00" for the settings file; empty when not set.
    QString text() const;
    // Unreadable or out-of-range texts give no window.
    static SendingHours fromText(const QString& text);
    bool operator==(const SendingHours&) const = default;
};
