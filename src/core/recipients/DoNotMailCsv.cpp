#include "core/recipients/DoNotMailCsv.h"

#include "core/common/TextDecoding.h"
#include "core/recipients/DelimitedText.h"
#include "core/recipients/AddressSyntax.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// This order is shared by the header row, the values written in text() and the column indexes in
// parse(): 0 address, 1 reason, 2 date, 3 batch, 4 message id, 5 source. Change them together.
const QStringList Headings{QStringLiteral("E-Mail Address"), QStringLiteral("Reason"), QStringLiteral("Date"),
                           QStringLiteral("Batch"),          QStringLiteral("Message-Id"), QStringLiteral("Source")};

// Larger files are not lists of addresses.
constexpr qint64 LargestFile = 256 * 1024 * 1024;

} // namespace

QByteArray DoNotMailCsv::text(const QList<DoNotMailList::Entry>& entries)
{
    QString out;
    DelimitedText::appendRecord(out, Headings);
    for (const DoNotMailList::Entry& e : entries) {
        // A batch of 0 is written as an empty cell, which parse() turns back into 0. The ISO form
        // has no milliseconds, so a date read back is cut to the second.
        DelimitedText::appendRecord(out, {e.email, DoNotMailList::reasonText(e.reason),
                                          e.added.isValid() ? e.added.toUTC().toString(Qt::ISODate) : QString(),
                                          e.batch ? QString::number(e.batch) : QString(), e.messageId, e.source});
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

Result<> DoNotMailCsv::write(const QString& path, const QList<DoNotMailList::Entry>& entries)
{
    // QSaveFile writes to a temporary file and replaces the target on commit(). If a step before
    // that fails, a file already at the path keeps its contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text(entries)) < 0 || !file.commit())
        return Failure{Failure::Kind::Unwritable,
                       QCoreApplication::translate("DoNotMailCsv", "The do-not-mail list could not be written to %1: %2.")
                           .arg(QDir::toNativeSeparators(path), file.errorString())};
    return {};
}

DoNotMailCsv::Read DoNotMailCsv::parse(const QByteArray& bytes, const QDateTime& now)
{
    const QString text = TextDecoding::decode(bytes, TextDecoding::detect(bytes));
    Read read;
    // Columns by their heading when the first row names them; else the
    // address is the first column.
    int columns[6] = {0, -1, -1, -1, -1, -1};
    bool first = true;
    DelimitedText::read(text, DelimitedText::guessDelimiter(text), [&](const QList<QStringView>& fields, qsizetype) {
        QStringList cells;
        for (const QStringView f : fields)
            cells << DelimitedText::fromText(f).toString();
        if (std::exchange(first, false) && !cells.isEmpty() && !AddressSyntax::isValid(cells.constFirst().trimmed())) {
            bool named = false;
            for (int c = 0; c < 6; ++c) {
                columns[c] = -1;
                for (qsizetype i = 0; i < cells.size() && columns[c] < 0; ++i)
                    if (cells[i].trimmed().compare(Headings[c], Qt::CaseInsensitive) == 0)
                        columns[c] = int(i);
                named = named || columns[c] >= 0;
            }
            if (columns[0] < 0)
                columns[0] = 0;
            if (named)
                return true;
        }
        const auto cell = [&cells, &columns](int c) { return columns[c] >= 0 ? cells.value(columns[c]).trimmed() : QString(); };
        const QString email = cell(0);
        if (email.isEmpty())
            return true;
        if (!AddressSyntax::isValid(email)) {
            ++read.notAddresses;
            return true;
        }
        const QDateTime added = QDateTime::fromString(cell(2), Qt::ISODate);
        read.entries.append({email, DoNotMailList::reasonFromText(cell(1)).value_or(DoNotMailList::Reason::ByHand),
                             added.isValid() ? added.toUTC() : now, cell(3).toLongLong(), cell(4), cell(5)});
        return true;
    });
    return read;
}

Result<DoNotMailCsv::Read> DoNotMailCsv::read(const QString& path, const QDateTime& now)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.exists() ? Failure::Kind::Unreadable : Failure::Kind::Missing, file.errorString()};
    // Checked before readAll(), so that an oversized file is not loaded into memory.
    if (file.size() > LargestFile)
        return Failure{Failure::Kind::Unreadable, QCoreApplication::translate("DoNotMailCsv", "The file is far larger than a list of addresses.")};
    return parse(file.readAll(), now);
}
