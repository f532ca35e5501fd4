/*
 * Cuts the received bytes into lines in feed() and has takeLine() check each one and add it to the
 * reply being built. Bytes after the last LF wait in m_buffer and the lines of an unfinished reply
 * in m_partial, so a reply may span several calls. An error lasts until reset(), but replies
 * completed before the bad line are still returned.
 */
#include "smtp/SmtpReplyParser.h"

#include <QCoreApplication>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QList<SmtpReply> SmtpReplyParser::feed(QByteArrayView bytes)
{
    QList<SmtpReply> replies;
    if (hasError())
        return replies;
    m_buffer.append(bytes);
    qsizetype start = 0;
    while (true) {
        const qsizetype end = m_buffer.indexOf('\n', start);
        if (end < 0)
            break;
        QByteArrayView line(m_buffer.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        if (line.size() > MaxLineLength) {
            m_error = QCoreApplication::translate("SmtpReplyParser", "The server sent a reply line longer than %1 characters.").arg(MaxLineLength);
            break;
        }
        if (!takeLine(line, replies))
            break;
    }
    // Consumed lines go in one step after the loop, because each line is a view into m_buffer.
    m_buffer.remove(0, start);
    // The limit counts the line without its CR LF, however a read splits them.
    if (!hasError() && m_buffer.size() - (m_buffer.endsWith('\r') ? 1 : 0) > MaxLineLength)
        m_error = QCoreApplication::translate("SmtpReplyParser", "The server sent a reply line longer than %1 characters.").arg(MaxLineLength);
    if (hasError())
        m_buffer.clear();
    return replies;
}

bool SmtpReplyParser::takeLine(QByteArrayView line, QList<SmtpReply>& replies)
{
    // Allows codes 200 to 599, alone or followed by a space or hyphen: "250-SIZE" passes, "2500"
    // does not.
    const bool shapeOk = line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])
        && line[0] >= '2' && line[0] <= '5' && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
    if (!shapeOk) {
        m_error = QCoreApplication::translate("SmtpReplyParser", "The server sent a malformed reply: \"%1\".")
                      .arg(QString::fromUtf8(line.first(std::min<qsizetype>(80, line.size()))));
        return false;
    }
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    if (!m_partial.lines.isEmpty() && m_partial.code != code) {
        m_error = QCoreApplication::translate("SmtpReplyParser", "The server sent a malformed reply: its lines carry different codes (%1, %2).")
                      .arg(m_partial.code)
                      .arg(code);
        return false;
    }
    if (m_partial.lines.size() >= MaxLines) {
        m_error = QCoreApplication::translate("SmtpReplyParser", "The server sent a reply of more than %1 lines.").arg(MaxLines);
        return false;
    }
    m_partial.code = code;
    // Text-less lines are stored as well, so a non-empty list marks a reply as begun, even after a
    // bare "250-".
    m_partial.lines.append(line.size() > 4 ? QString::fromUtf8(line.sliced(4)) : QString());
    const bool last = line.size() == 3 || line[3] == ' ';
    if (last) {
        replies.append(m_partial);
        m_partial = SmtpReply();
    }
    return true;
}

void SmtpReplyParser::reset()
{
    m_buffer.clear();
    m_partial = SmtpReply();
    m_error.clear();
}
