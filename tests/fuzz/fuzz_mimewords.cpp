// Header text made of what a list or a mailing holds (names, subjects):
// whatever it holds, a header field stays one field (no line break but a
// fold), within the line limit, and decodes back to the text; quoted-
// printable bodies keep to 76 characters a line and decode back exactly.
// GMime first: its GLib headers use words Qt defines as macros.
#include <gmime/gmime.h>

#include "FuzzCheck.h"

#include "smtp/HeaderLine.h"
#include "smtp/MimeWords.h"

#include <QList>
#include <QStringDecoder>

#include <mutex>

namespace {

// Every line break is CR LF followed by a blank (a fold); no line longer
// than the limit.
bool oneField(const QByteArray& field)
{
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\r') {
            if (i + 2 >= field.size() || field[i + 1] != '\n' || (field[i + 2] != ' ' && field[i + 2] != '\t'))
                return false;
            if (i - lineStart > HeaderLine::Limit)
                return false;
            lineStart = i + 2;
            ++i;
        } else if (c == '\n' || c == '\0') {
            return false;
        }
    }
    return field.size() - lineStart <= HeaderLine::Limit;
}

// Whether the field's value reads back as the text, blanks around it
// aside: as it stands once unfolded, or with its encoded words decoded one
// by one (GMime joins neighbouring words of one charset before decoding,
// and loses what follows a word's base64 padding).
bool readsBackAs(const QByteArray& field, qsizetype valueStart, const QString& text)
{
    QByteArray value = field.mid(valueStart);
    value.replace("\r\n", "");
    value = value.trimmed();
    if (QString::fromUtf8(value) == text.trimmed())
        return true;
    QString out;
    for (const QByteArray& word : value.split(' ')) {
        gchar* decoded = g_mime_utils_header_decode_text(nullptr, word.constData());
        // A byte-order mark of the text's own is kept (QString::fromUtf8 drops one).
        out += QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(QByteArrayView(decoded));
        g_free(decoded);
    }
    if (qEnvironmentVariableIsSet("FUZZ_DEBUG"))
        std::fprintf(stderr, "%s\n[%s]\n", field.constData(), qPrintable(out));
    return out.trimmed() == text.trimmed();
}

QByteArray quotedPrintableDecoded(const QByteArray& encoded)
{
    QByteArray out;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '=') {
            out += encoded[i];
        } else if (encoded.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else {
            const QByteArray octet = QByteArray::fromHex(encoded.mid(i + 1, 2));
            out += octet.isEmpty() ? '?' : octet.at(0);
            i += 2;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
    const QByteArray bytes = fuzzBytes(data, size).toByteArray();
    const QString text = QString::fromUtf8(bytes);
    const QString clean = MimeWords::withoutControls(text);
    for (const QChar c : clean)
        FUZZ_CHECK(c == u'\t' || c.category() != QChar::Other_Control);

    if (const std::optional<QByteArray> subject = HeaderLine::unstructured(QStringLiteral("Subject"), text)) {
        // A fold may follow the colon at once.
        FUZZ_CHECK(subject->startsWith("Subject:"));
        FUZZ_CHECK(oneField(*subject));
        FUZZ_CHECK(MimeWords::isAscii(QString::fromLatin1(*subject)));
        // Leading and trailing blanks are the decoder's to drop.
        FUZZ_CHECK(readsBackAs(*subject, 8, clean));
    }
    if (const std::optional<QByteArray> to = HeaderLine::mailbox(QStringLiteral("To"), text + QStringLiteral(" <ann@example.org>")))
        FUZZ_CHECK(oneField(*to));
    const QByteArray words = HeaderLine::encodedWords(text, 40);
    for (const QByteArray& word : words.split('\n'))
        FUZZ_CHECK(word.trimmed().size() <= 75);

    // Quoted-printable of CR LF text.
    QByteArray crlf = bytes;
    crlf.replace("\r\n", "\n").replace('\n', "\r\n");
    const QByteArray qp = MimeWords::quotedPrintable(crlf);
    for (const QByteArray& line : qp.split('\n'))
        FUZZ_CHECK(line.size() <= 77); // 76 and the CR
    for (const char c : qp)
        FUZZ_CHECK((c >= 32 && c <= 126) || c == '\r' || c == '\n' || c == '\t');
    FUZZ_CHECK(quotedPrintableDecoded(qp) == crlf);
    return 0;
}
