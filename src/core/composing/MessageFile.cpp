/*
 * Loads a file chosen as a message body and turns its bytes into text, or into an error record
 * when it cannot be read. The content decides first: RTF is reduced to its text by a small
 * one-pass scanner, HTML is decoded but kept as markup and flagged as such, and the rest is
 * decoded as plain text. The scanner tracks the depth of braces to leave out groups such as font
 * tables, and collects escaped bytes until something else has to follow them in the output.
 */
#include "core/composing/MessageFile.h"

#include "core/common/TextDecoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace {

ErrorRecord loadError(std::int32_t number, const QString& fileName, const QString& reason)
{
    return ErrorRecord{number, QStringLiteral("Vardelo"),
                       QCoreApplication::translate("MessageFile", "Cannot load \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason), {},
                       0};
}

} // namespace

MessageFile::Loaded MessageFile::load(const QString& fileName)
{
    Loaded loaded;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists()) {
        loaded.error = loadError(ErrorRecord::FileNotFound, fileName, QCoreApplication::translate("MessageFile", "the file does not exist"));
        return loaded;
    }
    // A folder exists too, so it passes the check above and is turned away here.
    if (!info.isFile()) {
        loaded.error = loadError(ErrorRecord::PathFileAccessError, fileName, QCoreApplication::translate("MessageFile", "this is not a file"));
        return loaded;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = loadError(ErrorRecord::PathFileAccessError, fileName, file.errorString());
        return loaded;
    }
    const QByteArray bytes = file.readAll();
    // What was read before a failure is still returned by readAll, so only the file's error state
    // tells a cut-off body from a whole one.
    if (file.error() != QFileDevice::NoError) {
        loaded.error = loadError(ErrorRecord::DeviceIoError, fileName, file.errorString());
        return loaded;
    }
    const QString suffix = info.suffix().toLower();
    // The opening bytes count as much as the suffix, so RTF saved as .txt or .html is still
    // converted. Its kind stays plain text, since only the extracted text is handed on.
    if (suffix == QLatin1String("rtf") || bytes.startsWith("{\\rtf")) {
        loaded.text = rtfToText(bytes);
    } else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        loaded.kind = Kind::Html;
        loaded.text = TextDecoding::decode(bytes);
    } else {
        loaded.text = TextDecoding::decode(bytes);
    }
    return loaded;
}

QString MessageFile::rtfToText(const QByteArray& rtf)
{
    QString out;
    QByteArray pendingBytes; // \'hh escapes, decoded together
    const auto flushBytes = [&] {
        if (!pendingBytes.isEmpty()) {
            out += TextDecoding::decodeWindows1252(pendingBytes);
            pendingBytes.clear();
        }
    };
    // Groups whose text is not part of the document.
    static const QList<QByteArray> hidden{"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",
                                          "themedata", "colorschememapping", "latentstyles", "datastore"};
    int depth = 0;
    int hiddenDepth = -1; // depth at which a hidden group started
    int skipAfterUnicode = 0;
    qsizetype i = 0;
    const qsizetype n = rtf.size();
    while (i < n) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            // A group opening with \* is one that a reader may skip if it does not know it; here
            // each such group is hidden. Inside a hidden group the outer depth is kept.
            if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*' && hiddenDepth < 0)
                hiddenDepth = depth;
            continue;
        }
        if (c == '}') {
            // Only the brace that closes the group where hiding began ends it. In
            // "{\rtf1{\fonttbl{\f0 Arial;}}Hi}" hiding starts at depth 2, the brace closing depth
            // 3 changes nothing, the next one ends it, and "Hi" comes out.
            if (hiddenDepth == depth)
                hiddenDepth = -1;
            --depth;
            ++i;
            continue;
        }
        // Line breaks in the RTF source only wrap the file; those of the text come from \par and
        // \line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        const bool visible = hiddenDepth < 0;
        if (c != '\\') {
            if (skipAfterUnicode > 0) {
                --skipAfterUnicode;
            } else if (visible) {
                flushBytes();
                pendingBytes += c;
                flushBytes();
            }
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const char next = rtf[i];
        if (next == '\\' || next == '{' || next == '}') {
            if (visible)
                pendingBytes += next;
            ++i;
            continue;
        }
        if (next == '\'') {
            // Two hex digits name one Windows-1252 byte: \'e9 is 233, "é". The step of 3 passes
            // the quote and both digits even when they are not valid hex, and such an escape adds
            // nothing.
            if (i + 2 < n && visible) {
                bool ok = false;
                const int value = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    if (skipAfterUnicode > 0)
                        --skipAfterUnicode;
                    else
                        pendingBytes += static_cast<char>(value);
                }
            }
            i += 3;
            continue;
        }
        // A control symbol is a single character with no parameter or delimiter, so one step
        // passes it. Of those that get this far, only \~, the non-breaking space, leaves text.
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            if (next == '~' && visible)
                out += QChar(0x00A0);
            ++i;
            continue;
        }
        qsizetype wordEnd = i;
        while (wordEnd < n && std::isalpha(static_cast<unsigned char>(rtf[wordEnd])))
            ++wordEnd;
        const QByteArray word = rtf.mid(i, wordEnd - i);
        qsizetype numberEnd = wordEnd;
        if (numberEnd < n && (rtf[numberEnd] == '-' || std::isdigit(static_cast<unsigned char>(rtf[numberEnd]))))
            ++numberEnd;
        while (numberEnd < n && std::isdigit(static_cast<unsigned char>(rtf[numberEnd])))
            ++numberEnd;
        const int parameter = rtf.mid(wordEnd, numberEnd - wordEnd).toInt();
        i = numberEnd;
        // One space after a control word belongs to the word and is not text; a second one would
        // be printed.
        if (i < n && rtf[i] == ' ')
            ++i;
        // Hiding starts at the depth of the group the word stands in, so the rest of that group
        // goes with it. A listed word inside a group already hidden must not move that depth, or
        // hiding would end too early.
        if (hidden.contains(word) && hiddenDepth < 0)
            hiddenDepth = depth;
        if (!visible && hiddenDepth >= 0 && hiddenDepth != depth)
            continue;
        if (hiddenDepth >= 0)
            continue;
        // Escaped bytes waiting here stand before this word in the document, so they go out before
        // the break, tab or character it adds.
        flushBytes();
        if (word == "par" || word == "line")
            out += QLatin1Char('\n');
        else if (word == "tab")
            out += QLatin1Char('\t');
        else if (word == "u") {
            out += QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
            skipAfterUnicode = 1;
        }
    }
    // A document may end in escaped bytes with no control word after them to send them out.
    flushBytes();
    return out;
}
