#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A harness's own finding: a property of the parser that must hold for any
// input. It aborts, so that libFuzzer keeps the input and the replay fails.
#define FUZZ_CHECK(condition)                                                                        \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

// The fuzzer's bytes without a copy.
inline QByteArrayView fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Takes the first byte as a choice for the harness (0 when there is none),
// leaving the rest as the input.
inline uint8_t takeChoice(QByteArrayView& bytes)
{
    if (bytes.isEmpty())
        return 0;
    const auto choice = static_cast<uint8_t>(bytes.front());
    bytes = bytes.sliced(1);
    return choice;
}

// Where to cut the bytes into reads, as a network would: a piece of 1 to 16
// bytes after each, chosen by the bytes of `pattern` in turn.
template<typename Feed>
void feedInPieces(QByteArrayView bytes, QByteArrayView pattern, const Feed& feed)
{
    qsizetype at = 0;
    qsizetype turn = 0;
    while (at < bytes.size()) {
        const qsizetype length = pattern.isEmpty() ? 1 : 1 + (static_cast<uint8_t>(pattern[turn % pattern.size()]) % 16);
        const qsizetype piece = std::min(length, bytes.size() - at);
        feed(bytes.sliced(at, piece));
        at += piece;
        ++turn;
    }
}
