// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace quill::dtz {

// Every multi-byte number of the game data is little-endian, whatever the host.
// The callers check the bounds; these helpers only assemble the bytes.
template <typename T>
    requires std::is_integral_v<T>
T readLE(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // The bytes are gathered in the unsigned counterpart of T, so the shifts and ORs never touch a
    // sign bit. For int16_t, the bytes {0xFE, 0xFF} give 0xFFFE, and the final cast turns that
    // into -2.
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(bytes[offset + i]) << (8 * i));
    return static_cast<T>(value);
}

template <typename T>
    requires std::is_integral_v<T>
void writeLE(std::span<std::uint8_t> bytes, std::size_t offset, T value)
{
    // Converting to unsigned first makes the right shifts logical, so a negative value is stored
    // as its two's-complement bytes.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
}

inline std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) { return readLE<std::uint32_t>(bytes, offset); }
inline std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) { return readLE<std::uint16_t>(bytes, offset); }
inline void writeU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) { writeLE(bytes, offset, value); }
inline void writeU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) { writeLE(bytes, offset, value); }

} // namespace quill::dtz
