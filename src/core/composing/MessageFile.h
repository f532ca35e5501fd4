#pragma once

#include "core/common/ErrorRecord.h"

#include <QString>

#include <optional>

// A message body loaded with Browse. HTML files (.htm, .html) are shown as
// formatted text and RTF files (.rtf) by their text; every other file is
// plain text, read as UTF-8 or, failing that, Windows-1252. Only the plain
// text of what is shown is ever sent.
class MessageFile
{
public:
    enum class Kind { PlainText, Html };
    struct Loaded
    {
        Kind kind = Kind::PlainText;
        QString text;
        std::optional<ErrorRecord> error;
    };

    static Loaded load(const QString& fileName);
    // The text of an RTF document: paragraphs, tabs and characters, without
    // its control words, font and colour tables.
    static QString rtfToText(const QByteArray& rtf);
};
