/*
 * Reads and writes a recipient list as comma-separated text with three fields to a record. For
 * reading, the path is checked, the bytes are decoded, and parse draws fields from a FieldReader.
 * For writing, slices of rows are encoded and go through a QSaveFile that replaces the target only
 * on commit. Failures come back as an ErrorRecord.
 */
#include "RecipientListFile.h"

#include "ImportControl.h"
#include "../common/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

// Reads fields one after the other from the text.
class FieldReader
{
public:
    explicit FieldReader(QStringView text)
        : m_text(text)
    {
    }

    qsizetype position() const { return m_pos; }

    // The next field, or false at the end of the input.
    bool next(QString& field)
    {
        // Blanks before a field are dropped, so a quote after ", " still opens a quoted field.
        while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= m_text.size()) {
            // A comma promises one more field even when nothing follows it. For "a," the first
            // call returns "a", the second an empty field, and the third false.
            if (!m_commaPending)
                return false;
            m_commaPending = false;
            field.clear();
            return true;
        }
        m_commaPending = false;
        field.clear();
        if (m_text[m_pos] == u'"')
            readQuoted(field);
        // Runs after a quoted field too: it moves past trailing blanks to the separator, and text
        // found there joins the field, so "Ann"x gives Annx.
        readUnquoted(field);
        skipSeparator();
        return true;
    }

private:
    void readQuoted(QString& field)
    {
        ++m_pos; // the opening quote
        while (m_pos < m_text.size()) {
            // Only a quote is searched for, so commas and line ends inside the quotes stay part of
            // the field.
            const qsizetype close = m_text.indexOf(u'"', m_pos);
            if (close < 0) {
                // Without a closing quote the rest of the text becomes the field, and the position
                // moves to the end.
                field += m_text.mid(m_pos);
                m_pos = m_text.size();
                return;
            }
            field += m_text.mid(m_pos, close - m_pos);
            m_pos = close + 1;
            // Two quotes in a row stand for one. "a""b" takes a, sees the second quote, adds a
            // single quote and goes on with b, giving a"b.
            if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                field += QLatin1Char('"');
                ++m_pos;
                continue;
            }
            return;
        }
    }

    // Up to the separator; after a quoted field, whatever stands before it.
    void readUnquoted(QString& field)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        // Trimming stops at the start of this stretch, so blanks that came from inside quotes
        // survive.
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        field += m_text.mid(start, end - start);
    }

    void skipSeparator()
    {
        if (m_pos >= m_text.size())
            return;
        if (m_text[m_pos] == u',') {
            ++m_pos;
            m_commaPending = true;
            return;
        }
        // CR LF is passed as one separator; otherwise the LF would be read as an extra empty
        // field. A line end sets no pending comma, so a final line break adds no field.
        if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_commaPending = false;
};

// Doubles the quotes inside the field, which is the form readQuoted turns back into single ones.
void appendQuoted(QString& out, const QString& field)
{
    out += QLatin1Char('"');
    if (field.contains(QLatin1Char('"'))) {
        QString doubled = field;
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
    // The arg call with three texts fills the markers in one pass, so a file name that holds "%3"
    // is left as it is.
    error.description = QStringLiteral("%1 \"%2\": %3").arg(what, QDir::toNativeSeparators(fileName), reason);
    return error;
}

} // namespace

QString RecipientListFile::decode(const QByteArray& bytes)
{
    return TextDecoding::decode(bytes);
}

QList<Recipient> RecipientListFile::parse(QStringView text, ImportControl* control)
{
    QList<Recipient> recipients;
    // Room for a record a line: a long list then never holds two copies
    // of itself while it grows.
    recipients.reserve(text.count(u'\n') + 1);
    FieldReader reader(text);
    Recipient record;
    // The total is counted in characters of the decoded text, the same measure as the reader's
    // position, so the two can be compared.
    if (control)
        control->total = text.size();
    qsizetype records = 0;
    // Fields are grouped by threes and not by line, because the reader treats a comma and a line
    // end alike. Input that ends within a record drops that incomplete record.
    while (reader.next(record.email) && reader.next(record.firstName) && reader.next(record.lastName)) {
        // A record without an address is left out, but its three fields have been consumed, so the
        // next record starts in the right place.
        if (!record.email.isEmpty())
            recipients.append(record);
        // The mask lets one record in 4096 through, which keeps the cost of progress reports and
        // stop checks low.
        if (control && (++records & 0xFFF) == 0) {
            // A stop gives an empty list and discards the records read so far.
            if (control->stopRequested())
                return {};
            control->reach(reader.position());
        }
    }
    return recipients;
}

