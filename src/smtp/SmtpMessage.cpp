#include "SmtpMessage.h"

#include "MimeWords.h"

SmtpMessage::Transfer SmtpMessage::transferFor(bool eightBitMime) const
{
    if (hasLongLine)
        return Transfer::QuotedPrintable;
    if (bodyIsAscii)
        return Transfer::SevenBit;
    return eightBitMime ? Transfer::EightBit : Transfer::QuotedPrintable;
}

QByteArray SmtpMessage::dataFor(bool eightBitMime) const
{
    const Transfer transfer = transferFor(eightBitMime);
    const QByteArray content = transfer == Transfer::QuotedPrintable ? MimeWords::quotedPrintable(body) : body;

    QByteArray data;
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
    if (transfer == Transfer::EightBit)
        data += "Content-Transfer-Encoding: 8bit\r\n";
    else if (transfer == Transfer::QuotedPrintable)
        data += "Content-Transfer-Encoding: quoted-printable\r\n";
    data += "\r\n";

    // Dot-stuffing: a line that begins with "." gets another one.
    qsizetype lineStart = 0;
    while (lineStart < content.size()) {
        qsizetype next = content.indexOf('\n', lineStart);
        next = next < 0 ? content.size() : next + 1;
        if (content[lineStart] == '.')
            data += '.';
        data.append(content.constData() + lineStart, next - lineStart);
        lineStart = next;
    }
    data += ".\r\n";
    return data;
}
