// SPDX-License-Identifier: GPL-3.0-or-later
// Inflating and deflating a 6 MiB image through our functions and through zlib
// directly, alternately in one loop. Goal: at most 1.05 times zlib's own time
// both ways, as the median of the pairs' ratios.
#include "timing.h"

#include "dtz/compression.h"
#include "support/synth.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace quill;

namespace {

void print(const char* what, const bench::Comparison& c)
{
    std::printf("%s: ours %.2f ms, zlib %.2f ms, ratio %.3f (spread %.3f-%.3f; goal <= 1.05)\n", what, c.ours,
                c.reference, c.ratio, c.lowestRatio, c.highestRatio);
}

} // namespace

int main()
{
    const auto image = testsupport::imageLikeBytes(6 * 1024 * 1024);
    constexpr int kRuns = 15;

    std::vector<std::uint8_t> zlibPacked(compressBound(static_cast<uLong>(image.size())));
    uLongf packedLength = static_cast<uLongf>(zlibPacked.size());
    if (compress2(zlibPacked.data(), &packedLength, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    zlibPacked.resize(packedLength);

    std::vector<std::uint8_t> scratch(compressBound(static_cast<uLong>(image.size())));
    dtz::ByteStream source(image);
    const auto deflate = bench::compareAlternately(
        kRuns,
        [&] {
            dtz::ByteStream packed;
            dtz::deflateWhole(source, packed);
        },
        [&] {
            uLongf length = static_cast<uLongf>(scratch.size());
            if (compress2(scratch.data(), &length, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
                throw std::runtime_error("compress2 failed");
        });

    // Both sides inflate into fresh memory, as opening a file does; zlib is even
    // told the size beforehand, which a game.dtz does not tell.
    dtz::ByteStream file(zlibPacked);
    const auto inflate = bench::compareAlternately(
        kRuns,
        [&] {
            file.seek(0);
            dtz::ByteStream memory;
            dtz::inflateImage(file, memory);
        },
        [&] {
            const auto unpacked = std::make_unique_for_overwrite<std::uint8_t[]>(image.size());
            uLongf length = static_cast<uLongf>(image.size());
            if (uncompress(unpacked.get(), &length, zlibPacked.data(), static_cast<uLong>(zlibPacked.size())) != Z_OK)
                throw std::runtime_error("uncompress failed");
        });

    std::printf("image: %zu bytes, packed %zu bytes, %d alternating pairs\n", image.size(), zlibPacked.size(), kRuns);
    print("deflate", deflate);
    print("inflate", inflate);
    return 0;
}
