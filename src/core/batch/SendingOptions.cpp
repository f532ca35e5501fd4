/*
 * Turns the user's plain numbers into what sending and pruning work with: a cut-off time, a gap
 * between message starts, a text for the settings file and a table of ready-made limits. The
 * functions only read the options, so they can be called in any order.
 */
#include "core/batch/SendingOptions.h"

#include <QCoreApplication>

std::int64_t SendingOptions::keptSinceMs(const QDateTime& now) const
{
    // Calendar months, not 30-day steps: one month before 31 March is the last day of February.
    return keepMonths > 0 ? now.addMonths(-keepMonths).toMSecsSinceEpoch() : 0;
}

std::int64_t SendingOptions::intervalMs() const
{
    if (pace <= 0)
        return 0;
    // 90 an hour gives 3'600'000 / 90 = 40'000 ms. 7 a minute does not divide evenly: (60'000 + 6)
    // / 7 gives 8'572, where plain division would give 8'571.
    const std::int64_t period = per == Per::Minute ? 60'000 : 3'600'000;
    // Rounded up, so the pace is never exceeded.
    return (period + pace - 1) / pace;
}

QString SendingOptions::perText() const
{
    return per == Per::Hour ? QStringLiteral("Hour") : QStringLiteral("Minute");
}

SendingOptions::Per SendingOptions::perFromText(const QString& text)
{
    return text.compare(QLatin1String("Hour"), Qt::CaseInsensitive) == 0 ? Per::Hour : Per::Minute;
}

QList<SendingOptions::Preset> SendingOptions::presets()
{
    return {
        {QCoreApplication::translate("SendingOptions", "None"), 0, Per::Minute, 0},
        // What the providers let one account send (a Google Workspace
        // account on trial: as much as Gmail).
        {QCoreApplication::translate("SendingOptions", "Gmail: 500 a day"), 0, Per::Minute, 500},
        {QCoreApplication::translate("SendingOptions", "Google Workspace: 2,000 a day"), 0, Per::Minute, 2000},
        {QCoreApplication::translate("SendingOptions", "Outlook.com: 300 a day"), 0, Per::Minute, 300},
        {QCoreApplication::translate("SendingOptions", "Microsoft 365: 30 a minute, 10,000 a day"), 30, Per::Minute, 10000},
        {QCoreApplication::translate("SendingOptions", "Typical web host: 90 an hour"), 90, Per::Hour, 0},
    };
}
