#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One response of an IMAP server (RFC 9051 section 7): its line, with the
// literals it carried taken out and kept apart, in order. A literal's place
// in the line keeps its "{n}" announcement.
struct ImapResponse
{
    QByteArray line;
    QList<QByteArray> literals;

    bool isContinuation() const { return line.startsWith('+'); }
    bool isUntagged() const { return line.startsWith("* "); }
    // The tag of a tagged response; empty for "*" and "+".
    QByteArray tag() const;
    // After the tag or "*": "OK", "NO", "BAD", "BYE", "PREAUTH", or a
    // number for "* 3 EXISTS"; then what follows it.
    QByteArray word(int index) const;
    // The text after the status word, without a response code.
    QString text() const;
    // The response code in brackets after the status, e.g. "UIDVALIDITY 7".
    QByteArray code() const;
};

// Splits what a server sends into responses. Bounded: a line longer than
// the line limit or a literal beyond the literal limit is an error, so
// that a hostile server cannot make the program hold without end.
class ImapResponseReader
{
public:
    ImapResponseReader(qsizetype lineLimit = 64 * 1024, qsizetype literalLimit = 8 * 1024 * 1024);

    // The responses the bytes complete; an error stops the reader.
    QList<ImapResponse> feed(const QByteArray& bytes);
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    void reset();

private:
    qsizetype m_lineLimit;
    qsizetype m_literalLimit;
    QByteArray m_buffer;
    ImapResponse m_current;
    qsizetype m_literalLeft = -1; // bytes of a literal still to come; -1 when reading a line
    QString m_error;
};
