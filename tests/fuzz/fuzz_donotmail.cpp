// The do-not-mail list read from any file: every entry has a valid
// address, and the entries written out read back the same.
#include "FuzzCheck.h"

#include "core/recipients/DoNotMailCsv.h"
#include "core/recipients/AddressSyntax.h"

// Parses the bytes, writes the entries as text and parses that again, so the second result can be
// held against the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size).toByteArray();
    // A fixed time, handed to both parses, so that a replayed input does not depend on the clock.
    const QDateTime now(QDate(2027, 1, 4), QTime(12, 0), Qt::UTC);

    const DoNotMailCsv::Read read = DoNotMailCsv::parse(bytes, now);
    FUZZ_CHECK(read.notAddresses >= 0);
    for (const DoNotMailList::Entry& entry : read.entries)
        FUZZ_CHECK(AddressSyntax::isValid(entry.email));

    const DoNotMailCsv::Read again = DoNotMailCsv::parse(DoNotMailCsv::text(read.entries), now);
    // Rows without a valid address may be counted in the first reading, but what text() writes
    // must contain none.
    FUZZ_CHECK(again.notAddresses == 0);
    // Addresses are shown as the bytes of their UTF-16 units, which tells apart characters that
    // look alike or do not print.
    if (qEnvironmentVariableIsSet("FUZZ_DEBUG")) {
        for (const auto* list : {&read, &again}) {
            for (const DoNotMailList::Entry& entry : list->entries)
                std::fprintf(stderr, "%s ", QByteArray(reinterpret_cast<const char*>(entry.email.utf16()), entry.email.size() * 2).toHex(' ').constData());
            std::fprintf(stderr, "\n");
        }
        std::fprintf(stderr, "%s\n", DoNotMailCsv::text(read.entries).toHex(' ').constData());
    }
    // Checked first, because the loop uses one index for both lists.
    FUZZ_CHECK(again.entries.size() == read.entries.size());
    for (qsizetype i = 0; i < read.entries.size(); ++i) {
        FUZZ_CHECK(again.entries[i].email == read.entries[i].email);
        FUZZ_CHECK(again.entries[i].reason == read.entries[i].reason);
        FUZZ_CHECK(again.entries[i].messageId == read.entries[i].messageId);
    }
    return 0;
}
