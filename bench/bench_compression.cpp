// SPDX-License-Identifier: GPL-3.0-or-later
// Inflating and deflating a 6 MiB image through our functions and through zlib
// directly. Goal: at most 1.05 times zlib's own time both ways.
#include "timing.h"

#include "dtz/compression.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace quill;

int main()
{
    const auto image = bench::imageLikeData(6 * 1024 * 1024);
    constexpr int kRuns = 9;

    std::vector<std::uint8_t> zlibPacked(compressBound(static_cast<uLong>(image.size())));
    const double zlibDeflate = bench::medianMilliseconds(kRuns, [&] {
        uLongf length = static_cast<uLongf>(zlibPacked.size());
        if (compress2(zlibPacked.data(), &length, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
            throw std::runtime_error("compress2 failed");
        zlibPacked.resize(length);
    });
    dtz::ByteStream source(image);
    const double ourDeflate = bench::medianMilliseconds(kRuns, [&] {
        dtz::ByteStream packed;
        dtz::CompressMemoryFromMemory(source, packed);
    });

    // Both sides inflate into fresh memory, as opening a file does; zlib is even
    // told the size beforehand, which a game.dtz does not tell.
    const double zlibInflate = bench::medianMilliseconds(kRuns, [&] {
        const auto unpacked = std::make_unique_for_overwrite<std::uint8_t[]>(image.size());
        uLongf length = static_cast<uLongf>(image.size());
        if (uncompress(unpacked.get(), &length, zlibPacked.data(), static_cast<uLong>(zlibPacked.size())) != Z_OK)
            throw std::runtime_error("uncompress failed");
    });
    dtz::ByteStream file(zlibPacked);
    const double ourInflate = bench::medianMilliseconds(kRuns, [&] {
        file.seek(0);
        dtz::ByteStream memory;
        dtz::DecompressFileToMemory(file, memory);
    });

    std::printf("image: %zu bytes, packed %zu bytes\n", image.size(), zlibPacked.size());
    std::printf("deflate: ours %.2f ms, zlib %.2f ms, ratio %.3f (goal <= 1.05)\n", ourDeflate, zlibDeflate,
                ourDeflate / zlibDeflate);
    std::printf("inflate: ours %.2f ms, zlib %.2f ms, ratio %.3f (goal <= 1.05)\n", ourInflate, zlibInflate,
                ourInflate / zlibInflate);
    return 0;
}
