// Merge fields in any text, with any values: a text without braces comes
// out as it went in, and each value goes in once, as it is, never read as
// a field itself.
#include "FuzzCheck.h"

#include "core/composing/MergeTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text, then the values, apart at NUL bytes.
    const QList<QByteArray> parts = fuzzBytes(data, size).toByteArray().split('\0');
    const QString text = QString::fromUtf8(parts.value(0));
    Recipient recipient{QString::fromUtf8(parts.value(1)), QString::fromUtf8(parts.value(2)), QString::fromUtf8(parts.value(3)),
                        {QStringLiteral("Company")}, {QString::fromUtf8(parts.value(4))}};
    recipient.unsubscribeToken = QString::fromUtf8(parts.value(5));

    MergeTemplate::check(text);
    MergeTemplate::check(text, {QStringLiteral("Company")});
    MergeTemplate::usesField(text, QStringLiteral("First Name"));

    const QString filled = MergeTemplate::fill(text, recipient);
    if (!text.contains(u'{') && !text.contains(u'}'))
        FUZZ_CHECK(filled == text);

    // Each value marked by a letter the text does not hold, then put back
    // in order: the same as filling the values in directly.
    const QChar mark(0xE000);
    if (text.contains(mark))
        return 0;
    QStringList values;
    const QString marked = MergeTemplate::fill(text, recipient, [&](const QString& value) {
        values << value;
        return QString(mark);
    });
    FUZZ_CHECK(marked.count(mark) == values.size());
    QString rebuilt;
    qsizetype next = 0;
    for (const QChar c : marked) {
        if (c == mark)
            rebuilt += values[next++];
        else
            rebuilt += c;
    }
    FUZZ_CHECK(rebuilt == filled);
    return 0;
}
