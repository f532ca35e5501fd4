#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A file that goes with every message of a batch, encoded once: the header
// lines of its MIME part (type from the file's content and name, the file
// name as an RFC 2231 parameter where it is not plain ASCII) and its
// content in base64, 76 characters a line. Every message shares the same
// bytes.
class MimeAttachment
{
public:
    QString fileName;
    QString mimeType;
    qint64 size = 0;
    QByteArray part; // the part's header lines, a blank line, the base64 lines

    // The file as it is now, or why it cannot be read.
    static Result<MimeAttachment> fromFile(const QString& path);
    static MimeAttachment fromBytes(const QString& fileName, const QByteArray& bytes, const QString& mimeType);
    // Base64 in lines of 76 characters, each ended by CR LF.
    static QByteArray base64Lines(const QByteArray& bytes);
    static void appendBase64Lines(QByteArray& out, const QByteArray& bytes);
    // "; name=value" for a header: quoted when ASCII, else RFC 2231
    // (UTF-8, percent-encoded, split in numbered sections when long).
    static QByteArray parameter(const char* name, const QString& value);
};
