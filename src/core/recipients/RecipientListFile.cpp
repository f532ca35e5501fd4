#include "core/recipients/RecipientListFile.h"

#include "core/recipients/ImportControl.h"
#include "core/common/TextDecoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

const QString Source = QStringLiteral("Vardelo");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Reads fields one after the other from the text: characters of a decoded
// text, or the bytes of a file in UTF-8 or Windows-1252 (every character
// the reader looks for is ASCII, which no other byte of either stands for).
template <class View, class Text>
class FieldReader
{
public:
    explicit FieldReader(View text)
        : m_text(text)
    {
    }

    qsizetype position() const { return m_pos; }

    // The next field, or false at the end of the input.
    bool next(Text& field)
    {
        // Skipped before the test for the end, so blanks after a last comma still lead to the one
        // empty field promised there: "a,b, " gives a, b and an empty field.
        while (m_pos < m_text.size() && isBlank(at(m_pos)))
            ++m_pos;
        if (m_pos >= m_text.size()) {
            if (!m_commaPending)
                return false;
            m_commaPending = false;
            field.clear();
            return true;
        }
        m_commaPending = false;
        field.clear();
        // A quoted field goes on into readUnquoted, which appends what follows the closing quote:
        // "Ann" B gives Ann B, and directly before a comma it adds nothing.
        if (at(m_pos) == u'"')
            readQuoted(field);
        readUnquoted(field);
        skipSeparator();
        return true;
    }

    // The same as a view: into the input where the field stands there as it
    // is (no doubled quote, nothing after its closing quote), else into
    // scratch, which holds it unquoted.
    bool nextView(View& field, Text& scratch)
    {
        while (m_pos < m_text.size() && isBlank(at(m_pos)))
            ++m_pos;
        if (m_pos < m_text.size()) {
            const qsizetype start = m_pos;
            if (at(m_pos) == u'"') {
                const qsizetype close = m_text.indexOf('"', m_pos + 1);
                qsizetype after = close + 1;
                while (close >= 0 && after < m_text.size() && isBlank(at(after)))
                    ++after;
                if (close >= 0 && (after >= m_text.size() || at(after) == u',' || isLineEnd(at(after)))) {
                    m_commaPending = false;
                    m_pos = after;
                    field = m_text.sliced(start + 1, close - start - 1);
                    skipSeparator();
                    return true;
                }
            } else {
                m_commaPending = false;
                readUnquotedView(field);
                skipSeparator();
                return true;
            }
        }
        if (!next(scratch))
            return false;
        field = View(scratch);
        return true;
    }

private:
    QChar at(qsizetype i) const
    {
        // Widened through unsigned char: where char is signed, a byte from 0x80 up would otherwise
        // be extended with its sign into an unrelated code unit.
        if constexpr (std::is_same_v<View, QByteArrayView>)
            return QChar(static_cast<char16_t>(static_cast<unsigned char>(m_text[i])));
        else
            return m_text[i];
    }

    // Copies run by run between quotes. For "a""b" the first run is a, the doubled quote adds one
    // quote character, and the second run is b. Commas and line ends in between belong to the
    // field.
    void readQuoted(Text& field)
    {
        ++m_pos; // the opening quote
        while (m_pos < m_text.size()) {
            const qsizetype close = m_text.indexOf('"', m_pos);
            // Without a closing quote the field takes the whole rest of the input, later lines
            // included.
            if (close < 0) {
                field += m_text.sliced(m_pos);
                m_pos = m_text.size();
                return;
            }
            field += m_text.sliced(m_pos, close - m_pos);
            m_pos = close + 1;
            if (m_pos < m_text.size() && at(m_pos) == u'"') {
                field += '"';
                ++m_pos;
                continue;
            }
            return;
        }
    }

    // Up to the separator; after a quoted field, whatever stands before it.
    void readUnquoted(Text& field)
    {
        View rest;
        readUnquotedView(rest);
        field += rest;
    }

