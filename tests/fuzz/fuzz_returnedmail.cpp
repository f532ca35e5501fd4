// A message in the sender's mailbox, from anyone: read for reports and
// requests without a crash, each finding of a known kind.
#include "FuzzCheck.h"

#include "core/mailbox/ReturnedMailReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ReturnedMailReader reader(Unsubscribe{QStringLiteral("mailto:leave@example.org?subject=leave"), QString()});
    const QByteArray message = fuzzBytes(data, size).toByteArray();
    const QList<MailboxFinding> findings = reader.read(message);
    for (const MailboxFinding& finding : findings) {
        FUZZ_CHECK(finding.kind == MailboxFinding::Kind::Bounce || finding.kind == MailboxFinding::Kind::Delay
                   || finding.kind == MailboxFinding::Kind::Complaint || finding.kind == MailboxFinding::Kind::Unsubscribe);
        FUZZ_CHECK(!finding.messageId.startsWith(u'<'));
    }
    return 0;
}
