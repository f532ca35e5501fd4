/*
 * Turns a batch's results into CSV bytes, either whole through text() and write(), or line by line
 * through header() and appendLine() for a caller that writes in pieces. Both ways share field(),
 * so quoting is the same.
 */
#include "core/journal/ResultsCsv.h"

#include "core/recipients/DelimitedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

QString ResultsCsv::field(const QString& valueGiven, QChar delimiter)
{
    // Converted first, because the quoting test must see the text that is really written.
    const QString value = DelimitedText::asText(valueGiven);
    if (!value.contains(delimiter) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    // Inner quotes are doubled before the outer pair goes on: 5" disc becomes "5"" disc". A value
    // such as a,b is quoted with a comma as delimiter but left plain with a semicolon.
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray ResultsCsv::header(QChar delimiter)
{
    const QStringList names{QStringLiteral("Position"),   QStringLiteral("E-Mail Address"), QStringLiteral("First Name"),
                            QStringLiteral("Last Name"),  QStringLiteral("Outcome"),        QStringLiteral("Time"),
                            QStringLiteral("Server Reply"), QStringLiteral("Returned"),     QStringLiteral("Attachment")};
    return QByteArray("\xEF\xBB\xBF") + names.join(delimiter).toUtf8() + "\r\n";
}

void ResultsCsv::appendLine(QByteArray& out, const DeliveryJournal::Result& r, QChar delimiter)
{
    // The order must match the names in header(). The time is turned into one with a fixed offset
    // so that its ISO text carries that offset, such as +02:00; a plain local time would be
    // written without it. An invalid time leaves the field empty.
    const QStringList fields{QString::number(r.position),
                             field(r.email, delimiter),
                             field(r.firstName, delimiter),
                             field(r.lastName, delimiter),
                             DeliveryJournal::outcomeText(r.outcome),
                             r.time.isValid() ? r.time.toOffsetFromUtc(r.time.offsetFromUtc()).toString(Qt::ISODate)
                                              : QString(),
                             field(r.reply, delimiter),
                             field(r.returned, delimiter),
                             field(r.attachment, delimiter)};
    out += fields.join(delimiter).toUtf8();
    out += "\r\n";
}

QByteArray ResultsCsv::text(const QList<DeliveryJournal::Result>& results, QChar delimiter)
{
    QByteArray out = header(delimiter);
    for (const DeliveryJournal::Result& r : results)
        appendLine(out, r, delimiter);
    return out;
}

Result<> ResultsCsv::write(const QString& path, const QList<DeliveryJournal::Result>& results, QChar delimiter)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure at any
    // of these three steps leaves an existing file at the path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text(results, delimiter)) < 0 || !file.commit())
        return Failure{Failure::Kind::Unwritable, QCoreApplication::translate("ResultsCsv", "The results could not be written to %1: %2.")
                                                      .arg(QDir::toNativeSeparators(path), file.errorString())};
    return {};
}
