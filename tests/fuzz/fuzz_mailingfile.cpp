// A mailing file from anywhere: refused or read, and what is read written
// and read again is the same mailing.
#include "FuzzCheck.h"

#include "core/mailing/MailingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Result<Mailing> mailing = MailingFile::parse(fuzzBytes(data, size).toByteArray());
    if (!mailing)
        return 0;
    const QByteArray written = MailingFile::serialize(mailing.value());
    const Result<Mailing> again = MailingFile::parse(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(MailingFile::serialize(again.value()) == written);
    return 0;
}
