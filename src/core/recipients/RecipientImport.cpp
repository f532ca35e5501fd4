/*
 * Turns the content of a recipients file into rows, guessing first how it is laid out. load()
 * reads the bytes, detect() chooses encoding, kind, delimiter, heading row and columns, and the
 * Settings it fills steer preview(), read() and skipped(). The last two share Walk::run(), which
 * judges and counts each row, so the rows imported and the rows reported as skipped match when
 * text, settings and known addresses are the same. fieldsOf() picks the address and names out of a
 * record, while keptColumns lists the further columns carried along.
 */
#include "core/recipients/RecipientImport.h"

#include <algorithm>

#include "core/recipients/ListAddresses.h"

#include "core/recipients/ColumnNames.h"
#include "core/recipients/DelimitedText.h"
#include "core/recipients/ImportControl.h"
#include "core/recipients/AddressSyntax.h"
#include "core/recipients/VCardReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

const QString Source = QStringLiteral("Vardelo");

// An @ anywhere in a cell is enough here; the syntax of the address is judged only in Walk::run().
bool hasAddress(const QStringList& record)
{
    for (const QString& f : record)
        if (f.contains(u'@'))
            return true;
    return false;
}

bool namesAColumn(const QStringList& record)
{
    using Role = ColumnNames::Role;
    // One heading known for one of these roles is enough to take the record for a heading row.
    for (Role role : {Role::Email, Role::FirstName, Role::LastName, Role::FullName})
        if (ColumnNames::find(record, role) >= 0)
            return true;
    return false;
}

// One zero byte settles it. Other control bytes are allowed up to one in a hundred plus one: a
// head of 65536 bytes passes with 656 of them and fails with 657. Bytes from 128 up are not
// counted, which the unsigned cast ensures.
bool looksBinary(QByteArrayView head)
{
    qsizetype control = 0;
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return true;
        if (byte < 32 && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f')
            ++control;
    }
    return control > head.size() / 100 + 1;
}

} // namespace

std::optional<ErrorRecord> RecipientImport::load(const QString& fileName, QByteArray& bytes)
{
    const auto failure = [&](std::int32_t number, const QString& what, const QString& reason) {
        ErrorRecord error;
        error.number = number;
        error.source = Source;
        // All three texts are put in by one arg() call, so a file name that itself contains %1 or
        // %2 is not filled in again.
        error.description = QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(fileName), reason);
        return error;
    };
    const QFileInfo info(fileName);
    // isFile() is false for a missing file and for a folder alike; exists() then tells them apart
    // for the error number and the message.
    if (fileName.isEmpty() || !info.isFile()) {
        const bool missing = !info.exists();
        return failure(missing ? ErrorRecord::FileNotFound : ErrorRecord::PathFileAccessError,
                       QCoreApplication::translate("RecipientImport", "Cannot open"),
                       missing ? QCoreApplication::translate("RecipientImport", "the file does not exist") : QCoreApplication::translate("RecipientImport", "this is not a file"));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(ErrorRecord::PathFileAccessError, QCoreApplication::translate("RecipientImport", "Cannot open"), file.errorString());
    bytes = file.readAll();
    // readAll() has no way to report a failure, so the file's error state is asked afterwards. On
    // that failure bytes may hold part of the file.
    if (file.error() != QFileDevice::NoError)
        return failure(ErrorRecord::DeviceIoError, QCoreApplication::translate("RecipientImport", "Cannot read"), file.errorString());
    return std::nullopt;
}

