// Whether an address is a mailbox, on any text: blanks around it change
// nothing, and a valid one has an @ with something on either side.
#include "FuzzCheck.h"

#include "core/recipients/AddressSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString address = QString::fromUtf8(fuzzBytes(data, size));
    const bool valid = AddressSyntax::isValid(address);
    FUZZ_CHECK(valid == AddressSyntax::problem(address).isEmpty());
    FUZZ_CHECK(AddressSyntax::isValid(QStringLiteral("  ") + address + QStringLiteral("\t")) == valid);
    if (valid) {
        const QString trimmed = address.trimmed();
        const qsizetype at = trimmed.lastIndexOf(u'@');
        FUZZ_CHECK(at > 0 && at < trimmed.size() - 1);
    }
    return 0;
}