QByteArray RecipientListFile::encode(const QList<Recipient>& recipients)
{
    return encode(recipients, 0, recipients.size());
}

QByteArray RecipientListFile::encode(const QList<Recipient>& recipients, qsizetype from, qsizetype to)
{
    QString out;
    qsizetype size = 0;
    for (qsizetype i = from; i < to; ++i)
        size += recipients[i].email.size() + recipients[i].firstName.size() + recipients[i].lastName.size() + 10;
    out.reserve(size);
    for (qsizetype i = from; i < to; ++i) {
        const Recipient& r = recipients[i];
        appendQuoted(out, r.email);
        out += QLatin1Char(',');
        appendQuoted(out, r.firstName);
        out += QLatin1Char(',');
        appendQuoted(out, r.lastName);
        out += QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

RecipientListFile::ReadResult RecipientListFile::read(const QString& fileName, ImportControl* control)
{
    ReadResult result;
    QFile file(fileName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        // An empty name counts as a missing file, while a folder exists and gives the access
        // error.
        const bool missing = !QFileInfo::exists(fileName);
        result.error = fileError(missing ? ErrorRecord::FileNotFound : ErrorRecord::PathFileAccessError,
                                 QStringLiteral("Cannot open"), fileName,
                                 missing ? QStringLiteral("the file does not exist")
                                         : QStringLiteral("this is not a file"));
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = fileError(ErrorRecord::PathFileAccessError, QStringLiteral("Cannot open"), fileName,
                                 file.errorString());
        return result;
    }
    result.opened = true;
    QString text;
    {
        // The inner block frees the raw bytes before parse builds the list beside the decoded
        // text.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            // The error does not end the call: the bytes that did arrive are still decoded and
            // parsed, so a result can hold an error and recipients together.
            result.error = fileError(ErrorRecord::DeviceIoError, QStringLiteral("Cannot read"), fileName,
                                     file.errorString());
        }
        text = decode(bytes);
    }
    result.recipients = parse(text, control);
    return result;
}

std::optional<ErrorRecord> RecipientListFile::write(const QString& fileName, const QList<Recipient>& recipients)
{
    // Written beside the file and renamed over it at the end: a failed
    // write never leaves half a list, nor spoils the file that was there.
    QSaveFile file(fileName);
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::WriteOnly)) {
        return fileError(ErrorRecord::PathFileAccessError, QStringLiteral("Cannot write"), fileName,
                         fileName.isEmpty()               ? QStringLiteral("no file name was given")
                             : QFileInfo(fileName).isDir() ? QStringLiteral("this is a folder")
                                                           : file.errorString());
    }
    // In slices, so a long list is never held twice more in memory.
    constexpr qsizetype Slice = 4096;
    for (qsizetype from = 0; from < recipients.size(); from += Slice) {
        // The end is exclusive and capped at the list size: 5000 rows go out as 0 to 4096 and 4096
        // to 5000. An empty list skips the loop and is committed as an empty file.
        const QByteArray bytes = encode(recipients, from, std::min(recipients.size(), from + Slice));
        if (file.write(bytes) != bytes.size()) {
            // Taken before cancelWriting, which puts an error text of its own in place of the real
            // reason.
            const QString reason = file.errorString();
            file.cancelWriting();
            return fileError(ErrorRecord::DeviceIoError, QStringLiteral("Cannot write"), fileName, reason);
        }
    }
    if (!file.commit())
        return fileError(ErrorRecord::DeviceIoError, QStringLiteral("Cannot write"), fileName, file.errorString());
    return std::nullopt;
}