namespace {

bool blankLineInside(QStringView text)
{
    // Trimmed first, so that line breaks before the first record or after the last do not count.
    // The three patterns are an empty line with LF, CR LF and CR line ends.
    const QStringView trimmed = text.trimmed();
    return trimmed.contains(QLatin1String("\n\n")) || trimmed.contains(QLatin1String("\r\n\r\n"))
           || trimmed.contains(QLatin1String("\r\r"));
}

// The column in which records from `from` on most often hold an address;
// 0 when none does.
int mostAddressesColumn(const QList<QStringList>& records, qsizetype from)
{
    // hits grows to the widest record met. Records "Anna,a@x" and "Ben,b@x" give 0 and 2, so
    // column 1 is returned; on a tie max_element takes the leftmost column.
    QList<int> hits;
    for (qsizetype r = from; r < records.size(); ++r) {
        for (qsizetype c = 0; c < records[r].size(); ++c) {
            if (hits.size() <= c)
                hits.resize(c + 1);
            if (records[r][c].contains(u'@'))
                ++hits[c];
        }
    }
    const auto most = std::max_element(hits.cbegin(), hits.cend());
    return most == hits.cend() || *most == 0 ? 0 : static_cast<int>(most - hits.cbegin());
}

} // namespace

RecipientImport::Kind RecipientImport::kindOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Kind::Empty;
    return VCardReader::looksLikeVCard(text) ? Kind::VCard : Kind::Table;
}

