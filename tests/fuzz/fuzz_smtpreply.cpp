// SMTP replies on any bytes a server may send: read whole or cut into reads
// anywhere, the same replies and the same failure come out, and every reply
// is sound.
#include "FuzzCheck.h"

#include "smtp/SmtpReplyParser.h"

namespace {

bool sameReplies(const QList<SmtpReply>& a, const QList<SmtpReply>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].code != b[i].code || a[i].lines != b[i].lines)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    const QByteArrayView pattern = input.first(std::min<qsizetype>(4, input.size()));
    input = input.sliced(pattern.size());

    SmtpReplyParser whole;
    const QList<SmtpReply> replies = whole.feed(input);
    for (const SmtpReply& reply : replies) {
        FUZZ_CHECK(reply.code >= 200 && reply.code <= 599);
        FUZZ_CHECK(!reply.lines.isEmpty() && reply.lines.size() <= SmtpReplyParser::MaxLines);
        reply.text();
        reply.enhancedCode();
    }

    SmtpReplyParser pieces;
    QList<SmtpReply> inPieces;
    feedInPieces(input, pattern, [&](QByteArrayView piece) { inPieces += pieces.feed(piece); });
    FUZZ_CHECK(sameReplies(replies, inPieces));
    FUZZ_CHECK(whole.hasError() == pieces.hasError());
    FUZZ_CHECK(whole.error() == pieces.error());
    return 0;
}
