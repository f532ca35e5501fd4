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
// the line limit, a literal beyond the literal limit or a response whose
// literals together pass the response limit is an error, found when the
// literal is announced, so that a hostile server cannot make the program
// hold without end.
class ImapResponseReader
{
public:
    enum class Fault { None, LongLine, LongLiteral, LongResponse };

    ImapResponseReader(qsizetype lineLimit = 64 * 1024, qsizetype literalLimit = 8 * 1024 * 1024,
                       qsizetype responseLimit = 16 * 1024 * 1024);

    void setLimits(qsizetype literalLimit, qsizetype responseLimit);
    qsizetype lineLimit() const { return m_lineLimit; }
    qsizetype responseLimit() const { return m_responseLimit; }

    // The responses the bytes complete; an error stops the reader.
    QList<ImapResponse> feed(const QByteArray& bytes);
    bool failed() const { return m_fault != Fault::None; }
    Fault fault() const { return m_fault; }
    // For LongLiteral, the size the server announced.
    qint64 faultSize() const { return m_faultSize; }
    QString error() const;
    void reset();

private:
    void stop(Fault fault, qint64 size = 0);

    qsizetype m_lineLimit;
    qsizetype m_literalLimit;
    qsizetype m_responseLimit;
    QByteArray m_buffer;
    ImapResponse m_current;
    qint64 m_currentLiterals = 0; // bytes the current response's literals announced
    qsizetype m_literalLeft = -1; // bytes of a literal still to come; -1 when reading a line
    Fault m_fault = Fault::None;
    qint64 m_faultSize = 0;
};
