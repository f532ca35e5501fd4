/*
 * Renders a message into the octets that go on the wire, choosing each text part's transfer
 * encoding from its flags and from whether the server offers 8BITMIME. dataFor() writes a single
 * body itself and joins the pieces of dataChunksFor() for a multipart one, while dataChunksFor()
 * hands a single body back to dataFor(). They call each other but cannot loop, since both branch
 * on isMultipart(). Rendering changes nothing in the message, so it can be repeated for another
 * server.
 */
#include "smtp/SmtpMessage.h"

#include "smtp/MimeWords.h"

namespace {

// A long line outranks the rest: even pure ASCII then goes as quoted-printable, whose soft line
// breaks keep lines short. Other non-ASCII text goes unencoded only where 8BITMIME is offered.
SmtpMessage::Transfer transferOf(bool ascii, bool longLine, bool eightBitMime)
{
    if (longLine)
        return SmtpMessage::Transfer::QuotedPrintable;
    if (ascii)
        return SmtpMessage::Transfer::SevenBit;
    return eightBitMime ? SmtpMessage::Transfer::EightBit : SmtpMessage::Transfer::QuotedPrintable;
}

const char* transferName(SmtpMessage::Transfer transfer)
{
    switch (transfer) {
    case SmtpMessage::Transfer::SevenBit: return "7bit";
    case SmtpMessage::Transfer::EightBit: return "8bit";
    case SmtpMessage::Transfer::QuotedPrintable: return "quoted-printable";
    }
    return "7bit";
}

// Appends text with every line that begins with "." given another one.
void appendDotStuffed(QByteArray& data, QByteArrayView content)
{
    // The receiver takes a lone "." as the end of DATA and strips one leading dot from other
    // lines, so ".a" has to leave as "..a". A last line without a line feed is handled as well.
    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype next = content.indexOf('\n', lineStart);
        next = next < 0 ? content.size() : next + 1;
        if (content[lineStart] == '.')
            data += '.';
        data.append(content.sliced(lineStart, next - lineStart));
        lineStart = next;
    }
}

} // namespace

SmtpMessage::Transfer SmtpMessage::transferFor(bool eightBitMime) const
{
    return transferOf(bodyIsAscii, hasLongLine, eightBitMime);
}

QByteArray SmtpMessage::dataFor(bool eightBitMime, Framing framing) const
{
    if (isMultipart()) {
        QByteArray data;
        for (const QByteArray& chunk : dataChunksFor(eightBitMime, framing))
            data += chunk;
        return data;
    }
    const Transfer transfer = transferOf(bodyIsAscii, hasLongLine, eightBitMime);
    const QByteArray content = transfer == Transfer::QuotedPrintable ? MimeWords::quotedPrintable(body) : body;

    QByteArray data;
    // An estimate with room for header lines and added dots; it only saves reallocations.
    data.reserve(content.size() + content.size() / 64 + 1024);
    for (qsizetype i = 0; i < headerLines.size(); ++i) {
        if (i == contentLengthLine) {
            // The name as given, one blank, then the octets of the body as
            // sent: after line-end conversion and transfer encoding, with
            // its final line end, before dot-stuffing.
            const QByteArray& line = headerLines[i];
            data += line.left(line.indexOf(':') + 1) + "  " + QByteArray::number(content.size());
        } else {
            data += headerLines[i];
        }
        data += "\r\n";
    }
    // SevenBit gets no field, as 7bit is what MIME assumes without one.
    if (transfer == Transfer::EightBit)
        data += "Content-Transfer-Encoding: 8bit\r\n";
    else if (transfer == Transfer::QuotedPrintable)
        data += "Content-Transfer-Encoding: quoted-printable\r\n";
    data += "\r\n";
    if (framing == Framing::Chunk)
        return data + content;
    appendDotStuffed(data, content);
    // The dot must stand on a line of its own, so this relies on the content ending with a line
    // end.
    data += ".\r\n";
    return data;
}

