// The list file reader on any bytes: the reader of a whole text, of the
// bytes without a decoded copy and of a file read a piece at a time must
// agree, and what the writer writes of the records reads back the same.
#include "FuzzCheck.h"

#include "core/common/TextDecoding.h"
#include "core/recipients/RecipientListFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    const uint8_t choice = takeChoice(input);
    const QByteArray bytes = input.toByteArray();

    const QList<Recipient> fromText = RecipientListFile::parse(TextDecoding::decode(bytes, TextDecoding::detect(bytes)));
    const QList<Recipient> fromBytes = RecipientListFile::parseBytes(bytes).toList();
    if (fromText != fromBytes && qEnvironmentVariableIsSet("FUZZ_DEBUG")) {
        for (const Recipient& r : fromText)
            std::fprintf(stderr, "text  [%s] [%s] [%s]\n", qPrintable(r.email), qPrintable(r.firstName), qPrintable(r.lastName));
        for (const Recipient& r : fromBytes)
            std::fprintf(stderr, "bytes [%s] [%s] [%s]\n", qPrintable(r.email), qPrintable(r.firstName), qPrintable(r.lastName));
    }
    FUZZ_CHECK(fromText == fromBytes);
    for (const Recipient& recipient : fromText)
        FUZZ_CHECK(!recipient.email.isEmpty());

    // Read from a file in small pieces: a piece may end inside a UTF-8
    // letter, a quoted field or a CR LF.
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("list.txt"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    // Pieces of at least three bytes, so that the first holds a whole
    // byte-order mark, as a real piece (megabytes) always does.
    RecipientListFile::setPieceBytesForTests(3 + choice % 16);
    const RecipientListFile::ReadResult read = RecipientListFile::read(path);
    RecipientListFile::setPieceBytesForTests(RecipientListFile::PieceBytes);
    FUZZ_CHECK(read.opened);
    FUZZ_CHECK(read.recipients.toList() == fromText);

    // Written in UTF-8, which has no room for a lone half of a UTF-16
    // surrogate pair (a damaged UTF-16 file): such a letter comes back as
    // the replacement mark, everything else as it was.
    QList<Recipient> expected = fromText;
    for (Recipient& recipient : expected) {
        for (QString* text : {&recipient.email, &recipient.firstName, &recipient.lastName})
            *text = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(text->toUtf8());
    }
    const QList<Recipient> again = RecipientListFile::parse(RecipientListFile::decode(RecipientListFile::encode(fromText)));
    if (again != expected && qEnvironmentVariableIsSet("FUZZ_DEBUG")) {
        for (const Recipient& r : again)
            std::fprintf(stderr, "again [%s] [%s] [%s]\n", qPrintable(r.email), qPrintable(r.firstName), qPrintable(r.lastName));
        for (const Recipient& r : expected)
            std::fprintf(stderr, "expected [%s] [%s] [%s]\n", qPrintable(r.email), qPrintable(r.firstName), qPrintable(r.lastName));
    }
    FUZZ_CHECK(again == expected);
    return 0;
}
