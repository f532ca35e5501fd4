// Delimited text on any text: the records' end positions move forward
// within the text, and records written by appendRecord read back as they
// were.
#include "FuzzCheck.h"

#include "core/recipients/DelimitedText.h"

// Reads the text into records, writes them with the same delimiter and reads that again. The
// comparison is between the two sets of records, not the two texts, since the same records can be
// written in more than one way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    // Takes the first byte off the input, so the text starts at the second.
    const uint8_t choice = takeChoice(input);
    const QString text = QString::fromUtf8(input);

    static const QChar delimiters[] = {u',', u';', u'\t', u'|'};
    const QChar guessed = DelimitedText::guessDelimiter(text);
    // Whatever the text, the guess must be one of these four. It is only checked; the reading
    // below uses the chosen delimiter.
    FUZZ_CHECK(std::find(std::begin(delimiters), std::end(delimiters), guessed) != std::end(delimiters));
    // A choice of 6 gives 6 % 4 = 2, the tab.
    const QChar delimiter = delimiters[choice % 4];

    QList<QStringList> records;
    qsizetype last = 0;
    const bool complete = DelimitedText::read(text, delimiter, [&](const QList<QStringView>& fields, qsizetype end) {
        // An end may equal the one before it, but may not go back or pass the text.
        FUZZ_CHECK(end >= last && end <= text.size());
        last = end;
        QStringList values;
        for (QStringView field : fields)
            values << DelimitedText::fromText(field).toString();
        records << values;
        return true;
    });
    FUZZ_CHECK(complete);

    QString written;
    for (const QStringList& record : records)
        DelimitedText::appendRecord(written, record, delimiter);
    QList<QStringList> again;
    DelimitedText::read(written, delimiter, [&](const QList<QStringView>& fields, qsizetype) {
        QStringList values;
        for (QStringView field : fields)
            values << DelimitedText::fromText(field).toString();
        again << values;
        return true;
    });
    // Printed before the check, which aborts. NULs are replaced because %s would stop at the first
    // one.
    if (again != records && qEnvironmentVariableIsSet("FUZZ_DEBUG")) {
        for (const QStringList& record : records)
            std::fprintf(stderr, "read  [%s]\n", record.join(u'|').toUtf8().replace('\0', "<NUL>").constData());
        std::fprintf(stderr, "written %s\n", written.toUtf8().replace('\0', "<NUL>").constData());
        for (const QStringList& record : again)
            std::fprintf(stderr, "again [%s]\n", record.join(u'|').toUtf8().replace('\0', "<NUL>").constData());
    }
    FUZZ_CHECK(again == records);
    return 0;
}
