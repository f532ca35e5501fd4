/*
 * Writes delivery results as comma-separated text in UTF-8, one line per result under a fixed
 * heading. write() saves what text() puts together from header() and appendLine(), and free text
 * passes through field() so that separators inside it cannot break a row.
 */
#include "core/sending/ResultsCsv.h"

#include "core/recipients/DelimitedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

QString ResultsCsv::field(const QString& valueGiven)
{
    const QString value = DelimitedText::asText(valueGiven);
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n'))
        && !value.contains(QLatin1Char('\r')))
        return value;
    // Inner quotes are doubled before the outer ones are added: Smith, "Al" becomes "Smith,
    // ""Al""".
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray ResultsCsv::header()
{
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheet programs
    // recognise the encoding.
    return QByteArray("\xEF\xBB\xBF") + "Position,E-Mail Address,First Name,Last Name,Outcome,Time,Server Reply,Returned,Attachment\r\n";
}

void ResultsCsv::appendLine(QByteArray& out, const DeliveryJournal::Result& r)
{
    // The order must match the names in header(). The time is converted to a fixed offset so that
    // the ISO text carries it, as in "+02:00"; an invalid time leaves the column empty.
    const QStringList fields{QString::number(r.position),
                             field(r.email),
                             field(r.firstName),
                             field(r.lastName),
                             DeliveryJournal::outcomeText(r.outcome),
                             r.time.isValid() ? r.time.toOffsetFromUtc(r.time.offsetFromUtc()).toString(Qt::ISODate)
                                              : QString(),
                             field(r.reply),
                             field(r.returned),
                             field(r.attachment)};
    out += fields.join(QLatin1Char(',')).toUtf8();
    out += "\r\n";
}

QByteArray ResultsCsv::text(const QList<DeliveryJournal::Result>& results)
{
    QByteArray out = header();
    for (const DeliveryJournal::Result& r : results)
        appendLine(out, r);
    return out;
}

Result<> ResultsCsv::write(const QString& path, const QList<DeliveryJournal::Result>& results)
{
    // QSaveFile replaces the target only on commit(), so a failed write leaves an earlier file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text(results)) < 0 || !file.commit())
        return Failure{Failure::Kind::Unwritable, QCoreApplication::translate("ResultsCsv", "The results could not be written to %1: %2.")
                                                      .arg(QDir::toNativeSeparators(path), file.errorString())};
    return {};
}
