#pragma once

#include "base/Result.h"
#include "core/recipients/DoNotMailList.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The do-not-mail list as a spreadsheet reads it, written as the results
// are (UTF-8 with a byte-order mark, a header row, RFC 4180 quoting, cells
// that look like formulas kept as text), and read back from such a file or
// from any list with an address in its first column.
class DoNotMailCsv
{
public:
    static QByteArray text(const QList<DoNotMailList::Entry>& entries);
    // Written whole or not at all.
    static Result<> write(const QString& path, const QList<DoNotMailList::Entry>& entries);

    struct Read
    {
        QList<DoNotMailList::Entry> entries;
        int notAddresses = 0; // rows left out: their address is not a valid one
    };
    // A reason that is not known, or none, is "added by hand"; a date that
    // cannot be read is the time of reading.
    static Read parse(const QByteArray& bytes, const QDateTime& now);
    static Result<Read> read(const QString& path, const QDateTime& now);
};
