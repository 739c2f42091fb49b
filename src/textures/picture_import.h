// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/mip_page.h"
#include "textures/picture.h"
#include "textures/picture_files.h"
#include "textures/texture_index.h"

#include <cstdint>
#include <span>

namespace quill::textures {

struct PictureImportOptions {
    // Dither when a picture has to be quantised to a new palette.
    bool dither = true;
    // Rebuild every level after the imported one from it.
    bool rebuildMips = false;
    // A picture of another size than the level is scaled to it (scalePicture)
    // instead of being refused.
    bool scaleToLevel = false;
    // Colours the palette lacks take its nearest entry instead of a new
    // palette, so textures that share the palette by convention keep sharing it.
    bool keepPalette = false;
};

struct PictureImportResult {
    // Every colour stood in the palette: only the pixel indices changed.
    bool paletteKept = false;
    // keepPalette mapped colours the palette lacks to their nearest entries.
    bool mappedToPalette = false;
    // The picture was scaled from another size.
    bool scaled = false;
    // Levels rebuilt from the imported one.
    std::uint32_t levelsRebuilt = 0;
    // Other levels whose indices were moved to the new palette.
    std::uint32_t levelsRemapped = 0;
};

// Writes a picture over level `mipPage` of `entry` in
// `stream`, swizzled when `swizzled` is set, exactly where importTm2
// writes. Everything is checked before the first byte is written; a picture of
// another size than the level throws TextureError ("The picture is 64 x 32; the
// texture level is 128 x 64.") and `stream` is untouched, unless
// `scaleToLevel` asks for it to be scaled.
//
// Colours are compared as the exported PNG shows them (the mixed view). When
// every pixel shows a palette entry the palette stays and only indices change;
// a pixel keeps its current index whenever that entry shows its colour, so an
// exported PNG imported unchanged gives back every byte, even where the palette
// holds one colour twice. A picture without alpha (a BMP) sets colours only:
// its pixels keep the alpha the level has. Otherwise the picture is quantised
// to 16 or 256 colours, the new palette is written in the platform's order, and
// the other levels are moved to it (or rebuilt) so they keep their look; with
// `keepPalette` every pixel takes the nearest entry of the palette as it
// stands instead, and the palette's bytes stay.
PictureImportResult importPicture(std::span<std::uint8_t> stream, const PictureFile& picture, dtz::WorkMode mode,
                                  const TextureEntry& entry, MipPage mipPage, bool swizzled,
                                  const PictureImportOptions& options = {});

// Rebuilds every level after `mipPage` from that level as it now stands (after
// a TM2 import, say), as importPicture does; returns how many were written.
std::uint32_t rebuildMipLevels(std::span<std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                               MipPage mipPage, bool swizzled);

// Alpha as the game stores it from alpha as a picture shows it: PSP alpha is
// stored as it is; PS2 alpha runs to 128 and is shown as alpha x 1.9 (see
// alphaGrey), so the stored value is the one whose shown value lies nearest,
// 128 from 243 on. Every shown value of a stored 0 to 128 comes back exactly.
std::uint8_t storedAlpha(std::uint8_t shown, dtz::WorkMode mode);

// A picture scaled to `width` x `height` by stb_image_resize with the
// Mitchell-Netravali filter (B = C = 1/3), in sRGB with alpha weighting the
// colours, the edges clamped: the scaling of an import of another size.
RgbaPicture scalePicture(const RgbaPicture& source, std::uint32_t width, std::uint32_t height);

// A level scaled down to `width` x `height` with a box filter: each pixel is the
// mean of the source pixels it covers, colours weighted by their alpha.
RgbaPicture boxFilter(const RgbaPicture& source, std::uint32_t width, std::uint32_t height);

} // namespace quill::textures