RecipientImport::Detected RecipientImport::detect(const QByteArray& bytes)
{
    Detected found;
    const QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 64 * 1024));
    // UTF-16 text is full of zero bytes, which looksBinary() would take for a binary file. So a
    // byte-order mark skips that test, and unmarked UTF-16 is looked for before it.
    const bool marked = head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF");
    if (const auto utf16 = marked ? std::nullopt : TextDecoding::unmarkedUtf16(head))
        found.settings.encoding = *utf16;
    else if (!marked && looksBinary(head))
        return Detected{Kind::Binary, {}};
    else
        found.settings.encoding = TextDecoding::detect(bytes);

    // Judged on the beginning of the text.
    const QByteArrayView start = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 256 * 1024));
    QString text = TextDecoding::decode(start, found.settings.encoding);
    // A cut sample may end inside a record, or even inside a character, and that piece would
    // mislead the guesses below. A sample without a line break is kept as it is.
    if (start.size() < bytes.size()) {
        // Up to the last whole line of the sample.
        const qsizetype end = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
        if (end > 0)
            text.truncate(end);
    }
    found.kind = kindOf(text);
    if (found.kind == Kind::Empty)
        return found;
    if (found.kind == Kind::VCard) {
        // These are the places vCardHeadings() gives the address and names; what follows them
        // there is offered as kept columns.
        found.settings.headerRow = false;
        found.settings.emailColumn = 0;
        found.settings.firstNameColumn = 1;
        found.settings.lastNameColumn = 2;
        found.settings.keptColumns = otherColumns(vCardHeadings(), found.settings);
        return found;
    }

    Settings& s = found.settings;
    s.delimiter = DelimitedText::guessDelimiter(text);
    QList<QStringList> first;
    bool blankInside = false;
    qsizetype lastEnd = 0;
    // Only the first SampleRecords records are copied for the guesses. lastEnd notes how far they
    // reach, so that the blank line test covers the same stretch of text.
    DelimitedText::read(text, s.delimiter, [&](const QList<QStringView>& record, qsizetype end) {
        first << DelimitedText::toStrings(record);
        lastEnd = end;
        return first.size() < SampleRecords;
    });
    // A blank line between records: the list file reader would take it for
    // a field, so such a file is not read that way.
    blankInside = blankLineInside(QStringView(text).left(lastEnd));
    if (first.isEmpty())
        return Detected{Kind::Empty, s};

    const QStringList& top = first.constFirst();
    // Starting at the second record is valid because an empty list has returned above.
    const bool laterAddresses = std::any_of(first.cbegin() + 1, first.cend(), hasAddress);
    // A first record with nothing where the later ones hold addresses is a
    // row without an address, not a heading.
    const int laterAddressColumn = mostAddressesColumn(first, 1);
    // Take "Contact,Where" over rows with the address in the second column: there is no @ in it
    // and "Where" stands over the addresses, so it is a heading. With ",Anna,Dupont" over rows
    // with the address first, the cell there is empty, and without a known heading name the record
    // is data. value() gives an empty string where the first record is too short.
    s.headerRow = !hasAddress(top)
                  && (namesAColumn(top)
                      || (laterAddresses && !top.value(laterAddressColumn).trimmed().isEmpty()));

    bool threeEverywhere = std::all_of(first.cbegin(), first.cend(), [](const QStringList& r) { return r.size() == 3; });
    // The whole text is read again only when the sample already fits and something lies beyond it.
    if (threeEverywhere && (lastEnd < text.size() || start.size() < bytes.size())) {
        // The sample fits; so must every record of the file, or the list
        // file reader, three fields to a record, would shift all those after
        // the first that does not.
        const QString whole = start.size() < bytes.size() ? TextDecoding::decode(bytes, s.encoding) : text;
        DelimitedText::read(whole, s.delimiter, [&](const QList<QStringView>& record, qsizetype) {
            if (record.size() == 1 && record.constFirst().trimmed().isEmpty())
                return true; // a blank line, judged below
            // Returning false ends the reading at the first record that does not have three
            // fields, so a large file of another shape is dropped early.
            threeEverywhere = record.size() == 3;
            return threeEverywhere;
        });
        blankInside = blankInside || blankLineInside(whole);
    }
    // All four conditions must hold; a file that fails one goes on as a table. No kept columns are
    // set here, as three fields leave none over.
    if (s.delimiter == u',' && threeEverywhere && !s.headerRow && !blankInside) {
        found.kind = Kind::ListFile;
        s.emailColumn = 0;
        s.firstNameColumn = 1;
        s.lastNameColumn = 2;
        return found;
    }

    // -1 stands for a column not chosen; fieldsOf() gives an empty field for it.
    s.emailColumn = s.firstNameColumn = s.lastNameColumn = s.fullNameColumn = -1;
    if (s.headerRow) {
        s.emailColumn = ColumnNames::find(top, ColumnNames::Role::Email);
        s.firstNameColumn = ColumnNames::find(top, ColumnNames::Role::FirstName);
        s.lastNameColumn = ColumnNames::find(top, ColumnNames::Role::LastName);
        // A full name is looked for only when neither part has a column of its own.
        if (s.firstNameColumn < 0 && s.lastNameColumn < 0)
            s.fullNameColumn = ColumnNames::find(top, ColumnNames::Role::FullName);
    }
    // From here on the address column is set: mostAddressesColumn() falls back to 0 even when no
    // record holds an address. A heading row is left out of the count.
    if (s.emailColumn < 0) {
        // The column that most often holds an address.
        s.emailColumn = mostAddressesColumn(first, s.headerRow ? 1 : 0);
        // Without headings, the list file's order: address, first, last, as
        // far as the widest record goes (a short record keeps what it has).
        if (!s.headerRow && s.emailColumn == 0) {
            qsizetype width = 0;
            for (const QStringList& record : std::as_const(first))
                width = std::max(width, record.size());
            // A widest record of two cells gives a first name column and no last name; three or
            // more give both.
            s.firstNameColumn = width >= 2 ? 1 : -1;
            s.lastNameColumn = width >= 3 ? 2 : -1;
        }
    }
    // Every other column is kept, under its heading.
    qsizetype width = 0;
    for (const QStringList& record : std::as_const(first))
        width = std::max(width, record.size());
    // Columns without a heading are added as empty strings up to the widest record sampled, and
    // otherColumns() then names them by number. The padding stops at MostColumns.
    QStringList headings = s.headerRow ? top : QStringList();
    for (qsizetype c = headings.size(); c < std::min<qsizetype>(width, ColumnNames::MostColumns); ++c)
        headings << QString();
    s.keptColumns = otherColumns(headings, s);
    return found;
}

// The order is a contract: preview() and Walk::run() lay out each card as address, first name,
// last name and then fieldValues, and column numbers in the settings count along it.
QStringList RecipientImport::vCardHeadings()
{
    return QStringList{QStringLiteral("E-Mail Address"), QStringLiteral("First Name"), QStringLiteral("Last Name")}
           + VCardReader::fieldNames();
}

