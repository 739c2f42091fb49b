// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/picture.h"

#include <cstdint>
#include <span>

namespace quill::textures {

// A picture read from a PNG or BMP file.
struct PictureFile {
    RgbaPicture picture;
    // False when the file carries no alpha (a 24-bit or indexed BMP, a PNG
    // without alpha or tRNS): every pixel then reads as opaque, and an import
    // matches such a picture by colour alone.
    bool hasAlpha = true;
};

// The largest side a picture may have; no texture level is larger.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

// Reads a PNG (any bit depth and colour type, through libpng) or an
// uncompressed BMP (1, 4, 8, 24 or 32 bits per pixel, rows bottom-up or
// top-down), told apart by their first bytes. Throws TextureError with a
// message naming the fault for anything else, damaged or cut short.
PictureFile readPicture(std::span<const std::uint8_t> file);
PictureFile readPng(std::span<const std::uint8_t> file);
PictureFile readBmp(std::span<const std::uint8_t> file);

} // namespace quill::textures
