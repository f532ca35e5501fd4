#pragma once

#include "base/Result.h"
#include "core/journal/DeliveryJournal.h"

#include <QList>
#include <QString>

// A batch's results as a spreadsheet reads them: UTF-8 (with a byte-order
// mark, which spreadsheet programs need to tell UTF-8), a header row, RFC
// 4180 quoting and line ends.
class ResultsCsv
{
public:
    // Fields are separated by `delimiter`: a comma, or a semicolon for
    // spreadsheets that take the comma for a decimal separator.
    static QByteArray text(const QList<DeliveryJournal::Result>& results, QChar delimiter = u',');
    // The same in pieces: the byte-order mark and the heading row, then a
    // line a result.
    static QByteArray header(QChar delimiter = u',');
    static void appendLine(QByteArray& out, const DeliveryJournal::Result& result, QChar delimiter = u',');
    // Written whole or not at all.
    static Result<> write(const QString& path, const QList<DeliveryJournal::Result>& results, QChar delimiter = u',');
    static QString field(const QString& value, QChar delimiter = u',');
};
