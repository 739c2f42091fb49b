// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quill::disc {

// Disc structures mix byte orders: UDF and the containers are little-endian,
// ISO 9660 records most numbers twice, little-endian then big-endian. The
// callers check the bounds; these helpers only assemble the bytes.
template <typename T>
T readLittle(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(static_cast<T>(bytes[offset + i]) << (8 * i)));
    return value;
}

template <typename T>
T readBig(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(static_cast<T>(value << 8) | bytes[offset + i]);
    return value;
}

template <typename T>
void writeLittle(std::span<std::uint8_t> bytes, std::size_t offset, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
}

template <typename T>
void writeBig(std::span<std::uint8_t> bytes, std::size_t offset, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[offset + sizeof(T) - 1 - i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu);
}

inline std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) { return readLittle<std::uint16_t>(b, at); }
inline std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) { return readLittle<std::uint32_t>(b, at); }
inline std::uint64_t readU64(std::span<const std::uint8_t> b, std::size_t at) { return readLittle<std::uint64_t>(b, at); }

// An ISO 9660 "both-byte orders" 32-bit number: little-endian at `offset`,
// the same big-endian right after it.
inline void writeBothU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    writeLittle(bytes, offset, value);
    writeBig(bytes, offset + 4, value);
}

} // namespace quill::disc