QList<QByteArray> SmtpMessage::dataChunksFor(bool eightBitMime, Framing framing) const
{
    if (!isMultipart())
        return {dataFor(eightBitMime, framing)};
    const bool mixed = !attachmentParts.isEmpty();
    const bool alternative = !htmlBody.isEmpty();
    // The three suffixes keep the nested delimiters apart, so only the common base has to be
    // absent from the texts.
    const QByteArray mixedBoundary = boundary + "_m";
    const QByteArray altBoundary = boundary + "_a";
    const bool related = alternative && !relatedParts.isEmpty();
    const QByteArray relatedBoundary = boundary + "_r";

    // A text part: its own Content-Type and transfer encoding; the line
    // end before the next boundary belongs to the boundary.
    const auto textPart = [&](const QByteArray& type, const QByteArray& text, bool ascii, bool longLine) {
        const Transfer transfer = transferOf(ascii, longLine, eightBitMime);
        QByteArray part = type + "\r\nContent-Transfer-Encoding: " + transferName(transfer) + "\r\n\r\n";
        part += transfer == Transfer::QuotedPrintable ? MimeWords::quotedPrintable(text) : text;
        return part;
    };
    // The Content-Type given for the body describes the plain text, so it moves down into that
    // part; the header loop below writes the multipart type in its place.
    const QByteArray plainType = contentTypeLine >= 0 ? headerLines[contentTypeLine]
                                                      : QByteArray("Content-Type: text/plain; charset=UTF-8");
    QByteArray text = "This is a message in several parts (MIME).\r\n";
    if (mixed)
        text += "--" + mixedBoundary + "\r\n";
    if (alternative) {
        // With attachments the alternative is itself the first part of the mixed body and needs
        // its own type; without them the message header names altBoundary.
        if (mixed)
            text += "Content-Type: multipart/alternative;\r\n\tboundary=\"" + altBoundary + "\"\r\n\r\n";
        text += "--" + altBoundary + "\r\n";
        text += textPart(plainType, body, bodyIsAscii, hasLongLine);
        text += "--" + altBoundary + "\r\n";
        if (related) {
            text += "Content-Type: multipart/related; type=\"text/html\";\r\n\tboundary=\"" + relatedBoundary
                    + "\"\r\n\r\n--" + relatedBoundary + "\r\n";
        }
        // Comes after the plain text because readers show the last alternative they understand.
        text += textPart("Content-Type: text/html; charset=UTF-8", htmlBody, htmlIsAscii, htmlHasLongLine);
        if (related) {
            // Base64 under header lines: no line begins with ".".
            for (const QByteArray& part : relatedParts)
                text += "--" + relatedBoundary + "\r\n" + part;
            text += "--" + relatedBoundary + "--\r\n";
        }
        text += "--" + altBoundary + "--\r\n";
    } else {
        text += textPart(plainType, body, bodyIsAscii, hasLongLine);
    }
    // The body's octets as they go out, before dot-stuffing.
    qsizetype bodySize = text.size();
    // Separators are built ahead of the header because their length counts in the size that the
    // header states.
    QList<QByteArray> between;
    for (qsizetype i = 0; i < attachmentParts.size(); ++i) {
        between.append("--" + mixedBoundary + "\r\n");
        bodySize += between.last().size() + attachmentParts[i].size();
    }
    const QByteArray closing = mixed ? "--" + mixedBoundary + "--\r\n" : QByteArray();
    bodySize += closing.size();

    QByteArray head;
    head.reserve(text.size() + text.size() / 64 + 2048);
    for (qsizetype i = 0; i < headerLines.size(); ++i) {
        const QByteArray& line = headerLines[i];
        if (i == contentLengthLine)
            head += line.left(line.indexOf(':') + 1) + "  " + QByteArray::number(bodySize);
        else if (i == contentTypeLine)
            head += QByteArray("Content-Type: multipart/") + (mixed ? "mixed" : "alternative") + ";\r\n\tboundary=\""
                    + (mixed ? mixedBoundary : altBoundary) + '"';
        else
            head += line;
        head += "\r\n";
    }
    head += "\r\n";
    if (framing == Framing::Chunk)
        head += text;
    else
        appendDotStuffed(head, text);

    // Attachment parts are base64 under header lines: no line of theirs
    // begins with ".", so they go as they are.
    QList<QByteArray> chunks{head};
    for (qsizetype i = 0; i < attachmentParts.size(); ++i) {
        chunks.append(between[i]);
        chunks.append(attachmentParts[i]);
    }
    // Without attachments closing is empty, so the last piece is then just the terminating dot
    // line, or an empty array for Chunk.
    chunks.append(framing == Framing::Chunk ? closing : closing + ".\r\n");
    return chunks;
}
