#include "core/batch/BatchSchedule.h"

#include "core/batch/BatchResume.h"

#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr int kFormat = 1;
}

QDateTime BatchSchedule::tonight(const QDateTime& now)
{
    const QDateTime evening(now.date(), QTime(TonightHour, 0), now.timeZone());
    return now < evening ? evening : now;
}

QString BatchSchedule::statusText(std::int64_t nowMs) const
{
    const QString when = BatchResume::whenText(atMs, nowMs);
    return kind == Kind::Start ? tr("The batch is scheduled to start at %1.").arg(when)
                               : tr("The batch goes on by itself at %1.").arg(when);
}

QString BatchSchedule::passedQuestion(std::int64_t nowMs) const
{
    const QString when = BatchResume::whenText(atMs, nowMs);
    return kind == Kind::Start
               ? tr("The batch scheduled for %1 did not start, because the program was not running then. Start it "
                    "now?")
                     .arg(when)
               : tr("The batch held until %1 did not go on, because the program was not running then. Continue it "
                    "now?")
                     .arg(when);
}

QString BatchSchedule::keptPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/schedule.json");
}

Result<std::optional<BatchSchedule>> BatchSchedule::read(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::optional<BatchSchedule>();
    if (!file.open(QIODevice::ReadOnly))
        return Failure{Failure::Kind::Unreadable,
                       tr("The scheduled batch in %1 could not be read.").arg(QDir::toNativeSeparators(path))};
    // A few hundred bytes: anything much larger is not ours.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(64 * 1024));
    const QJsonObject object = document.object();
    const QString kind = object.value(QLatin1String("kind")).toString();
    BatchSchedule schedule;
    schedule.kind = kind == QLatin1String("continue") ? Kind::Continue : Kind::Start;
    schedule.atMs = static_cast<std::int64_t>(object.value(QLatin1String("at")).toDouble());
    schedule.batch = static_cast<std::int64_t>(object.value(QLatin1String("batch")).toDouble());
    schedule.mailingId = object.value(QLatin1String("mailing")).toString();
    if (object.value(QLatin1String("format")).toInt() != kFormat || (kind != QLatin1String("start") && kind != QLatin1String("continue"))
        || schedule.atMs <= 0 || (schedule.kind == Kind::Continue && schedule.batch <= 0))
        return Failure{Failure::Kind::Unreadable,
                       tr("The scheduled batch in %1 is damaged; nothing was scheduled from it.")
                           .arg(QDir::toNativeSeparators(path))};
    return std::optional<BatchSchedule>(schedule);
}

Result<> BatchSchedule::write(const QString& path, const BatchSchedule& schedule)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject object{{QStringLiteral("format"), kFormat},
                       {QStringLiteral("kind"), schedule.kind == Kind::Continue ? QStringLiteral("continue") : QStringLiteral("start")},
                       {QStringLiteral("at"), static_cast<double>(schedule.atMs)},
                       {QStringLiteral("batch"), static_cast<double>(schedule.batch)},
                       {QStringLiteral("mailing"), schedule.mailingId}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0 || !file.commit())
        return Failure{Failure::Kind::Unwritable,
                       tr("The scheduled batch could not be kept in %1, so it will not outlive Exit.")
                           .arg(QDir::toNativeSeparators(path))};
    return {};
}

Result<> BatchSchedule::remove(const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return Failure{Failure::Kind::Unwritable,
                       tr("The schedule in %1 could not be removed.").arg(QDir::toNativeSeparators(path))};
    return {};
}