    void readUnquotedView(View& field)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && at(m_pos) != u',' && !isLineEnd(at(m_pos)))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && isBlank(at(end - 1)))
            --end;
        field = m_text.sliced(start, end - start);
    }

    // Steps over exactly one separator. Only a comma sets m_commaPending; a line end leaves it
    // false, so a file that ends in a line end gives no extra field.
    void skipSeparator()
    {
        if (m_pos >= m_text.size())
            return;
        if (at(m_pos) == u',') {
            ++m_pos;
            m_commaPending = true;
            return;
        }
        // CR LF is passed as a pair; taken singly, the LF would count as an empty line and put an
        // empty field into the next record, shifting all that follow.
        if (at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && at(m_pos + 1) == u'\n')
            ++m_pos;
        ++m_pos;
    }

    View m_text;
    qsizetype m_pos = 0;
    // True between passing a comma and beginning the next field; it tells next() whether the end
    // of the input still owes an empty field.
    bool m_commaPending = false;
};

// Runs through the records, three fields each, handing each to `take`.
template <class View, class Text, class Take>
bool readRecords(View text, ImportControl* control, Take take)
{
    FieldReader<View, Text> reader(text);
    Text email;
    Text first;
    Text last;
    // Counted in the units of the view, bytes or characters, the same as position(), so that
    // progress and total agree.
    if (control)
        control->total = text.size();
    qsizetype records = 0;
    // The && reads the fields in order and stops at the first one missing. As lines do not matter,
    // a short line borrows from the next: "a,b" followed by "c,d,e" gives the record a, b, c, and
    // then d and e are dropped as incomplete.
    while (reader.next(email) && reader.next(first) && reader.next(last)) {
        if (!email.isEmpty())
            take(email, first, last);
        // Looks at the control once in 4096 records, to keep the loop cheap; records with an empty
        // address count here too.
        if (control && (++records & 0xFFF) == 0) {
            // False means stopped early; records already handed to take are left for the caller to
            // discard.
            if (control->stopRequested())
                return false;
            control->reach(reader.position());
        }
    }
    return true;
}

// Takes the records of the bytes of a file in UTF-8 or Windows-1252 a
// piece at a time, decoded a field at a time: neither the file nor a
// decoded copy of it is ever held whole. A record that the end of a piece
// cuts is read again, whole, with the next piece.
class RecordPieces
{
public:
    RecordPieces(bool utf8, RecipientRows& rows, ImportControl* control)
        : m_utf8(utf8)
        , m_rows(rows)
        , m_control(control)
    {
    }

    // The bytes of a record cut by the end of the last piece.
    qsizetype waiting() const { return m_waiting.size(); }

    // False when the control was cancelled.
    bool take(QByteArrayView piece, bool last)
    {
        if (m_offset == 0 && m_waiting.isEmpty() && piece.startsWith("\xEF\xBB\xBF")) {
            piece = piece.sliced(3);
            m_offset = 3;
        }
        QByteArray joined;
        if (!m_waiting.isEmpty()) {
            // Grown in place: the piece is copied once.
            joined = std::exchange(m_waiting, QByteArray());
            joined.append(piece);
            piece = joined;
        }
        // The empty field a comma at the very end gives never makes a record
        // of its own: a reader can start afresh at the record a piece cut.
        FieldReader<QByteArrayView, QByteArray> reader(piece);
        for (;;) {
            const qsizetype start = reader.position();
            const bool whole = reader.nextView(m_fields[0], m_scratch[0]) && reader.nextView(m_fields[1], m_scratch[1])
                               && reader.nextView(m_fields[2], m_scratch[2]);
            if (!last && (!whole || reader.position() >= piece.size())) {
                m_waiting = piece.sliced(start).toByteArray();
                m_offset += start;
                return true;
            }
            if (!whole)
                return true;
            if (!m_fields[0].isEmpty())
                m_rows.appendDecoded(m_fields[0], m_fields[1], m_fields[2], m_utf8);
            if (m_control && (++m_records & 0xFFF) == 0) {
                if (m_control->stopRequested())
                    return false;
                m_control->reach(m_offset + reader.position());
            }
        }
    }

private:
    const bool m_utf8;
    RecipientRows& m_rows;
    ImportControl* const m_control;
    QByteArray m_waiting;
    qint64 m_offset = 0; // where the bytes handed to the reader start in the file
    qsizetype m_records = 0;
    QByteArrayView m_fields[3]; // into the piece, or into m_scratch
    QByteArray m_scratch[3];    // a field with doubled quotes, unquoted
};

