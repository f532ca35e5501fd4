/*
 * Builds a ready-made MIME part for an attachment: its header lines, a blank line and the content
 * in base64. fromBytes() takes the content from memory, while fromFile() reads it in blocks and
 * can fail. Both start the part with partHead(), which writes the file name through parameter(),
 * and then let appendBase64Lines() add the encoded content behind it. There is no shared state,
 * and a finished part can be used in many messages.
 */
#include "smtp/MimeAttachment.h"

#include "smtp/MimeWords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

QByteArray MimeAttachment::base64Lines(const QByteArray& bytes)
{
    QByteArray out;
    appendBase64Lines(out, bytes);
    return out;
}

void MimeAttachment::appendBase64Lines(QByteArray& out, const QByteArray& bytes)
{
    // 57 octets make one line of 76; encoded a block of lines at a time,
    // so that the file is never held a third time as one long line.
    constexpr qsizetype LineOctets = 57;
    // A multiple of 57 is also a multiple of 3, so base64 padding can appear only in the last
    // block. One full block of 58368 octets becomes 77824 characters, exactly 1024 lines.
    constexpr qsizetype Block = LineOctets * 1024;
    // Rounded up, as a last partial line takes a line too: 100 octets make 2 lines, so 156 octets
    // are reserved with each CR LF.
    const qsizetype lines = (bytes.size() + LineOctets - 1) / LineOctets;
    out.reserve(out.size() + lines * 78);
    for (qsizetype from = 0; from < bytes.size(); from += Block) {
        // The raw view copies nothing and is valid only while bytes lives; toBase64() makes data
        // of its own.
        const QByteArray encoded = QByteArray::fromRawData(bytes.constData() + from,
                                                           std::min(Block, bytes.size() - from))
                                       .toBase64();
        for (qsizetype at = 0; at < encoded.size(); at += 76) {
            out.append(encoded.constData() + at, std::min<qsizetype>(76, encoded.size() - at));
            out.append("\r\n");
        }
    }
}

QByteArray MimeAttachment::parameter(const char* name, const QString& value)
{
    // A name that looks like an encoded word would be decoded by readers.
    bool plain = MimeWords::isAscii(value) && !MimeWords::looksEncoded(value);
    for (const QChar c : value)
        plain = plain && c.unicode() >= 0x20 && c != u'"' && c != u'\\' && c.unicode() != 0x7F;
    // The short quoted form also needs a value free of quotes, backslashes and control characters,
    // since nothing is escaped here.
    if (plain && value.size() < 60)
        return QByteArray(";\r\n\t") + name + "=\"" + value.toLatin1() + '"';
    // RFC 2231: charset'language'percent-encoded octets, in sections of a
    // line each; a character's octets stay in one section.
    QList<QByteArray> sections{QByteArray("utf-8''")};
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A surrogate pair is taken as one character, as half a pair has no UTF-8 form of its own.
        const qsizetype length = value[i].isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        QByteArray piece;
        for (const char ch : value.mid(i, length).toUtf8()) {
            const auto c = static_cast<unsigned char>(ch);
            const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                              || c == '.' || c == '_' || c == '~';
            piece += keep ? QByteArray(1, ch) : "%" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        }
        i += length - 1;
        // The first section already holds the 7 characters of the charset prefix. A piece has at
        // most 12 characters, four octets of three each, so it fits into any new section.
        if (sections.last().size() + piece.size() > 60)
            sections.append(QByteArray());
        sections.last() += piece;
    }
    QByteArray out;
    if (sections.size() == 1)
        return QByteArray(";\r\n\t") + name + "*=" + sections.first();
    // Numbered from 0: a long name gives filename*0*=, filename*1*= and so on, each on a folded
    // line.
    for (qsizetype i = 0; i < sections.size(); ++i)
        out += QByteArray(";\r\n\t") + name + '*' + QByteArray::number(i) + "*=" + sections[i];
    return out;
}

namespace {

QByteArray partHead(const QString& fileName, const QString& mimeType)
{
    return "Content-Type: " + mimeType.toLatin1() + MimeAttachment::parameter("name", fileName) + "\r\n"
           + "Content-Disposition: attachment" + MimeAttachment::parameter("filename", fileName) + "\r\n"
           + "Content-Transfer-Encoding: base64\r\n\r\n";
}

} // namespace

MimeAttachment MimeAttachment::fromBytes(const QString& fileName, const QByteArray& bytes, const QString& mimeType)
{
    MimeAttachment a;
    a.fileName = fileName;
    a.mimeType = mimeType;
    a.size = bytes.size();
    a.part = partHead(fileName, mimeType);
    appendBase64Lines(a.part, bytes);
    return a;
}

Result<MimeAttachment> MimeAttachment::fromFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        if (QFileInfo::exists(path))
            return Failure{Failure::Kind::Unreadable, QCoreApplication::translate("MimeAttachment", "it is not a file")};
        return Failure{Failure::Kind::Missing, QCoreApplication::translate("MimeAttachment", "it no longer exists")};
    }
    if (!file.open(QIODevice::ReadOnly))
        return Failure{Failure::Kind::Unreadable, file.errorString()};
    // peek() leaves the read position at the start, so the loop below still encodes these octets.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(path, file.peek(4096));
    QString name = type.isValid() ? type.name() : QStringLiteral("application/octet-stream");
    // Only a plain type/subtype goes into the header.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && !QStringLiteral("/+-._").contains(c))
            name = QStringLiteral("application/octet-stream");
    // Read a block of lines at a time: the file is never held beside its encoding.
    MimeAttachment a;
    a.fileName = QFileInfo(path).fileName();
    a.mimeType = name;
    a.part = partHead(a.fileName, name);
    // Used only to reserve memory; the loop reads to the actual end of the file.
    const qint64 expected = file.size();
    a.part.reserve(a.part.size() + (expected + 56) / 57 * 78);
    constexpr qint64 Block = 57 * 1024;
    while (!file.atEnd()) {
        const QByteArray block = file.read(Block);
        if (file.error() != QFileDevice::NoError)
            return Failure{Failure::Kind::Unreadable, file.errorString()};
        if (block.isEmpty())
            break;
        // A short read in the middle would break the lines: the rest fills it.
        QByteArray whole = block;
        while (whole.size() % 57 != 0 && !file.atEnd())
            whole += file.read(57 - whole.size() % 57);
        appendBase64Lines(a.part, whole);
        // Counts what was read, so the size matches the encoded content even if the file changed
        // meanwhile.
        a.size += whole.size();
    }
    // Covers a failed read that filled up the last block, after the check inside the loop.
    if (file.error() != QFileDevice::NoError)
        return Failure{Failure::Kind::Unreadable, file.errorString()};
    return a;
}
