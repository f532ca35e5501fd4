#pragma once

#include "base/Result.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// A batch that starts or goes on later: a start the user chose with Send
// Later, or a batch held by the daily limit or its sending hours. Kept in
// a file of its own, so that it outlives Exit and a restart.
struct BatchSchedule
{
    Q_DECLARE_TR_FUNCTIONS(BatchSchedule)

public:
    enum class Kind { Start, Continue };
    Kind kind = Kind::Start;
    std::int64_t atMs = 0;
    std::int64_t batch = 0; // Continue: the journal's batch that goes on
    QString mailingId;      // the mailing it was made for; empty: none
    bool operator==(const BatchSchedule&) const = default;

    // "Tonight from 20:00": today at 20:00, or now when that has passed.
    static QDateTime tonight(const QDateTime& now);
    static constexpr int TonightHour = 20;

    // Due: its time has come. Passed: it came while the program was not
    // running (the start of a run finds it in the past), which the user
    // is asked about rather than sending unasked.
    bool isDue(std::int64_t nowMs) const { return atMs <= nowMs; }

    // For the Status page: "The batch starts at 20:00." / "...goes on at 09:12."
    QString statusText(std::int64_t nowMs) const;
    // The question at the start of a run when the time passed meanwhile.
    QString passedQuestion(std::int64_t nowMs) const;

    // The kept file; none there is no schedule.
    static QString keptPath();
    static Result<std::optional<BatchSchedule>> read(const QString& path);
    static Result<> write(const QString& path, const BatchSchedule& schedule);
    static Result<> remove(const QString& path);
};
