// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_index.h"

#include "dtz/endian.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <unordered_set>

namespace quill::textures {
namespace {

constexpr std::array<std::string_view, 7> kExcludedNames{
    "outline_64", "outline3_64", "outline2_64", "newspaper02_64", "bloodsplat2", "bloodpool_64", "blood"};

// LCS PS2 textures that are stored in plain row order.
constexpr std::array<std::string_view, 7> kLcsPs2Unswizzled{
    "bar_inside2dark", "bar_inside1dark", "bar_inside1", "bar_inside2", "bar_outline", "font3", "gta3_pause_map"};

// Texture record: raster pointer at 0, forward link at 8, name at 16.
constexpr std::int64_t kLinkField = 8;
constexpr std::int64_t kNameField = 16;
constexpr std::size_t kNameLength = 80;
constexpr std::size_t kRasterSize = 16;

// The bytes [position, position + count) when they all lie inside the stream.
std::optional<std::span<const std::uint8_t>> bytesAt(std::span<const std::uint8_t> stream, std::int64_t position,
                                                     std::size_t count)
{
    if (!liesInStream(position, count, stream.size()))
        return std::nullopt;
    return stream.subspan(static_cast<std::size_t>(position), count);
}

std::optional<std::uint32_t> u32At(std::span<const std::uint8_t> stream, std::int64_t position)
{
    const auto bytes = bytesAt(stream, position, 4);
    if (!bytes)
        return std::nullopt;
    return dtz::readU32(*bytes, 0);
}

std::int64_t positionOf(std::uint32_t pointer, std::uint32_t pointerBase)
{
    return std::int64_t{pointer} + pointerBase - 32;
}

// 8-bit characters up to the first zero byte, the 80th byte or the end of the stream.
std::string readName(std::span<const std::uint8_t> stream, std::int64_t position)
{
    if (position < 0 || static_cast<std::uint64_t>(position) >= stream.size())
        return {};
    const auto field = stream.subspan(static_cast<std::size_t>(position)).first(
        std::min(kNameLength, stream.size() - static_cast<std::size_t>(position)));
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

std::uint32_t powerOfTwo(std::uint32_t exponent)
{
    // A side of 2^32 or more cannot be real; 0 marks it as undecodable.
    return exponent < 32 ? (1u << exponent) : 0;
}

// PS2 raster: the texel pointer, then the two info words at once or, when that
// first word is 0, an unknown word and the texel pointer before them.
void readPs2Raster(std::span<const std::uint8_t> raster, std::uint32_t pointerBase, TextureEntry& entry)
{
    const std::uint32_t firstWord = dtz::readU32(raster, 0);
    const std::size_t info = firstWord == 0 ? 12 : 4;
    const std::uint32_t dataPointer = firstWord == 0 ? dtz::readU32(raster, 8) : firstWord;
    const std::uint16_t sizeInfo = dtz::readU16(raster, info);
    const std::uint16_t mipInfo = dtz::readU16(raster, info + 2);
    entry.width = powerOfTwo(sizeInfo & 0xF);
    entry.height = powerOfTwo((sizeInfo >> 6) & 0xF);
    entry.bitsPerPixel = sizeInfo >> 12;
    if (entry.bitsPerPixel != 4 && entry.bitsPerPixel != 8)
        entry.bitsPerPixel = 4;
    entry.mipMaps = (mipInfo >> 4) & 0xF;
    entry.dataOffset = positionOf(dataPointer, pointerBase);
}

constexpr std::uint8_t kLog2Of512 = 9;

std::uint32_t pspMipCount(std::uint8_t value)
{
    if (value == 0xC1)
        return 1;
    return value > 7 ? 8 : value;
}

// PSP raster: the texel pointer at 4, log2 width and height at 10 and
// 11, bits per pixel at 12, mip count at 13.
void readPspRaster(std::span<const std::uint8_t> raster, std::uint32_t pointerBase, TextureEntry& entry)
{
    const std::uint8_t widthLog2 = raster[10];
    const std::uint8_t heightLog2 = raster[11];
    entry.width = powerOfTwo(widthLog2);
    entry.height = powerOfTwo(heightLog2);
    entry.bitsPerPixel = raster[12] > 8 ? 4 : raster[12];
    entry.mipMaps = pspMipCount(raster[13]);
    // A side above 512 takes the other side, the width first. Compared by
    // exponent, so that sides too large to hold (2^32 and up) count as well.
    if (widthLog2 > kLog2Of512)
        entry.width = entry.height;
    if (heightLog2 > kLog2Of512)
        entry.height = entry.width;
    // A 16 x 16 4-bit texture has 16-byte rows in the swizzled layout, like a 32-wide one.
    if (entry.width == 16 && entry.height == 16 && entry.bitsPerPixel == 4)
        entry.width = 32;
    entry.dataOffset = positionOf(dtz::readU32(raster, 4), pointerBase);
}

TextureEntry readRecord(std::span<const std::uint8_t> stream, dtz::WorkMode mode, std::int64_t record,
                        std::uint32_t rasterPointer, std::uint32_t pointerBase)
{
    TextureEntry entry;
    entry.name = readName(stream, record + kNameField);
    entry.swizzled = isSwizzled(mode, entry.name);
    // A PS2 raster is 8 bytes when its first field is set and 16 when it is 0.
    const std::int64_t raster = positionOf(rasterPointer, pointerBase);
    const bool shortPs2 = dtz::isPs2(mode) && u32At(stream, raster).value_or(0) != 0;
    const auto bytes = bytesAt(stream, raster, shortPs2 ? 8 : kRasterSize);
    if (!bytes) {
        entry.rasterInStream = false;
        return entry;
    }
    if (dtz::isPs2(mode))
        readPs2Raster(*bytes, pointerBase, entry);
    else
        readPspRaster(*bytes, pointerBase, entry);
    return entry;
}

} // namespace

std::string dataOffsetText(const TextureEntry& entry)
{
    const std::uint64_t magnitude = entry.dataOffset < 0 ? 0 - static_cast<std::uint64_t>(entry.dataOffset)
                                                         : static_cast<std::uint64_t>(entry.dataOffset);
    char digits[20];
    std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(magnitude));
    std::string text(entry.dataOffset < 0 ? "-" : "");
    text += digits;
    return text;
}

std::string_view swizzleText(const TextureEntry& entry)
{
    return entry.swizzled ? "-1" : "0";
}

bool liesInStream(std::int64_t position, std::uint64_t count, std::uint64_t streamSize)
{
    return position >= 0 && static_cast<std::uint64_t>(position) <= streamSize &&
           count <= streamSize - static_cast<std::uint64_t>(position);
}

bool isExcludedName(std::string_view name)
{
    return std::find(kExcludedNames.begin(), kExcludedNames.end(), name) != kExcludedNames.end();
}

bool isSwizzled(dtz::WorkMode mode, std::string_view name)
{
    switch (mode) {
    case dtz::WorkMode::LcsPs2:
        return std::find(kLcsPs2Unswizzled.begin(), kLcsPs2Unswizzled.end(), name) == kLcsPs2Unswizzled.end();
    case dtz::WorkMode::LcsPsp:
    case dtz::WorkMode::VcsPsp: return true;
    case dtz::WorkMode::VcsPs2:
    case dtz::WorkMode::None: break;
    }
    return false;
}

TextureIndex readTextureIndex(std::span<const std::uint8_t> stream, dtz::WorkMode mode, std::uint64_t start,
                              std::uint32_t pointerBase)
{
    TextureIndex index;
    const auto head = u32At(stream, static_cast<std::int64_t>(start) + kLinkField);
    if (!head) {
        index.end = WalkEnd::OutsideStream;
        return index;
    }
    // The head links to the first record's link field; the last record links
    // back to the head, whose own link equals that first pointer again.
    const std::uint32_t firstLink = *head;
    std::uint32_t currentLink = 0;
    std::int64_t linkField = positionOf(firstLink, pointerBase);
    std::unordered_set<std::int64_t> visited;
    while (currentLink != firstLink) {
        const auto link = u32At(stream, linkField);
        if (!link) {
            index.end = WalkEnd::OutsideStream;
            break;
        }
        currentLink = *link;
        if (currentLink == firstLink)
            break;
        const auto rasterPointer = u32At(stream, linkField - kLinkField);
        if (!rasterPointer) {
            index.end = WalkEnd::OutsideStream;
            break;
        }
        if (visited.size() == kMaxDictionaryRecords) {
            index.end = WalkEnd::RecordLimit;
            break;
        }
        if (!visited.insert(linkField).second) {
            index.end = WalkEnd::RecordMetTwice;
            break;
        }
        TextureEntry entry = readRecord(stream, mode, linkField - kLinkField, *rasterPointer, pointerBase);
        if (!isExcludedName(entry.name))
            index.entries.push_back(std::move(entry));
        linkField = positionOf(currentLink, pointerBase);
    }
    return index;
}

} // namespace quill::textures
