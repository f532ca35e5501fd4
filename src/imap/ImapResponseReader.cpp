/*
 * Turns a stream of bytes, cut anywhere by the network, into whole IMAP responses and takes those
 * apart. feed() collects bytes in m_buffer and builds one response in m_current, switching between
 * reading a line and counting off a literal by m_literalLeft. Once a limit is passed the reader
 * stays stopped, and feed() returns nothing more until reset(). The methods of ImapResponse look
 * only at the line, not into the literals.
 */
#include "imap/ImapResponseReader.h"

#include <QCoreApplication>

QByteArray ImapResponse::tag() const
{
    if (isContinuation() || isUntagged())
        return {};
    const qsizetype space = line.indexOf(' ');
    // A line without a space is a tag and nothing else.
    return space < 0 ? line : line.left(space);
}

QByteArray ImapResponse::word(int index) const
{
    // Counting starts after the tag or "*": for "* 3 EXISTS", word(0) is "3" and word(1) is
    // "EXISTS". Past the end the word is empty, and upper case spares callers the server's choice
    // of case.
    const QList<QByteArray> words = line.split(' ');
    return index + 1 < words.size() ? words.at(index + 1).toUpper() : QByteArray();
}

QByteArray ImapResponse::code() const
{
    const qsizetype open = line.indexOf(" [");
    if (open < 0)
        return {};
    const qsizetype close = line.indexOf(']', open);
    // In "* OK [UIDVALIDITY 7]" open is 4 and close is 19, so 13 characters from 6 on are taken:
    // "UIDVALIDITY 7".
    return close < 0 ? QByteArray() : line.mid(open + 2, close - open - 2);
}

QString ImapResponse::text() const
{
    // tag status [code] text
    qsizetype at = line.indexOf(' ');
    at = at < 0 ? -1 : line.indexOf(' ', at + 1);
    if (at < 0)
        return {};
    QByteArray rest = line.mid(at + 1);
    if (rest.startsWith('[')) {
        const qsizetype close = rest.indexOf(']');
        rest = close < 0 ? QByteArray() : rest.mid(close + 1).trimmed();
    }
    return QString::fromUtf8(rest);
}

ImapResponseReader::ImapResponseReader(qsizetype lineLimit, qsizetype literalLimit, qsizetype responseLimit)
    : m_lineLimit(lineLimit)
    , m_literalLimit(literalLimit)
    , m_responseLimit(responseLimit)
{
}

void ImapResponseReader::setLimits(qsizetype literalLimit, qsizetype responseLimit)
{
    m_literalLimit = literalLimit;
    m_responseLimit = responseLimit;
}

void ImapResponseReader::reset()
{
    // The limits stay as they were set.
    m_buffer.clear();
    m_current = {};
    m_currentLiterals = 0;
    m_literalLeft = -1;
    m_fault = Fault::None;
    m_faultSize = 0;
}

QString ImapResponseReader::error() const
{
    switch (m_fault) {
    case Fault::None: break;
    case Fault::LongLine: return QCoreApplication::translate("ImapSession", "the server sent a line too long to be a reply");
    case Fault::LongLiteral: return QCoreApplication::translate("ImapSession", "the server sent more than a message may hold");
    case Fault::LongResponse: return QCoreApplication::translate("ImapSession", "the server sent more in one answer than an answer may hold");
    }
    return {};
}

void ImapResponseReader::stop(Fault fault, qint64 size)
{
    // Only notes the fault; the loop in feed() has to be left by the caller.
    m_fault = fault;
    m_faultSize = size;
}

QList<ImapResponse> ImapResponseReader::feed(const QByteArray& bytes)
{
    QList<ImapResponse> out;
    if (failed())
        return out;
    m_buffer += bytes;
    qsizetype at = 0;
    while (at < m_buffer.size()) {
        // Zero counts as a literal too: after {0} nothing is taken, and the line goes on.
        if (m_literalLeft >= 0) {
            const qsizetype take = std::min(m_literalLeft, m_buffer.size() - at);
            m_current.literals.last() += QByteArrayView(m_buffer).sliced(at, take);
            at += take;
            m_literalLeft -= take;
            if (m_literalLeft > 0)
                break;
            m_literalLeft = -1;
            continue;
        }
        const qsizetype end = m_buffer.indexOf("\r\n", at);
        if (end < 0) {
            // The limit counts the line without its CR LF, however the reads cut them.
            const qsizetype waiting = m_buffer.size() - at - (m_buffer.endsWith('\r') ? 1 : 0);
            if (waiting + m_current.line.size() > m_lineLimit)
                stop(Fault::LongLine);
            break;
        }
        // What follows a literal joins the same line: "(BODY[] {5}" and ")" become "(BODY[] {5})".
        m_current.line += QByteArrayView(m_buffer).sliced(at, end - at);
        at = end + 2;
        if (m_current.line.size() > m_lineLimit) {
            stop(Fault::LongLine);
            break;
        }
        // A line that ends in {n} (or the non-synchronizing {n+}) goes on
        // after n bytes of literal.
        if (m_current.line.endsWith('}')) {
            const qsizetype open = m_current.line.lastIndexOf('{');
            QByteArray number = open < 0 ? QByteArray() : m_current.line.mid(open + 1, m_current.line.size() - open - 2);
            if (number.endsWith('+'))
                number.chop(1);
            bool ok = false;
            const qlonglong size = number.toLongLong(&ok);
            if (ok && size >= 0) {
                // Refused when announced, before a byte of it is held.
                if (size > m_literalLimit) {
                    stop(Fault::LongLiteral, size);
                    break;
                }
                // With the default limits two literals of 8 MB just fit; one byte more in a third
                // is refused.
                if (m_currentLiterals + size > m_responseLimit) {
                    stop(Fault::LongResponse, m_currentLiterals + size);
                    break;
                }
                m_currentLiterals += size;
                m_current.literals << QByteArray();
                m_current.literals.last().reserve(size);
                m_literalLeft = size;
                continue;
            }
        }
        // Braces without a number in them end the line like any other text.
        out << std::exchange(m_current, {});
        m_currentLiterals = 0;
    }
    // An unfinished line stays for the next call.
    m_buffer.remove(0, at);
    if (failed()) {
        m_buffer.clear();
        m_current = {};
    }
    // Responses completed before a fault are still handed out.
    return out;
}
