/*
 * Builds the whole list as delimited text in memory, then saves it through QSaveFile. The bytes go
 * to a temporary file that takes the target's place only at commit(), so a save that fails leaves
 * an earlier file as it was. A failure comes back as an ErrorRecord with the reason in words,
 * success as nullopt.
 */
#include "core/recipients/RecipientCsv.h"

#include "core/recipients/DelimitedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QByteArray RecipientCsv::encode(const RecipientRows& recipients, QChar delimiter)
{
    QString out;
    // The address and the two names are columns 0 to 2 and the list's own fields follow: with two
    // field names, columns 0 to 4 are read for each row.
    const int columns = 3 + static_cast<int>(recipients.fieldNames().size());
    DelimitedText::appendRecord(out, QStringList{QStringLiteral("E-Mail Address"), QStringLiteral("First Name"),
                                                 QStringLiteral("Last Name")}
                                         + recipients.fieldNames(),
                                delimiter);
    QStringList record;
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        record.clear();
        for (int c = 0; c < columns; ++c)
            record << recipients.field(i, c).toString();
        DelimitedText::appendRecord(out, record, delimiter);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool RecipientCsv::isCsvName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

std::optional<ErrorRecord> RecipientCsv::write(const QString& fileName, const RecipientRows& recipients, QChar delimiter)
{
    QSaveFile file(fileName);
    const QByteArray bytes = encode(recipients, delimiter);
    // The tests run in order and stop at the first that fails, so commit() is reached only when
    // every byte was taken.
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        ErrorRecord error;
        error.number = ErrorRecord::DeviceIoError;
        error.source = QStringLiteral("Vardelo");
        error.description = QCoreApplication::translate("RecipientCsv", "Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(fileName),
                                     QFileInfo(fileName).isDir() ? QCoreApplication::translate("RecipientCsv", "this is a folder")
                                                                 : file.errorString());
        return error;
    }
    return std::nullopt;
}
