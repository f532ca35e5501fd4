// Address-book cards on any text: read whole, or stopped after the first
// cards, the same cards come out.
#include "FuzzCheck.h"

#include "core/recipients/VCardReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    const uint8_t choice = takeChoice(input);
    const QString text = QString::fromUtf8(input);

    VCardReader::looksLikeVCard(text);
    const QList<Recipient> cards = VCardReader::read(text);
    const qsizetype most = choice % 4;
    const QList<Recipient> first = VCardReader::read(text, nullptr, most);
    FUZZ_CHECK(first == cards.first(std::min(most, cards.size())));
    for (const Recipient& card : cards)
        FUZZ_CHECK(card.fieldNames.size() == card.fieldValues.size());
    return 0;
}
