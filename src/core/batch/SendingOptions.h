#pragma once

#include "core/batch/SendingHours.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

// How a batch goes out beyond one message after another: going on past a
// refused recipient, and pacing for servers that limit a sender. Off by
// default: a refusal ends the batch and messages follow each other at once.
struct SendingOptions
{
    enum class Per { Minute, Hour };

    bool goOnPastRefusals = false;
    int pace = 0; // messages per minute or hour; 0: no pacing
    Per per = Per::Minute;
    int dailyCap = 0; // messages per rolling 24 hours; 0: no cap
    // Send asks first, with the count and the time, above LargeBatch recipients.
    bool askBeforeLargeBatch = true;
    static constexpr int LargeBatch = 10;
    // The journal keeps the results of this many batches; 0: all. What
    // Continue could still offer is kept whatever the number.
    int keepBatches = 0;
    // And only those started in this many months before now; 0: of any age.
    int keepMonths = 0;
    // The hours of the day the batch sends in; by default any hour.
    SendingHours hours = {};
    // When the oldest batch kept by its age started; 0 when age keeps all.
    std::int64_t keptSinceMs(const QDateTime& now) const;
    bool prunes() const { return keepBatches > 0 || keepMonths > 0; }

    // The time between the starts of two messages, spread evenly; 0 when
    // there is no pacing.
    std::int64_t intervalMs() const;
    bool operator==(const SendingOptions&) const = default;

    // The settings file's texts, and back; unknown texts give the defaults.
    QString perText() const;
    static Per perFromText(const QString& text);

    struct Preset
    {
        QString name;
        int pace;
        Per per;
        int dailyCap;
    };
    // "None" first; then the common kinds of server.
    static QList<Preset> presets();
};
