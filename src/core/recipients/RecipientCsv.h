#pragma once

#include "core/recipients/Recipient.h"
#include "core/recipients/RecipientRows.h"
#include "core/common/ErrorRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The list as a spreadsheet opens it: a heading row "E-Mail Address,First
// Name,Last Name", then one row per recipient, comma- (or semicolon-) separated with RFC
// 4180 quoting and CR LF, in UTF-8 with a byte-order mark (which
// spreadsheet programs need to tell UTF-8). Import reads it back through
// its dialog, the columns already chosen from the headings.
class RecipientCsv
{
public:
    // Fields separated by `delimiter`: a comma, or a semicolon for
    // spreadsheets that take the comma for a decimal separator.
    static QByteArray encode(const RecipientRows& recipients, QChar delimiter = u',');
    // Written whole or not at all.
    static std::optional<ErrorRecord> write(const QString& fileName, const RecipientRows& recipients, QChar delimiter = u',');
    // Whether a file name asks for this format: it ends in ".csv".
    static bool isCsvName(const QString& fileName);
};