// How many bytes from the front end with a whole UTF-8 sequence: the few
// of one cut by the end of a piece are checked with the next piece.
qsizetype wholeUtf8(QByteArrayView bytes)
{
    qsizetype i = bytes.size();
    int following = 0;
    while (i > 0 && following < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++following;
    }
    if (i == 0)
        return bytes.size();
    const auto lead = static_cast<unsigned char>(bytes[i - 1]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > following + 1 ? i - 1 : bytes.size();
}

qint64& pieceBytes()
{
    static qint64 bytes = RecipientListFile::PieceBytes;
    return bytes;
}

// Doubles the quotes so that readQuoted gets the same field back: a"b is written as "a""b". A copy
// is made only for a field that holds a quote.
void appendQuoted(QString& out, QStringView field)
{
    out += QLatin1Char('"');
    if (field.contains(QLatin1Char('"'))) {
        QString doubled = field.toString();
        doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out += doubled;
    } else {
        out += field;
    }
    out += QLatin1Char('"');
}

ErrorRecord fileError(std::int32_t number, const QString& what, const QString& fileName, const QString& reason)
{
    ErrorRecord error;
    error.number = number;
    error.source = Source;
    // One arg() call with all three texts replaces the markers in a single pass, so a %1 or %3
    // within a file name is left alone.
    error.description = QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(fileName), reason);
    return error;
}

} // namespace

QString RecipientListFile::decode(const QByteArray& bytes)
{
    return TextDecoding::decode(bytes);
}

QList<Recipient> RecipientListFile::parse(QStringView text)
{
    QList<Recipient> recipients;
    readRecords<QStringView, QString>(text, nullptr, [&](const QString& e, const QString& f, const QString& l) {
        recipients.append(Recipient{e, f, l});
    });
    return recipients;
}

RecipientRows RecipientListFile::parseBytes(QByteArrayView bytes, ImportControl* control)
{
    const TextDecoding::Encoding encoding = TextDecoding::detect(bytes);
    if (encoding == TextDecoding::Encoding::Utf16LE || encoding == TextDecoding::Encoding::Utf16BE) {
        // Two bytes a letter: read as the text it is.
        return RecipientRows::fromList(parse(TextDecoding::decode(bytes, encoding)));
    }
    RecipientRows rows;
    // Room for a record a line.
    rows.reserve(bytes.count('\n') + 1);
    if (control)
        control->total = bytes.size();
    RecordPieces pieces(encoding == TextDecoding::Encoding::Utf8, rows, control);
    return pieces.take(bytes, true) ? std::move(rows) : RecipientRows();
}

QByteArray RecipientListFile::encode(const QList<Recipient>& recipients)
{
    const RecipientRows rows = RecipientRows::fromList(recipients);
    return encode(rows, 0, rows.size());
}

