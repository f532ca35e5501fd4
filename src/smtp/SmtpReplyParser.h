#pragma once

#include "smtp/SmtpReply.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Splits the bytes a server sends into complete replies, whatever the reads
// cut them into: single lines ("250 OK", or a bare "250"), and multi-line
// replies ("250-first" ... "250 last"). Lines end in CR LF (a bare LF is
// taken too). A line longer than MaxLineLength, a reply of more than
// MaxLines lines, or a line that is not a reply line makes the stream
// malformed: the parser then stops and says why.
class SmtpReplyParser
{
public:
    static constexpr qsizetype MaxLineLength = 4096;
    static constexpr qsizetype MaxLines = 500;

    // Takes the bytes and returns the replies they complete.
    QList<SmtpReply> feed(QByteArrayView bytes);

    bool hasError() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Bytes received that do not make a complete reply yet.
    bool hasPendingBytes() const { return !m_buffer.isEmpty() || !m_partial.lines.isEmpty(); }
    void reset();

private:
    bool takeLine(QByteArrayView line, QList<SmtpReply>& replies);

    QByteArray m_buffer;
    SmtpReply m_partial;
    QString m_error;
};
