// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/container.h"

#include "disc/compressed_image.h"
#include "disc/disc_error.h"
#include "disc/image_file.h"
#include "disc/plain_image.h"

#include <array>
#include <cstring>
#include <string_view>

namespace quill::disc {
namespace {

// ISO 9660 and UDF place their first volume descriptor at sector 16.
constexpr std::uint64_t kFirstVolumeSector = 16;
// This is the raw CD sector size, with sync, header and error-correction data around 2048 user
// bytes.
constexpr std::uint64_t kRawSectorSize = 2352;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The identifiers of the ISO 9660 descriptors and of UDF's volume recognition sequence.
bool volumeDescriptorAt(const ImageFile& file, std::uint64_t offset)
{
    // A descriptor is a type byte followed by a 5-character identifier. A short read means the
    // file ends before any descriptor.
    std::array<std::uint8_t, 6> id{};
    if (file.readUpTo(offset, id) != id.size())
        return false;
    const std::string_view text(reinterpret_cast<const char*>(id.data()) + 1, 5);
    return text == "CD001" || text == "BEA01" || text == "NSR02" || text == "NSR03";
}

// A zlib stream's two header bytes: deflate with a window of at most 32 KiB,
// and a check that makes the pair a multiple of 31.
bool zlibHeader(std::span<const std::uint8_t> bytes)
{
    // The low nibble 8 means deflate, a high nibble of 7 or less means a window of 32 KiB or less,
    // and both bytes as a big-endian number must be divisible by 31.
    return bytes.size() >= 2 && (bytes[0] & 0x0F) == 8 && (bytes[0] >> 4) <= 7 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}


enum class Content { Compressed, Dax, Plain, RawSectors, Zlib, Unknown };

// What a file holds, from its first bytes and its volume descriptors.
Content contentOf(const ImageFile& file, std::span<const std::uint8_t> start)
{
    // Magic numbers are checked before descriptors, and zlib is checked last, since two bytes
    // passing its test can happen by chance.
    if (startsWith(start, "CISO") || startsWith(start, "ZISO"))
        return Content::Compressed;
    if (startsWith(start, std::string_view("DAX\0", 4)))
        return Content::Dax;
    if (volumeDescriptorAt(file, kFirstVolumeSector * kSectorSize))
        return Content::Plain;
    // Offsets 16 and 24 are where user data starts in a raw Mode 1 sector and a Mode 2 Form 1
    // sector.
    if (volumeDescriptorAt(file, kFirstVolumeSector * kRawSectorSize + 16) ||
        volumeDescriptorAt(file, kFirstVolumeSector * kRawSectorSize + 24))
        return Content::RawSectors;
    return zlibHeader(start) ? Content::Zlib : Content::Unknown;
}

} // namespace

std::unique_ptr<SectorDevice> openSectorDevice(const std::filesystem::path& path)
{
    const std::string name = shownPath(path.filename());
    const ImageFile file(path, ImageFile::Access::Read);
    std::array<std::uint8_t, 24> head{};
    const auto start = std::span(head).first(file.readUpTo(0, head));
    switch (contentOf(file, start)) {
    case Content::Compressed:
        // Parsed here so that a bad header throws its own message. The CompressedImage constructor
        // reopens the file by path and parses it again.
        parseCompressedHeader(start, file.size(), name);
        return std::make_unique<CompressedImage>(path);
    case Content::Plain: return std::make_unique<PlainImage>(path);
    case Content::Dax:
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 is a DAX image, which this program cannot open; convert it to CSO, ZSO or a plain ISO image."),
            name));
    case Content::RawSectors:
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is a raw CD image of 2352-byte sectors, which this program "
                                                         "cannot open; convert it to a plain ISO image of 2048-byte sectors."),
                                       name));
    case Content::Zlib:
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 is a zlib stream, such as a game.dtz, not a disc image; open it as a game.dtz."), name));
    // Unknown content falls out of the switch to the generic not-a-disc-image error.
    case Content::Unknown: break;
    }
    throw DiscError(notDiscImageText(name));
}

// DAX and raw images count as disc images here, even though openSectorDevice refuses them with a
// specific message. Only DiscError is caught.
bool looksLikeDiscImage(const std::filesystem::path& path)
{
    try {
        const ImageFile file(path, ImageFile::Access::Read);
        std::array<std::uint8_t, 24> head{};
        const Content content = contentOf(file, std::span(head).first(file.readUpTo(0, head)));
        return content != Content::Zlib && content != Content::Unknown;
    } catch (const DiscError&) {
        return false;
    }
}

} // namespace quill::disc