QList<RecipientImport::Settings::KeptColumn> RecipientImport::otherColumns(const QStringList& headings,
                                                                           const Settings& settings,
                                                                           const QHash<int, ColumnChoice>& choices)
{
    QList<Settings::KeptColumn> kept;
    // The fixed names are taken from the start, so a spare column headed "Last Name" is kept as
    // "Last Name 2" and cannot be confused with the recipient's own.
    QStringList taken{QStringLiteral("E-Mail Address"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                      QStringLiteral("Unsubscribe Token")};
    const auto isTaken = [&taken](const QString& name) {
        return std::any_of(taken.cbegin(), taken.cend(),
                           [&name](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
    };
    for (qsizetype c = 0; c < headings.size(); ++c) {
        const int column = static_cast<int>(c);
        if (column == settings.emailColumn || column == settings.firstNameColumn || column == settings.lastNameColumn
            || column == settings.fullNameColumn)
            continue;
        // A column without an entry in choices gets a default ColumnChoice.
        const ColumnChoice choice = choices.value(column);
        if (!choice.keep)
            continue;
        // The chosen name goes before the heading, and a column with neither is named by its place
        // from 1: the fourth becomes "Column 4".
        QString name = choice.name.simplified().isEmpty() ? headings.at(c).simplified() : choice.name.simplified();
        if (name.isEmpty())
            name = QStringLiteral("Column %1").arg(column + 1);
        const QString base = name;
        // Numbers are added to base, not to the last try. Headings "Phone", "phone", "Phone"
        // become "Phone", "phone 2" and "Phone 3", since case is ignored in comparing.
        for (int n = 2; isTaken(name); ++n)
            name = QStringLiteral("%1 %2").arg(base).arg(n);
        taken << name;
        kept << Settings::KeptColumn{column, name};
    }
    return kept;
}

RecipientImport::Table RecipientImport::preview(const QString& text, Kind kind, const Settings& settings, int rows)
{
    Table table;
    if (kind == Kind::VCard) {
        table.headings = vCardHeadings();
        const QList<Recipient> cards = VCardReader::read(text, nullptr, rows);
        for (qsizetype i = 0; i < cards.size() && i < rows; ++i)
            table.rows << (QStringList{cards[i].email, cards[i].firstName, cards[i].lastName} + cards[i].fieldValues);
        return table;
    }
    bool first = true;
    qsizetype width = 0;
    qsizetype records = 0;
    DelimitedText::read(text, settings.delimiter, [&](const QList<QStringView>& fields, qsizetype) {
        // Columns past those a choice can name are not shown.
        const qsizetype shown = std::min(fields.size(), ColumnNames::MostColumns);
        // The columns are those of the widest record the detection saw, not
        // of the rows shown: a short first record hides none.
        width = std::max(width, shown);
        ++records;
        // exchange() clears first whatever headerRow says, so only the first record can become the
        // headings; without a heading row it goes on to the rows.
        if (std::exchange(first, false) && settings.headerRow) {
            table.headings = DelimitedText::toStrings(fields.first(shown));
        } else if (table.rows.size() < rows) {
            QStringList record = DelimitedText::toStrings(fields.first(shown));
            // The guard that keeps a cell from being read as a formula is taken off, so the
            // preview shows what read() will store.
            for (QString& value : record)
                value = DelimitedText::fromText(value).toString();
            table.rows << record;
        }
        // Reading goes on after the rows are full until SampleRecords records were seen, because
        // later records may still widen the table.
        return table.rows.size() < rows || records < SampleRecords;
    });
    // Two headings over a width of four gain "Column 3" and "Column 4"; without a heading row
    // every column is named this way.
    for (qsizetype c = table.headings.size(); c < width; ++c)
        table.headings << QStringLiteral("Column %1").arg(c + 1);
    for (QString& heading : table.headings)
        heading = heading.trimmed();
    return table;
}

// Gives views, not copies, to spare an allocation for each field. They may point into the record
// or into scratch, so both must outlive their use, and the next call with the same scratch ends
// the names of this one.
RecipientImport::Fields RecipientImport::fieldsOf(const QList<QStringView>& record, const Settings& s,
                                                  QString& scratch)
{
    // A column not chosen, or past the end of a short record, gives an empty view instead of
    // reading out of range.
    const auto cell = [&record](int column) {
        return column >= 0 && column < record.size() ? DelimitedText::fromText(record[column].trimmed()) : QStringView();
    };
    Fields f{cell(s.emailColumn), cell(s.firstNameColumn), cell(s.lastNameColumn)};
    // The full name fills only the part that has no column of its own; a first or last name read
    // from its column stays.
    if (s.fullNameColumn >= 0 && (s.firstNameColumn < 0 || s.lastNameColumn < 0)) {
        // Split at the last blank: "Anna Marie Dupont" is "Anna Marie" "Dupont".
        scratch = cell(s.fullNameColumn).toString().simplified();
        const auto [first, last] = ColumnNames::splitFullName(scratch);
        if (s.firstNameColumn < 0)
            f.firstName = first;
        if (s.lastNameColumn < 0)
            f.lastName = last;
    }
    return f;
}

Recipient RecipientImport::recipientOf(const QStringList& record, const Settings& settings)
{
    QList<QStringView> views;
    views.reserve(record.size());
    for (const QString& field : record)
        views << field;
    QString scratch;
    const Fields f = fieldsOf(views, settings, scratch);
    // Copied into strings, because the views may point into scratch, which ends with this call.
    // Only the address and names are filled, not the kept columns.
    return Recipient{f.email.toString(), f.firstName.toString(), f.lastName.toString()};
}

namespace {

// Why a row is not imported; empty when it is.
QString skipReason(QStringView email, bool valid, bool repeated, const RecipientImport::Settings& settings)
{
    if (email.isEmpty())
        return QCoreApplication::translate("RecipientImport", "No address");
    if (settings.skipInvalid && !valid)
        return QCoreApplication::translate("RecipientImport", "Invalid address");
    if (settings.skipDuplicates && repeated)
        return QCoreApplication::translate("RecipientImport", "Duplicate");
    return {};
}

// Walks the records with their line numbers, counting and finding those skipped.
struct Walk
{
    using Row = std::function<void(QStringView email, QStringView firstName, QStringView lastName, qsizetype line,
                                   const QList<QStringView>* record, const QString& skipped)>;
    static RecipientImport::Counts run(const QString& text, RecipientImport::Kind kind, const RecipientImport::Settings& settings,
                                       const ListAddresses* known, ImportControl* control, qsizetype maxRows, bool& cancelled,
                                       const Row& row)
    {
        RecipientImport::Counts counts;
        // A maxRows of 0 or more limits the walk to that many rows; a negative one reads them all.
        const bool counting = maxRows >= 0;
        // The file's own addresses; the list's are looked up in known.
        QSet<QString> seen;
        // One row a line is only an estimate, made to save the set from growing again and again; a
        // limited walk needs no more than its limit.
        const qsizetype lines = counting ? std::min<qsizetype>(maxRows, text.count(u'\n')) : text.count(u'\n');
        seen.reserve(lines + 1);
        // Judges one row for both kinds of file. The counts of valid, invalid and repeated rows do
        // not depend on the settings; only imported does.
        const auto take = [&](QStringView email, QStringView firstName, QStringView lastName, qsizetype line,
                              const QList<QStringView>* record) {
            ++counts.rows;
            const bool valid = AddressSyntax::isValid(email);
            ++(valid ? counts.valid : counts.invalid);
            QString key = Recipient::addressKey(email);
            // A row with an empty key is never a repeat, so rows without an address are not
            // duplicates of each other. An address found three times in the file, and not in
            // known, counts two duplicates.
            const bool repeated = !key.isEmpty() && (seen.contains(key) || (known && known->contains(key)));
            // The key is remembered before the row is judged, so a row that is then skipped still
            // makes later ones repeats.
            if (repeated)
                ++counts.duplicates;
            else if (!key.isEmpty())
                seen.insert(std::move(key));
            const QString reason = skipReason(email, valid, repeated, settings);
            if (reason.isEmpty())
                ++counts.imported;
            row(email, firstName, lastName, line, record, reason);
        };
        // Progress is measured in the text's UTF-16 units, not in rows, whose number is not known
        // yet.
        if (control)
            control->total = text.size();
        if (kind == RecipientImport::Kind::VCard) {
            // Counting reads one card more than it counts, to know there are more.
            const QList<Recipient> cards = VCardReader::read(text, control, counting ? maxRows + 1 : -1);
            cancelled = control && control->stopRequested();
            qsizetype number = 0;
            QList<QStringView> record;
            for (const Recipient& r : cards) {
                // With a limit of 100, up to 101 cards are read; meeting the last one only sets
                // partial, and it is not counted.
                if (counting && counts.rows >= maxRows) {
                    counts.partial = true;
                    break;
                }
                // The card as a record of the vCard columns, for the kept fields.
                record = {r.email, r.firstName, r.lastName};
                for (const QString& value : r.fieldValues)
                    record << value;
                // A card has no line of its own to tell, so its number from 1 takes that place.
                // The record is filled anew for each card and must not be kept by the row
                // function.
                take(QStringView(r.email).trimmed(), r.firstName, r.lastName, ++number, &record);
            }
            return counts;
        }
        bool first = settings.headerRow;
        QString scratch;
        // The line a record begins on: line breaks counted once, as the reading goes.
        qsizetype counted = 0;
        qsizetype line = 1;
        const auto lineAt = [&](qsizetype position) {
            while (counted < position && counted < text.size()) {
                const QChar c = text.at(counted);
                if (c == u'\n' || (c == u'\r' && (counted + 1 >= text.size() || text.at(counted + 1) != u'\n')))
                    ++line;
                ++counted;
            }
            return line;
        };
        qsizetype begins = 0;
        const bool finished = DelimitedText::read(
            text, settings.delimiter,
            [&](const QList<QStringView>& record, qsizetype endPosition) {
                // Blank lines before a record are not records: it begins after them.
                qsizetype start = begins;
                while (start < text.size() && (text.at(start) == u'\n' || text.at(start) == u'\r'))
                    ++start;
                const qsizetype at = lineAt(start);
                // Set before any return below, so that the heading row and empty rows move the
                // start of the next record as well.
                begins = endPosition;
                if (first) {
                    first = false;
                    return true;
                }
                // Checked when a further record turns up, so a file with exactly maxRows rows is
                // not marked partial by its end.
                if (counting && counts.rows >= maxRows) {
                    counts.partial = true;
                    return false;
                }
                // A row of empty cells (",,," as spreadsheets write a blank
                // row) holds no recipient: not a row with a bad address.
                if (std::all_of(record.cbegin(), record.cend(), [](QStringView cell) { return cell.trimmed().isEmpty(); })) {
                    // Counted apart from rows, so empty rows do not use up maxRows and are not
                    // listed as skipped.
                    ++counts.empty;
                    return true;
                }
                const RecipientImport::Fields f = RecipientImport::fieldsOf(record, settings, scratch);
                take(f.email, f.firstName, f.lastName, at, &record);
                return true;
            },
            control);
        cancelled = !finished;
        return counts;
    }
};

} // namespace

// With maxRows of 0 or more this only counts: result.recipients gets its field names but no rows.
RecipientImport::Result RecipientImport::read(const QString& text, Kind kind, const Settings& settings,
                                              const ListAddresses* known, ImportControl* control, qsizetype maxRows)
{
    Result result;
    const bool counting = maxRows >= 0;
    if (!counting)
        result.recipients.reserve(text.count(u'\n') + 1);
    // The kept columns not chosen as the address or a name.
    QList<Settings::KeptColumn> kept;
    // A list file has just its three fields, so kept columns are passed over for it even when the
    // settings name some.
    if (kind == Kind::Table || kind == Kind::VCard) {
        for (const Settings::KeptColumn& k : settings.keptColumns) {
            // Settings are checked again here, since a column that is both a name and a kept one
            // would be stored twice.
            if (k.column >= 0 && k.column != settings.emailColumn && k.column != settings.firstNameColumn
                && k.column != settings.lastNameColumn && k.column != settings.fullNameColumn && !k.name.trimmed().isEmpty())
                kept << k;
        }
    }
    QStringList names;
    for (const Settings::KeptColumn& k : std::as_const(kept))
        names << k.name.trimmed();
    // The names are set before the first row is added; names, kept and values share one order, so
    // values[k] belongs to names[k].
    result.recipients.setFieldNames(names);
    // One list serves all the rows. Each slot is written again for every row, with an empty text
    // where the record is short, so nothing is carried over from the row before.
    QStringList values(kept.size());
    result.counts = Walk::run(text, kind, settings, known, control, maxRows, result.cancelled,
                              [&](QStringView email, QStringView firstName, QStringView lastName, qsizetype,
                                  const QList<QStringView>* record, const QString& skipped) {
                                  if (counting || !skipped.isEmpty())
                                      return;
                                  // With nothing to keep, the row goes in straight from the views.
                                  if (kept.isEmpty() || !record) {
                                      result.recipients.append(email, firstName, lastName);
                                      return;
                                  }
                                  for (qsizetype k = 0; k < kept.size(); ++k) {
                                      const int column = kept.at(k).column;
                                      const QStringView cell = column < record->size() ? record->at(column).trimmed()
                                                                                      : QStringView();
                                      // A table's cell kept from being a formula reads as it was.
                                      values[k] = (kind == Kind::Table ? DelimitedText::fromText(cell) : cell).toString();
                                  }
                                  result.recipients.append(email, firstName, lastName, values);
                              });
    return result;
}

// Walks the text as read() does but keeps the rows that were left out, each with its line and
// reason. known must be as it was for the import: once the imported addresses are in it, those
// rows would count as duplicates.
RecipientImport::Skipped RecipientImport::skipped(const QString& text, Kind kind, const Settings& settings,
                                                  const ListAddresses* known, qsizetype most, qsizetype maxRows)
{
    Skipped out;
    if (kind == Kind::VCard)
        out.headings = vCardHeadings();
    else
        out.headings = preview(text, kind, settings, 1).headings;
    bool cancelled = false;
    const Counts counts = Walk::run(text, kind, settings, known, nullptr, maxRows, cancelled,
                                    [&](QStringView email, QStringView firstName, QStringView lastName, qsizetype line,
                                        const QList<QStringView>* record, const QString& reason) {
                                        // The walk hands over every row; an empty reason means
                                        // that it would be imported.
                                        if (reason.isEmpty())
                                            return;
                                        // total goes on past the limit: of 500 skipped rows with
                                        // most at 100, 100 are stored and total is 500. A negative
                                        // most stores them all.
                                        ++out.total;
                                        if (most >= 0 && out.rows.size() >= most)
                                            return;
                                        // The fields are copied into strings, since the record's
                                        // views are only good during this call.
                                        SkippedRow row{line, reason, {}};
                                        if (record) {
                                            // As the preview shows them: a field kept from being a formula reads as it was.
                                            for (const QStringView field : *record)
                                                row.fields << DelimitedText::fromText(field.toString()).toString();
                                        }
                                        else
                                            row.fields = QStringList{email.toString(), firstName.toString(), lastName.toString()};
                                        out.rows.append(std::move(row));
                                    });
    out.partial = counts.partial;
    return out;
}

// kind must be the one skipped() was given, as it decides whether the first column is headed as a
// card number or a line.
QByteArray RecipientImport::skippedCsv(const Skipped& skipped, Kind kind)
{
    QString out;
    const QString where = kind == Kind::VCard ? QCoreApplication::translate("RecipientImport", "Card")
                                              : QCoreApplication::translate("RecipientImport", "Line");
    // Two columns go before the file's own, in the heading and in each row alike, so the fields
    // stay under their headings.
    DelimitedText::appendRecord(out, QStringList{where, QCoreApplication::translate("RecipientImport", "Reason")} + skipped.headings);
    for (const SkippedRow& row : skipped.rows)
        DelimitedText::appendRecord(out, QStringList{QString::number(row.line), row.reason} + row.fields);
    // The same byte-order mark as in RecipientCsv::encode(), so that a spreadsheet reads the text
    // as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}
