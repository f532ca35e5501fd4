#pragma once

#include "core/batch/SendingOptions.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>

// Whether the next message of a batch may go now, under the daily limit
// and the sending hours; if not, when it may and why. A batch held so
// goes on by itself at that time, continued as Continue continues it.
class BatchResume
{
    Q_DECLARE_TR_FUNCTIONS(BatchResume)

public:
    enum class Reason { DailyLimit, Hours };
    struct Hold
    {
        std::int64_t atMs = 0;
        Reason reason = Reason::DailyLimit;
        bool operator==(const Hold&) const = default;
    };

    // recentSends: when messages went through this server, oldest first;
    // those older than 24 hours do not count.
    static std::optional<Hold> holdAt(const SendingOptions& options, std::int64_t nowMs,
                                      const std::deque<std::int64_t>& recentSends);

    // "09:12", or with the date when it is not today.
    static QString whenText(std::int64_t atMs, std::int64_t nowMs);
    // For the progress line: "held by the daily limit: goes on at 09:12".
    static QString heldText(const Hold& hold, std::int64_t nowMs);
    // For the log: the limit or the hours, and when sending goes on.
    static QString logText(const Hold& hold, const SendingOptions& options, std::int64_t nowMs);

    static constexpr std::int64_t DayMs = 24 * 3600 * 1000;
};
