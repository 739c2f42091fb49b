// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/udf_tag.h"

#include "disc/byte_order.h"

namespace quill::disc {
namespace {

// Sums all 16 tag bytes except byte 4, which holds the checksum itself, and keeps the low 8 bits.
// The tag must have at least kSize bytes: tagAt checks the size before calling it.
std::uint8_t tagChecksum(std::span<const std::uint8_t> tag)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < udf_tag::kSize; ++i)
        if (i != 4)
            sum += tag[i];
    return static_cast<std::uint8_t>(sum);
}

// The body length at bytes 10 and 11 comes from the disc, so a length reaching past `descriptor`
// fails the check instead of being read out of bounds.
bool bodyCrcHolds(std::span<const std::uint8_t> descriptor)
{
    const std::size_t length = readU16(descriptor, 10);
    if (udf_tag::kSize + length > descriptor.size())
        return false;
    return crcItuT(descriptor.subspan(udf_tag::kSize, length)) == readU16(descriptor, 8);
}

} // namespace

std::uint16_t crcItuT(std::span<const std::uint8_t> bytes)
{
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        // Bits are taken most significant first, with the polynomial applied whenever the top bit
        // shifts out.
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

std::uint16_t tagAt(std::span<const std::uint8_t> descriptor, std::uint32_t location)
{
    // The checksum is tested first, so the later fields are read only from a tag whose bytes
    // agree.
    if (descriptor.size() < udf_tag::kSize || tagChecksum(descriptor) != descriptor[4])
        return 0;
    const std::uint16_t version = readU16(descriptor, 2);
    if ((version != 2 && version != 3) || readU32(descriptor, 12) != location || !bodyCrcHolds(descriptor))
        return 0;
    // Zero doubles as "no valid tag", which is why validTag refuses an `id` of 0.
    return readU16(descriptor, 0);
}

bool validTag(std::span<const std::uint8_t> descriptor, std::uint16_t id, std::uint32_t location)
{
    return id != 0 && tagAt(descriptor, location) == id;
}

void sealTag(std::span<std::uint8_t> descriptor, std::uint32_t location)
{
    // The order matters: the checksum covers the location (bytes 12 to 15) and the CRC (bytes 8
    // and 9), so both must be set before it.
    writeLittle<std::uint32_t>(descriptor, 12, location);
    const std::size_t length = readU16(descriptor, 10);
    writeLittle<std::uint16_t>(descriptor, 8, crcItuT(descriptor.subspan(udf_tag::kSize, length)));
    descriptor[4] = tagChecksum(descriptor);
}

} // namespace quill::disc
