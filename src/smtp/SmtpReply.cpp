/*
 * Extracts the enhanced status code from a reply's first line and joins code and lines into one
 * readable string.
 */
#include "smtp/SmtpReply.h"

#include <QRegularExpression>

QString SmtpReply::enhancedCode() const
{
    if (lines.isEmpty())
        return QString();
    // A space or the line's end must follow: "5.7.139 Off" gives "5.7.139", "5.7.1x" gives
    // nothing.
    static const QRegularExpression pattern(QStringLiteral("^([245])\\.(\\d{1,3})\\.(\\d{1,3})(?:\\s|$)"));
    const QRegularExpressionMatch match = pattern.match(lines.constFirst());
    return match.hasMatch() ? match.captured(0).trimmed() : QString();
}

QString SmtpReply::text() const
{
    QString joined = QString::number(code);
    for (const QString& line : lines) {
        if (!line.isEmpty())
            joined += QLatin1Char(' ') + line;
    }
    return joined;
}
