// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace quill::disc {

// Every UDF descriptor starts with a 16-byte tag: identifier (u16), version
// (u16), checksum of the tag's other bytes (u8), reserved, serial number
// (u16), CRC of the descriptor's body (u16), the body's length covered by
// that CRC (u16) and the descriptor's own block number (u32).
namespace udf_tag {
inline constexpr std::size_t kSize = 16;
inline constexpr std::uint16_t kAnchor = 2;
inline constexpr std::uint16_t kPartition = 5;
inline constexpr std::uint16_t kLogicalVolume = 6;
inline constexpr std::uint16_t kTerminating = 8;
inline constexpr std::uint16_t kIntegrity = 9;
inline constexpr std::uint16_t kFileSet = 256;
inline constexpr std::uint16_t kFileIdentifier = 257;
inline constexpr std::uint16_t kFileEntry = 261;
inline constexpr std::uint16_t kExtendedFileEntry = 266;
} // namespace udf_tag

// CRC-ITU-T (polynomial 0x1021, starting at 0, bits not reflected), as UDF
// defines the descriptor CRC.
std::uint16_t crcItuT(std::span<const std::uint8_t> bytes);

// Whether `descriptor` starts with a tag of `id` whose checksum holds, that
// says it lies at block `location`, and whose CRC holds over a body that
// fits in `descriptor`.
bool validTag(std::span<const std::uint8_t> descriptor, std::uint16_t id, std::uint32_t location);

// The tag's identifier when `descriptor` starts with any well-formed tag that
// says it lies at `location`, else 0.
std::uint16_t tagAt(std::span<const std::uint8_t> descriptor, std::uint32_t location);

// Sets the tag's location, then its CRC over the body length it records and
// its checksum: what a changed descriptor needs to be valid again.
void sealTag(std::span<std::uint8_t> descriptor, std::uint32_t location);

} // namespace quill::disc
