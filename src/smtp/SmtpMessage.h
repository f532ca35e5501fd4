#pragma once

#include <QByteArray>
#include <QList>

// A message ready for the SMTP dialogue: its envelope and its content. How
// the body travels depends on what the server offers, so the content is
// rendered per connection.
class SmtpMessage
{
public:
    QByteArray sender;    // envelope sender, without angle brackets
    QByteArray recipient; // the one envelope recipient
    QList<QByteArray> headerLines; // each without its CR LF
    QByteArray body;      // UTF-8, lines ending in CR LF, ending with one
    bool bodyIsAscii = true;
    bool hasLongLine = false;   // a body line over 998 octets
    bool needsSmtpUtf8 = false; // an address is not plain ASCII
    // The header line that states the body's length, or -1: rewritten with
    // the octets the body takes on the wire.
    qsizetype contentLengthLine = -1;

    // A message of several parts: the body as text/plain, then an HTML
    // alternative (UTF-8, CR LF lines) and attachments (ready parts shared
    // by every message of a batch), under a boundary found in none of them.
    QByteArray htmlBody;
    bool htmlIsAscii = true;
    bool htmlHasLongLine = false;
    QList<QByteArray> attachmentParts;
    // Octets of attachmentParts that belong to this message alone (a
    // recipient's own file), not shared with the batch's other messages.
    qint64 ownBytes = 0;
    // Parts the HTML refers to by Content-ID (pictures), ready like the
    // attachments: with them the HTML goes in a multipart/related part.
    QList<QByteArray> relatedParts;
    QByteArray boundary;
    qsizetype contentTypeLine = -1; // the body's Content-Type, moved into its part
    bool isMultipart() const { return !htmlBody.isEmpty() || !attachmentParts.isEmpty(); }

    enum class Transfer { SevenBit, EightBit, QuotedPrintable };
    // DATA content is dot-stuffed and ends with the "." line; a BDAT chunk
    // is the message as it is.
    enum class Framing { Data, Chunk };
    // The body's transfer on a server that does or does not offer 8BITMIME.
    Transfer transferFor(bool eightBitMime) const;
    // The DATA content: header lines, blank line, body, dot-stuffed, with
    // the terminating "." line.
    QByteArray dataFor(bool eightBitMime, Framing framing = Framing::Data) const;
    // The same in pieces to be written one after the other: the shared
    // attachment parts go out as they are, never copied into one buffer.
    QList<QByteArray> dataChunksFor(bool eightBitMime, Framing framing = Framing::Data) const;
};
