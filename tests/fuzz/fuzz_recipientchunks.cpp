// A chunk of the kept recipient list as the database holds it, damaged in
// any way: decoded when whole, else salvaged; what decodes encodes back to
// the same rows.
#include "FuzzCheck.h"

#include "core/recipients/RecipientSalvage.h"
#include "core/recipients/RecipientStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size).toByteArray();
    if (const std::optional<RecipientRows> rows = RecipientStore::decode(bytes)) {
        const std::optional<RecipientRows> again = RecipientStore::decode(RecipientStore::encode(*rows));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->toList() == rows->toList());
        if (rows->size() > 0)
            FUZZ_CHECK(again->fieldNames() == rows->fieldNames());
        return 0;
    }
    const RecipientSalvage::Result salvaged = RecipientSalvage::read(bytes);
    for (const Recipient& recipient : salvaged.rows.toList())
        FUZZ_CHECK(recipient.fieldNames.size() == recipient.fieldValues.size());
    return 0;
}
