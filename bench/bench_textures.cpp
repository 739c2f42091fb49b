// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the largest texture of a synthesised image into all three views
// (goal: under 16 ms, one screen frame) and unswizzling a 512 x 512 8-bit
// level on each platform (goal: under 5 ms each).
#include "timing.h"

#include "document/document.h"
#include "support/synth_textures.h"
#include "textures/decoder.h"
#include "textures/swizzle_ps2.h"
#include "textures/swizzle_psp.h"
#include "textures/texture_browser.h"
#include "textures/texture_level.h"

#include <cstdio>

using namespace quill;

namespace {

// Because `bytes` starts at 0, any texture with a non-empty full-size level replaces the default
// Hud entry.
struct Largest {
    textures::Dictionary dictionary = textures::Dictionary::Hud;
    textures::TextureEntry entry;
    std::uint64_t bytes = 0;
};

// One browser shows each dictionary in turn, and entries are compared by the size of their
// full-size level. The strict greater-than keeps the first texture found on a tie.
Largest largestTexture(dtz::ByteStream& image, dtz::WorkMode mode)
{
    Largest largest;
    textures::TextureBrowser browser;
    for (textures::Dictionary dictionary : textures::kDictionaries) {
        textures::showDictionary(browser, image, mode, dictionary);
        for (const textures::TextureEntry& entry : browser.index.entries) {
            const std::uint64_t bytes = textures::locateLevel(entry, mode, textures::kFullSizeLevel).size;
            if (bytes > largest.bytes)
                largest = {dictionary, entry, bytes};
        }
    }
    return largest;
}

void report(const char* what, double milliseconds, double goal)
{
    // Example: 4 ms against a 16 ms goal prints 25.0% of it.
    std::printf("%s: %.3f ms (goal < %.0f ms, %.1f%% of it)\n", what, milliseconds, goal, 100 * milliseconds / goal);
}

} // namespace

int main()
{
    constexpr int kRuns = 21;
    const dtz::WorkMode mode = dtz::WorkMode::LcsPs2;
    // The image is zero-filled to the size Document requires for the mode, and only the
    // synthesised textures are written into it.
    std::vector<std::uint8_t> bytes(document::Document::requiredImageSize(mode), 0);
    testsupport::addTextures(bytes, mode);
    dtz::ByteStream image(std::move(bytes));

    const Largest largest = largestTexture(image, mode);
    textures::TextureBrowser browser;
    // The browser used by largestTexture was local, so the winning dictionary is shown again here.
    // The stream is taken outside the lambda, so only renderPreview is timed.
    textures::showDictionary(browser, image, mode, largest.dictionary);
    const auto stream = textures::textureStream(browser, image).bytes();
    const double views = bench::medianMilliseconds(kRuns, [&] {
        textures::renderPreview(stream, mode, largest.entry, textures::kFullSizeLevel, largest.entry.swizzled);
    });
    std::printf("largest synthesised texture: %s, %u x %u at %u bits per pixel\n", largest.entry.name.c_str(),
                largest.entry.width, largest.entry.height, largest.entry.bitsPerPixel);
    report("decode into colour, alpha and mixed views", views, 16);

    constexpr std::int32_t kSide = 512;
    // At 8 bits per pixel a 512 x 512 level is 262144 bytes, one byte per pixel, and both buffers
    // have that size.
    std::vector<std::uint8_t> swizzled(kSide * kSide), linear(kSide * kSide);
    // The pattern varies the bytes within each row and from row to row. Both platforms unswizzle
    // the same input into the same output buffer.
    for (std::size_t i = 0; i < swizzled.size(); ++i)
        swizzled[i] = static_cast<std::uint8_t>(i * 7 + i / 512);
    report("PS2 unswizzle8 512 x 512",
           bench::medianMilliseconds(kRuns, [&] { textures::ps2::unswizzle8(swizzled, linear, kSide, kSide); }), 5);
    report("PSP unswizzle8 512 x 512",
           bench::medianMilliseconds(kRuns, [&] { textures::psp::unswizzle8(swizzled, linear, kSide, kSide); }), 5);

    // For scale: the three views of a 512 x 512 8-bit level, larger than any synthesised one.
    textures::TextureEntry big{"big", kSide, kSide, 8, 1, 0, true, true};
    std::vector<std::uint8_t> bigStream(swizzled);
    // After the 262144 pixel bytes, 1024 more bytes, each 0x80, are appended for renderPreview to
    // read.
    bigStream.resize(bigStream.size() + 1024, 0x80);
    report("decode a 512 x 512 8-bit level into the three views",
           bench::medianMilliseconds(
               kRuns, [&] { textures::renderPreview(bigStream, mode, big, textures::kFullSizeLevel, true); }),
           16);
    return 0;
}
