// IMAP responses on any bytes a server may send: read whole or cut into
// reads anywhere, the same responses and the same failure come out, within
// the reader's limits.
#include "FuzzCheck.h"

#include "imap/ImapResponseReader.h"

namespace {

// Small limits, so that the fuzzer reaches them.
constexpr qsizetype LineLimit = 256;
// Both readers below get the same two limits; with different ones they could rightly disagree.
constexpr qsizetype LiteralLimit = 1024;

// Equal means the same number of responses in the same order, each with the same line and
// literals.
bool sameResponses(const QList<ImapResponse>& a, const QList<ImapResponse>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].line != b[i].line || a[i].literals != b[i].literals)
            return false;
    }
    return true;
}

} // namespace

// Feeds one reader everything at once and another the same bytes in pieces, then compares their
// responses and whether they failed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArrayView input = fuzzBytes(data, size);
    // Up to four bytes set the sizes of the reads: 0x00 gives 1 byte, 0x0F gives 16, then the
    // pattern starts over. An input of four bytes or fewer is all pattern and leaves nothing to
    // read.
    const QByteArrayView pattern = input.first(std::min<qsizetype>(4, input.size()));
    const QByteArray bytes = input.sliced(pattern.size()).toByteArray();

    ImapResponseReader whole(LineLimit, LiteralLimit);
    const QList<ImapResponse> responses = whole.feed(bytes);
    for (const ImapResponse& response : responses) {
        FUZZ_CHECK(response.line.size() <= LineLimit);
        for (const QByteArray& literal : response.literals)
            FUZZ_CHECK(literal.size() <= LiteralLimit);
        // The results are dropped: these calls only have to get through any line the reader lets
        // out, including one with fewer than two words.
        response.tag();
        response.word(0);
        response.word(1);
        response.text();
        response.code();
    }

    ImapResponseReader pieces(LineLimit, LiteralLimit);
    QList<ImapResponse> inPieces;
    feedInPieces(bytes, pattern, [&](QByteArrayView piece) { inPieces += pieces.feed(piece.toByteArray()); });
    if (!sameResponses(responses, inPieces) && qEnvironmentVariableIsSet("FUZZ_DEBUG")) {
        for (const auto& [name, list] : {std::pair{"whole", responses}, std::pair{"pieces", inPieces}}) {
            for (const ImapResponse& response : list)
                std::fprintf(stderr, "%s %lld %s | %s\n", name, static_cast<long long>(response.line.size()), response.line.toPercentEncoding(" []{}+*").constData(),
                             response.literals.join("|").toPercentEncoding(" []{}+*|").constData());
        }
    }
    FUZZ_CHECK(sameResponses(responses, inPieces));
    // Compared apart from the responses, since both readers may return the same list while only
    // one has failed.
    FUZZ_CHECK(whole.failed() == pieces.failed());
    return 0;
}
