// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a 512 x 512 picture of many colours into an 8-bit texture: read
// from its PNG, quantised to 256 colours with dithering, swizzled and written
// (goal: well under a second), also with the smaller levels rebuilt, and an
// exported PNG imported back unchanged (palette kept). The machine may be
// shared, so the processor time per import is shown beside the wall time.
#include "timing.h"

#include "textures/image_files.h"
#include "textures/picture_files.h"
#include "textures/picture_import.h"
#include "textures/texture_files.h"
#include "textures/texture_level.h"

#include <cstdio>
#include <ctime>
#include <functional>

using namespace quill;

namespace {

constexpr std::uint32_t kSide = 512;

// Smooth gradients with a little noise: tens of thousands of colours, as a painted picture has.
textures::RgbaPicture manyColours()
{
    textures::RgbaPicture picture{kSide, kSide, {}};
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x) {
            noise = noise * 1103515245 + 12345;
            const auto jitter = static_cast<std::uint8_t>((noise >> 16) & 7);
            picture.pixels.push_back({static_cast<std::uint8_t>(x / 2 + jitter), static_cast<std::uint8_t>(y / 2),
                                      static_cast<std::uint8_t>((x + y) / 4 + jitter),
                                      static_cast<std::uint8_t>(x < 32 ? x * 8 : 255)});
        }
    return picture;
}

constexpr int kRuns = 7;
constexpr double kGoal = 1000;

void measure(const char* what, const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    const double wall = bench::medianMilliseconds(kRuns, work);
    const double processor = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kRuns;
    std::printf("%s: %.1f ms (processor %.1f ms; goal < %.0f ms, %.1f%% of it)\n", what, wall, processor, kGoal,
                100 * wall / kGoal);
}

} // namespace

int main()
{
    const dtz::WorkMode mode = dtz::WorkMode::LcsPs2;
    textures::TextureEntry entry{"big", kSide, kSide, 8, 5, 0, true, true};
    const textures::LevelPlace last = textures::locateLevel(entry, mode, textures::MipPage::fromLevel(5));
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(last.paletteOffset) + last.paletteSize, 0);
    const auto png = textures::encodePng(manyColours());

    const auto importPng = [&](std::span<const std::uint8_t> file, bool mips) {
        return textures::importTextureFile(stream, textures::TextureFileKind::Png, file, mode, entry,
                                           textures::kFullSizeLevel, true, {.dither = true, .rebuildMips = mips});
    };
    measure("PNG read, quantised to 256 colours and imported, 512 x 512", [&] { importPng(png, false); });
    measure("the same with 4 smaller levels rebuilt", [&] { importPng(png, true); });
    const auto exported = textures::exportTextureFile(textures::TextureFileKind::Png, stream, mode, entry,
                                                      textures::kFullSizeLevel, true);
    measure("an exported PNG imported back, palette kept", [&] {
        if (!importPng(exported, false).result.paletteKept)
            std::printf("the palette was not kept\n");
    });
    return 0;
}
