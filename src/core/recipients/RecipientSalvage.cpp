#include "core/recipients/RecipientSalvage.h"

#include "core/common/Checksum.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <optional>

namespace {

constexpr qsizetype kHeader = 8;
// Where reading starts again, an address longer than this is taken for
// damage: it only steers the search, rows read in turn may be longer.
constexpr quint32 kLongestAddressAtResync = 1024;

quint32 get32(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

char16_t unitAt(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return char16_t(b[0] | b[1] << 8);
}

struct Reader
{
    const char* start;
    qsizetype size;
    int extra = 0; // further fields after the three texts of a row

    // One text at offset; advances past it.
    bool text(qsizetype& offset, QString* into, quint32 longest = 0xFFFFFFFF) const
    {
        if (size - offset < 4)
            return false;
        const quint32 length = get32(start + offset);
        if (length > longest || static_cast<quint64>(size - offset - 4) < quint64(length) * 2)
            return false;
        if (into) {
            into->resize(length);
            for (quint32 i = 0; i < length; ++i)
                (*into)[i] = QChar(unitAt(start + offset + 4 + 2 * i));
        }
        offset += 4 + qsizetype(length) * 2;
        return true;
    }

    // A row whose texts hold no U+0000: a length that took in the next
    // row's length fields would (their high units are 0).
    std::optional<qsizetype> row(qsizetype offset, Recipient* into) const
    {
        QString texts[3];
        for (QString& t : texts)
            if (!text(offset, &t) || t.contains(QChar(0)))
                return std::nullopt;
        QStringList values;
        for (int k = 0; k < extra; ++k) {
            QString value;
            if (!text(offset, &value) || value.contains(QChar(0)))
                return std::nullopt;
            values << value;
        }
        if (into) {
            *into = Recipient{texts[0], texts[1], texts[2]};
            into->fieldValues = values;
        }
        return offset;
    }

    // A row that plausibly begins here: its address holds an @ and no
    // control character, and the next row fits too, or the bytes end.
    bool plausibleAt(qsizetype offset) const
    {
        qsizetype at = offset;
        QString email;
        if (!text(at, &email, kLongestAddressAtResync) || !email.contains(QLatin1Char('@')))
            return false;
        for (const QChar c : email)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                return false;
        const std::optional<qsizetype> next = row(offset, nullptr);
        return next && (*next == size || row(*next, nullptr));
    }
};

// Runs of readable characters among the units of a stretch of bytes.
QStringList readableTexts(const char* at, qsizetype bytes)
{
    QStringList runs;
    QString run;
    for (qsizetype i = 0; i + 1 < bytes; i += 2) {
        const QChar c(unitAt(at + i));
        const bool readable = c.isPrint() && !c.isSurrogate() && c.category() != QChar::Other_PrivateUse;
        if (readable) {
            run += c;
        } else if (!run.isEmpty()) {
            runs << std::exchange(run, QString());
        }
    }
    if (!run.isEmpty())
        runs << run;
    return runs;
}

QList<Recipient> rowsToCheck(const QStringList& texts)
{
    QList<Recipient> out;
    QStringList current;
    const auto flush = [&] {
        if (current.isEmpty())
            return;
        if (current.first().contains(QLatin1Char('@')))
            out.append(Recipient{current.value(0), current.value(1), current.mid(2).join(QLatin1Char(' '))});
        else // no address to head it: the text itself, to be seen
            out.append(Recipient{current.join(QLatin1Char(' ')), QString(), QString()});
        current.clear();
    };
    for (const QString& t : texts) {
        if (t.contains(QLatin1Char('@')))
            flush();
        current << t;
    }
    flush();
    return out;
}

} // namespace

RecipientSalvage::Result RecipientSalvage::read(const QByteArray& written)
{
    // A chunk that carries its checksum is read as the same form without
    // it; when every row reads yet the sum is not the one written, a
    // character changed somewhere in them, and none of them is trusted.
    const qsizetype size = written.size();
    const bool markChecked = size >= kHeader + 4
                             && (std::memcmp(written.constData(), "VRL3", 4) == 0 || std::memcmp(written.constData(), "VRL4", 4) == 0);
    const bool markPlain = size >= 4 && (std::memcmp(written.constData(), "VRL1", 4) == 0 || std::memcmp(written.constData(), "VRL2", 4) == 0);
    const bool sumFits = size >= kHeader + 4
                         && Checksum::crc32(QByteArrayView(written.constData() + 4, size - 8)) == get32(written.constData() + size - 4);
    // A damaged mark: the sum tells whether the chunk carries one.
    const bool checked = markChecked || (!markPlain && sumFits);
    QByteArray bytes = checked ? written.left(size - 4) : written;
    const bool sumFailed = checked && !sumFits;
    if (markChecked)
        bytes[3] = bytes[3] == '3' ? '1' : '2';
    Result result = readPlain(bytes);
    if (sumFailed && !result.damaged) {
        result.damaged = true;
        for (qsizetype i = 0; i < result.rows.size(); ++i)
            result.unreadable.append(result.rows.at(i));
        result.rows = RecipientRows();
    }
    return result;
}

RecipientSalvage::Result RecipientSalvage::readPlain(const QByteArray& bytes)
{
    Result result;
    Reader reader{bytes.constData(), bytes.size()};
    // The header's count is not trusted: rows are read to the end of the bytes.
    result.damaged = bytes.size() < kHeader || std::memcmp(bytes.constData(), "VRL1", 4) != 0;
    qsizetype offset = std::min<qsizetype>(kHeader, bytes.size());
    // A list with further fields names them first; when the names cannot
    // be read, its rows are read as three texts, the rest set aside.
    if (bytes.size() >= kHeader + 4 && std::memcmp(bytes.constData(), "VRL2", 4) == 0) {
        qsizetype at = kHeader + 4;
        const quint32 fields = get32(bytes.constData() + kHeader);
        QStringList names;
        QString name;
        while (names.size() < qsizetype(fields) && fields <= 1000 && reader.text(at, &name))
            names << name;
        if (names.size() == qsizetype(fields)) {
            result.damaged = false;
            result.rows.setFieldNames(names);
            reader.extra = static_cast<int>(fields);
            offset = at;
        }
    }
    quint32 read = 0;
    while (offset < bytes.size()) {
        Recipient row;
        if (const std::optional<qsizetype> next = reader.row(offset, &row)) {
            if (row.fieldValues.isEmpty())
                result.rows.append(row.email, row.firstName, row.lastName);
            else
                result.rows.append(row.email, row.firstName, row.lastName, row.fieldValues);
            ++read;
            offset = *next;
            continue;
        }
        result.damaged = true;
        qsizetype resume = offset + 1;
        while (resume < bytes.size() && !reader.plausibleAt(resume))
            ++resume;
        result.unreadable += rowsToCheck(readableTexts(bytes.constData() + offset, resume - offset));
        offset = resume;
    }
    if (bytes.size() >= kHeader && get32(bytes.constData() + 4) != read)
        result.damaged = true;
    return result;
}
