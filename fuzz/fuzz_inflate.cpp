// SPDX-License-Identifier: GPL-3.0-or-later
// A game.dtz's stream itself: inflating (libdeflate, zlib when it refuses)
// must give what zlib's inflate alone gives, content or refusal, word for word,
// at any size limit: the same bytes, the same end of the stream, the same
// message for a damaged, cut short or too large stream. The one exception, a
// malformed stream libdeflate reads and zlib refuses, must be told by
// refusalByZlib in zlib's words, as it is whenever zlib refuses.
// Input: a limit byte ((byte + 1) x 4 KiB), then the file.
#include "fuzz_support.h"

#include "dtz/byte_stream.h"
#include "dtz/compression.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quill;

namespace {

struct Verdict {
    std::vector<std::uint8_t> content;
    std::uint64_t streamEnd = 0;
    std::string refusal;
};

template <typename Inflate>
Verdict verdict(std::span<const std::uint8_t> file, std::uint64_t limit, Inflate inflate)
{
    dtz::ByteStream source(std::vector<std::uint8_t>(file.begin(), file.end()));
    dtz::ByteStream content;
    Verdict result;
    try {
        inflate(source, content, limit);
        result.streamEnd = source.position();
        result.content = content.release();
    } catch (const dtz::CompressionError& error) {
        result.refusal = error.what();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint64_t limit = (std::uint64_t{input.byte()} + 1) * 4096;
    const auto file = input.rest();
    const Verdict ours = verdict(file, limit, [](auto& s, auto& d, auto l) { dtz::inflateStream(s, d, l); });
    const Verdict zlib = verdict(file, limit, [](auto& s, auto& d, auto l) { dtz::inflateStreamWithZlib(s, d, l); });
    // A malformed stream libdeflate reads and zlib refuses opens with a
    // warning that carries zlib's words, which refusalByZlib finds.
    const std::string byZlib = dtz::refusalByZlib(file, limit).value_or(text::UserText()).english();
    if (ours.refusal.empty() && !zlib.refusal.empty()) {
        if (byZlib != zlib.refusal) {
            std::fprintf(stderr, "refusalByZlib does not tell zlib's refusal \"%s\"\n", zlib.refusal.c_str());
            std::abort();
        }
        return 0;
    }
    if (byZlib != zlib.refusal) {
        std::fprintf(stderr, "refusalByZlib differs from zlib's verdict \"%s\"\n", zlib.refusal.c_str());
        std::abort();
    }
    if (ours.refusal != zlib.refusal || ours.content != zlib.content || ours.streamEnd != zlib.streamEnd) {
        std::fprintf(stderr, "inflate differs from zlib's: ours \"%s\" %zu bytes to %llu, zlib \"%s\" %zu bytes to %llu\n",
                     ours.refusal.c_str(), ours.content.size(), static_cast<unsigned long long>(ours.streamEnd),
                     zlib.refusal.c_str(), zlib.content.size(), static_cast<unsigned long long>(zlib.streamEnd));
        std::abort();
    }
    return 0;
}
