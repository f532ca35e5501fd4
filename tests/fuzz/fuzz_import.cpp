// The import of a file the user picked (a list file, a table from a
// spreadsheet, vCards) on any bytes: recognised, previewed, read and its
// skipped rows listed, with counts that add up.
#include "FuzzCheck.h"

#include "core/common/TextDecoding.h"
#include "core/recipients/RecipientImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    const uint8_t choice = takeChoice(input);
    const QByteArray bytes = input.toByteArray();

    const RecipientImport::Detected detected = RecipientImport::detect(bytes);
    if (detected.kind == RecipientImport::Kind::Empty || detected.kind == RecipientImport::Kind::Binary)
        return 0;
    RecipientImport::Settings settings = detected.settings;
    // Choices the user could make in the dialog.
    settings.headerRow = choice & 1;
    settings.skipInvalid = choice & 2;
    settings.skipDuplicates = choice & 4;
    if (choice & 8)
        settings.fullNameColumn = (choice >> 4) % 4;
    const QString text = TextDecoding::decode(bytes, settings.encoding);
    const RecipientImport::Kind kind = RecipientImport::kindOf(text) == RecipientImport::Kind::VCard ? RecipientImport::Kind::VCard
                                                                                                      : detected.kind;

    const RecipientImport::Table table = RecipientImport::preview(text, kind, settings, 5);
    FUZZ_CHECK(table.rows.size() <= 5);
    if (kind == RecipientImport::Kind::Table)
        settings.keptColumns = RecipientImport::otherColumns(table.headings, settings);

    const RecipientImport::Result result = RecipientImport::read(text, kind, settings, {});
    FUZZ_CHECK(!result.cancelled);
    FUZZ_CHECK(result.counts.imported == result.recipients.size());
    FUZZ_CHECK(result.counts.imported <= result.counts.rows);
    FUZZ_CHECK(result.counts.valid + result.counts.invalid == result.counts.rows);

    const RecipientImport::Skipped skipped = RecipientImport::skipped(text, kind, settings, {}, 20);
    FUZZ_CHECK(skipped.rows.size() <= 20);
    FUZZ_CHECK(skipped.total == result.counts.rows - result.counts.imported);
    RecipientImport::skippedCsv(skipped, kind);

    // Counting the first rows only says so.
    const RecipientImport::Result first = RecipientImport::read(text, kind, settings, {}, nullptr, 3);
    FUZZ_CHECK(first.counts.rows <= result.counts.rows);
    return 0;
}
