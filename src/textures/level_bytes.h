// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace quill::textures {

// Bytes of one texture level: w x h at 8 bits per pixel, w x h / 2 at 4.
constexpr std::uint64_t levelBytes(std::uint64_t width, std::uint64_t height, std::uint32_t bitsPerPixel)
{
    return bitsPerPixel == 4 ? width * height / 2 : width * height;
}

// The same for the signed sizes the swizzle routines take; a negative side counts as 0.
inline std::size_t swizzleBufferBytes(std::int32_t width, std::int32_t height, std::uint32_t bitsPerPixel)
{
    return static_cast<std::size_t>(levelBytes(static_cast<std::uint64_t>(std::max(width, 0)),
                                               static_cast<std::uint64_t>(std::max(height, 0)), bitsPerPixel));
}

// The swizzle routines never reach past their buffers: a caller that hands them
// less than the level is a programming error.
inline void requireRoom(std::size_t sourceSize, std::size_t destSize, std::size_t needed)
{
    if (sourceSize < needed || destSize < needed)
        throw std::invalid_argument("swizzle buffer smaller than the texture level");
}

} // namespace quill::textures
