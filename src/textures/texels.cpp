// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texels.h"

#include "textures/swizzle_ps2.h"
#include "textures/swizzle_psp.h"

#include <algorithm>
#include <stdexcept>

namespace quill::textures {
namespace {

std::span<const std::uint8_t> levelBytesIn(std::span<const std::uint8_t> stream, const LevelPlace& place)
{
    // The offset and size are cast and used without a range check. The caller must already have
    // placed the level inside the stream, as checkedLevel does.
    return stream.subspan(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size));
}

// The routine is picked by platform and then by depth. Any depth other than 4 goes to the 8-bit
// routine.
void unswizzle(std::span<const std::uint8_t> swizzled, std::span<std::uint8_t> linear, const LevelPlace& place,
               std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    const auto width = static_cast<std::int32_t>(place.width);
    const auto height = static_cast<std::int32_t>(place.height);
    if (dtz::isPs2(mode)) {
        // PS2 4-bit levels pass highNibbleFirst false, so the first pixel of a pair sits in the
        // low nibble, which is the order linearTexels promises.
        if (bitsPerPixel == 4)
            ps2::unswizzle4(swizzled, linear, width, height, false);
        else
            ps2::unswizzle8(swizzled, linear, width, height);
    } else {
        if (bitsPerPixel == 4)
            psp::unswizzle4(swizzled, linear, width, height);
        else
            psp::unswizzle8(swizzled, linear, width, height);
    }
}

void swizzle(std::span<const std::uint8_t> linear, std::span<std::uint8_t> swizzled, const LevelPlace& place,
             std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    const auto width = static_cast<std::int32_t>(place.width);
    const auto height = static_cast<std::int32_t>(place.height);
    if (dtz::isPs2(mode)) {
        if (bitsPerPixel == 4)
            ps2::swizzle4(linear, swizzled, width, height, false);
        else
            ps2::swizzle8(linear, swizzled, width, height);
    } else {
        if (bitsPerPixel == 4)
            psp::swizzle4(linear, swizzled, width, height);
        else
            psp::swizzle8(linear, swizzled, width, height);
    }
}

} // namespace

std::vector<std::uint8_t> linearTexels(std::span<const std::uint8_t> stream, const LevelPlace& place,
                                       std::uint32_t bitsPerPixel, dtz::WorkMode mode, bool swizzled)
{
    const auto stored = levelBytesIn(stream, place);
    // The copy sizes the result to the level's bytes and is already the result when the level is
    // stored unswizzled. When it is swizzled, unswizzle overwrites the copy from the separate
    // stored span, so source and destination never overlap.
    std::vector<std::uint8_t> linear(stored.begin(), stored.end());
    if (swizzled)
        unswizzle(stored, linear, place, bitsPerPixel, mode);
    return linear;
}

void storeTexels(std::span<std::uint8_t> stream, const LevelPlace& place, std::uint32_t bitsPerPixel,
                 dtz::WorkMode mode, bool swizzled, std::span<const std::uint8_t> linear)
{
    // The size is checked before the stream is touched, so input of the wrong size throws and
    // leaves the level unchanged.
    if (linear.size() != place.size)
        throw std::invalid_argument("texel bytes do not match the level");
    auto target = stream.subspan(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size));
    if (swizzled)
        swizzle(linear, target, place, bitsPerPixel, mode);
    else
        std::copy(linear.begin(), linear.end(), target.begin());
}

} // namespace quill::textures
