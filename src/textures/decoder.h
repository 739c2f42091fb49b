// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/mip_page.h"
#include "textures/picture.h"
#include "textures/texture_index.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quill::textures {

// One mip level of an indexed texture, unswizzled and with its palette in plain order.
struct DecodedLevel {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::vector<std::uint8_t> indices; // one palette index per pixel, rows top to bottom
    std::vector<Rgba> palette;         // 16 or 256 entries as the game stores them
};

// Decodes level `mipPage` of `entry` from `stream`, unswizzling when
// `swizzled` is set. Any stream holding the texture at the entry's offset
// will do: the image, an inflated packed dictionary or a copy of either. Throws
// TextureError when the texture cannot be decoded (see checkedLevel).
DecodedLevel decodeLevel(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                         MipPage mipPage, bool swizzled);
// The texture's palette in plain order, the order pixel indices use: 16 or
// 256 entries as the game stores them, PS2 256-entry palettes taken out of
// their block order. No pixel is decoded. Throws TextureError as decodeLevel does.
std::vector<Rgba> decodePalette(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry);

// The preview's views: colours (display mode 1) and alpha as grey (display mode 2).
enum class View { Colour, Alpha };

// The grey that shows an alpha value: PS2 alpha runs to 128, so it is scaled by
// 1.9, rounded half to even and kept to its low 8 bits (128 gives 243, 135
// gives 0); PSP alpha is shown as it is.
std::uint8_t alphaGrey(std::uint8_t alpha, dtz::WorkMode mode);

// A palette entry as a view shows it; the alpha view keeps A in the fourth byte.
Rgba viewColour(Rgba stored, dtz::WorkMode mode, View view);

// A palette entry as the mixed view (and the exported PNG) shows it: its
// colour, with the alpha view's grey as alpha.
Rgba shownColour(Rgba stored, dtz::WorkMode mode);
std::vector<Rgba> shownPalette(std::span<const Rgba> stored, dtz::WorkMode mode);

// The indexed BMP of the level in the colour view or, with `alphaView`, the alpha view.
std::vector<std::uint8_t> viewBmp(const DecodedLevel& level, dtz::WorkMode mode, bool alphaView);

// The level in a view, as 32-bit pixels.
RgbaPicture viewPicture(const DecodedLevel& level, dtz::WorkMode mode, View view);

// Colours of `colour` with the red component of `alphaView` as alpha; both pictures have the same size.
RgbaPicture mergeAlpha(const RgbaPicture& colour, const RgbaPicture& alphaView);

struct TransparentFiles {
    std::vector<std::uint8_t> bmp; // 32-bit BMP
    std::vector<std::uint8_t> png; // PNG with the merged alpha
};
// Merges the colour and the alpha view (mergeAlpha) into a 32-bit BMP and a PNG.
TransparentFiles makeTransparentFiles(const RgbaPicture& colour, const RgbaPicture& alpha);

// The PSP mixed view shows a level 32 pixels wide and at most 16 high with its
// left 16 columns only, whatever its depth (16 x 16 4-bit textures are listed
// 32 wide). Returns whether the picture was cut.
bool cutPspMixedView(RgbaPicture& picture, dtz::WorkMode mode);
// Whether the mixed view of a level of this size is cut so.
bool isPspMixedViewCut(std::uint32_t width, std::uint32_t height, dtz::WorkMode mode);
inline constexpr std::uint32_t kPspMixedViewColumns = 16;

// The mixed view of a level as its PNG shows it: the colours with the alpha
// view's grey as alpha, cut on the PSP as above.
RgbaPicture mixedView(const DecodedLevel& level, dtz::WorkMode mode);

// Everything a redraw shows of one level: the colour and alpha BMPs, the
// 32-bit BMP and the mixed view as a PNG with alpha.
struct TexturePreview {
    std::vector<std::uint8_t> colourBmp;
    std::vector<std::uint8_t> alphaBmp;
    std::vector<std::uint8_t> transparentBmp;
    std::vector<std::uint8_t> mixedPng;
};
TexturePreview renderPreview(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                             MipPage mipPage, bool swizzled);
// The same for a level decoded already (the window keeps it for its pixel readout).
TexturePreview renderPreview(const DecodedLevel& level, dtz::WorkMode mode);
} // namespace quill::textures