QByteArray RecipientListFile::encode(const RecipientRows& recipients, qsizetype from, qsizetype to)
{
    QString out;
    qsizetype size = 0;
    // The 10 is the punctuation of a record: six quotes, two commas, CR and LF. Doubled quotes are
    // not counted; the string grows for them.
    for (qsizetype i = from; i < to; ++i)
        size += recipients.field(i, 0).size() + recipients.field(i, 1).size() + recipients.field(i, 2).size() + 10;
    out.reserve(size);
    for (qsizetype i = from; i < to; ++i) {
        appendQuoted(out, recipients.field(i, 0));
        out += QLatin1Char(',');
        appendQuoted(out, recipients.field(i, 1));
        out += QLatin1Char(',');
        appendQuoted(out, recipients.field(i, 2));
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

RecipientListFile::ReadResult RecipientListFile::read(const QString& fileName, ImportControl* control)
{
    ReadResult result;
    QFile file(fileName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        const bool missing = !QFileInfo::exists(fileName);
        result.error = fileError(missing ? ErrorRecord::FileNotFound : ErrorRecord::PathFileAccessError,
                                 QCoreApplication::translate("RecipientListFile", "Cannot open"), fileName,
                                 missing ? QCoreApplication::translate("RecipientListFile", "the file does not exist")
                                         : QCoreApplication::translate("RecipientListFile", "this is not a file"));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = fileError(ErrorRecord::PathFileAccessError, QCoreApplication::translate("RecipientListFile", "Cannot open"), fileName,
                                 file.errorString());
        return result;
    }
    result.opened = true;
    const auto failedRead = [&] {
        result.error = fileError(ErrorRecord::DeviceIoError, QCoreApplication::translate("RecipientListFile", "Cannot read"),
                                 fileName, file.errorString());
    };
    const QByteArray head = file.peek(64 * 1024);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") || TextDecoding::unmarkedUtf16(head)) {
        // Two bytes a letter: read whole, as the text it is.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            failedRead();
        result.recipients = parseBytes(bytes, control);
        return result;
    }
    // The file is read twice, a piece at a time: once for its character set
    // (UTF-8 only when all of it is) and its lines, then for its records.
    bool utf8 = true;
    qsizetype lines = 1;
    QByteArray cut; // the start of a UTF-8 sequence the piece's end cut
    while (!file.atEnd()) {
        QByteArray piece = file.read(pieceBytes());
        if (piece.isEmpty())
            break;
        lines += piece.count('\n');
        if (utf8) {
            piece.prepend(cut);
            const qsizetype whole = wholeUtf8(piece);
            utf8 = TextDecoding::isUtf8(QByteArrayView(piece).first(whole));
            cut = piece.sliced(whole);
        }
    }
    utf8 = utf8 && cut.isEmpty();
    if (file.error() != QFileDevice::NoError || !file.seek(0)) {
        failedRead();
        return result;
    }
    if (control)
        control->total = file.size();
    result.recipients.reserve(lines);
    RecordPieces pieces(utf8, result.recipients, control);
    for (;;) {
        // A record longer than a piece is read with a piece as long as it, so
        // that it is not read again and again.
        const QByteArray piece = file.read(std::max<qint64>(pieceBytes(), pieces.waiting()));
        const bool last = piece.isEmpty() || file.atEnd() || file.error() != QFileDevice::NoError;
        if (!pieces.take(piece, last)) {
            result.recipients = RecipientRows();
            return result;
        }
        if (last)
            break;
    }
    if (file.error() != QFileDevice::NoError)
        failedRead();
    return result;
}

void RecipientListFile::setPieceBytesForTests(qint64 bytes)
{
    pieceBytes() = bytes;
}

std::optional<ErrorRecord> RecipientListFile::write(const QString& fileName, const QList<Recipient>& recipients)
{
    return write(fileName, RecipientRows::fromList(recipients));
}

std::optional<ErrorRecord> RecipientListFile::write(const QString& fileName, const RecipientRows& recipients)
{
    // Written beside the file and renamed over it at the end: a failed
    // write never leaves half a list, nor spoils the file that was there.
    QSaveFile file(fileName);
    // Tested in this order, so open() is not tried for an empty name or a folder; the message
    // below is chosen by the same tests.
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::WriteOnly)) {
        return fileError(ErrorRecord::PathFileAccessError, QCoreApplication::translate("RecipientListFile", "Cannot write"), fileName,
                         fileName.isEmpty()               ? QCoreApplication::translate("RecipientListFile", "no file name was given")
                             : QFileInfo(fileName).isDir() ? QCoreApplication::translate("RecipientListFile", "this is a folder")
                                                           : file.errorString());
    }
    // In slices, so a long list is never held twice more in memory.
    constexpr qsizetype Slice = 4096;
    // 10000 recipients go out as 0 to 4096, 4096 to 8192 and 8192 to 10000. Slices end between
    // records, so joined they equal one single encoding. An empty list skips the loop and commits
    // an empty file.
    for (qsizetype from = 0; from < recipients.size(); from += Slice) {
        const QByteArray bytes = encode(recipients, from, std::min(recipients.size(), from + Slice));
        if (file.write(bytes) != bytes.size()) {
            // Taken before cancelWriting(), so the message tells of the write that failed.
            const QString reason = file.errorString();
            file.cancelWriting();
            return fileError(ErrorRecord::DeviceIoError, QCoreApplication::translate("RecipientListFile", "Cannot write"), fileName, reason);
        }
    }
    // Only this puts the new contents in place of the old file; each return before it leaves that
    // file untouched.
    if (!file.commit())
        return fileError(ErrorRecord::DeviceIoError, QCoreApplication::translate("RecipientListFile", "Cannot write"), fileName, file.errorString());
    return std::nullopt;
}
