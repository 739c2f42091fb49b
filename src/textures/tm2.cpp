// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/tm2.h"

#include "dtz/endian.h"
#include "textures/palette.h"
#include "textures/texels.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <algorithm>

namespace quill::textures {
namespace {

// Fields of the TIM2 header that an export writes and an import checks.
constexpr std::size_t kHeaderSizeField = 28;
// All these fields lie inside the 48-byte picture header that starts at byte 16.
constexpr std::size_t kClutColoursField = 30;
constexpr std::size_t kClutTypeField = 34;
constexpr std::size_t kImageTypeField = 35;
constexpr std::size_t kWidthField = 36;
constexpr std::size_t kHeightField = 38;
// TIM2 image types of indexed pictures, and the CLUT type of 32-bit colours (low 6 bits).
constexpr std::uint8_t kImageType4 = 4;
constexpr std::uint8_t kImageType8 = 5;
// Compared with the CLUT type's low 6 bits only, so flag bits such as kClutPlainOrder do not
// change the match.
constexpr std::uint8_t kClut32 = 3;
// CLUT type bit 7: the palette lies in plain order rather than in block order.
constexpr std::uint8_t kClutPlainOrder = 0x80;
// The one picture header follows the 16-byte file header; the pixels follow it at byte 64.
constexpr std::uint16_t kPictureHeaderSize = 48;

std::uint8_t imageTypeOf(std::uint32_t bitsPerPixel)
{
    // Any depth other than 4 gives the 8-bit type; by the time this runs, checkedLevel has limited
    // depths to 4 and 8.
    return bitsPerPixel == 4 ? kImageType4 : kImageType8;
}

// 256-colour palettes lie in block order in the PS2 builds and in TM2 files
// whose CLUT type leaves bit 7 clear, as the editor writes them; the PSP builds
// and TM2 files with bit 7 set keep plain order.
bool streamPaletteInBlocks(std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    // 16-colour palettes are never in block order, so they are never reordered.
    return bitsPerPixel == 8 && dtz::isPs2(mode);
}
bool filePaletteInBlocks(std::uint32_t bitsPerPixel, std::uint8_t clutType)
{
    return bitsPerPixel == 8 && (clutType & kClutPlainOrder) == 0;
}
bool paletteNeedsReorder(std::uint32_t bitsPerPixel, dtz::WorkMode mode, std::uint8_t clutType)
{
    // A reorder happens only when stream and file disagree. On export the header carries kClut32
    // with bit 7 clear, so a PS2 stream needs nothing moved, while an 8-bit PSP stream has its
    // blocks exchanged.
    return streamPaletteInBlocks(bitsPerPixel, mode) != filePaletteInBlocks(bitsPerPixel, clutType);
}

text::UserText pictureText(std::uint32_t width, std::uint32_t height, std::uint8_t imageType)
{
    // Used for error messages; image types other than 4 and 5 are shown by number.
    if (imageType == kImageType4)
        return text::UserText(USER_TEXT("textures", "%1 x %2 at 4 bits per pixel"), width, height);
    if (imageType == kImageType8)
        return text::UserText(USER_TEXT("textures", "%1 x %2 at 8 bits per pixel"), width, height);
    return text::UserText(USER_TEXT("textures", "%1 x %2 of image type %3 (not 4- or 8-bit indexed)"), width, height,
                          imageType);
}

text::UserText colourBitsText(std::uint8_t clutType)
{
    // Only the low 6 bits give the colour depth; an unknown one is shown as the whole byte, bit 7
    // included.
    switch (clutType & 0x3F) {
    case 1: return USER_TEXT("textures", "16-bit");
    case 2: return USER_TEXT("textures", "24-bit");
    case 3: return USER_TEXT("textures", "32-bit");
    default: return text::UserText(USER_TEXT("textures", "type %1"), clutType);
    }
}

void checkTm2(std::span<const std::uint8_t> tm2, const LevelPlace& place, std::uint32_t bitsPerPixel)
{
    constexpr std::string_view kMagic = "TIM2";
    // The checks stop at the first mismatch, in this order: magic, header length, picture size and
    // type, picture header size, palette, total length.
    if (tm2.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), tm2.begin()))
        throw TextureError(
            text::UserText(USER_TEXT("textures", "The file is not a TM2 file: it does not start with \"TIM2\".")));
    // Covers the header, the level's pixels and the palette. It is tested last, once the header
    // fields show that the file describes this very level.
    const std::uint64_t needed = kTm2HeaderSize + place.size + place.paletteSize;
    const text::UserText levelText = pictureText(place.width, place.height, imageTypeOf(bitsPerPixel));
    // Must come before the header reads below, which reach up to byte 39.
    if (tm2.size() < kTm2HeaderSize)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The TM2 file holds %1 bytes, less than its 64-byte header."), tm2.size()));

    const std::uint16_t width = dtz::readU16(tm2, kWidthField);
    const std::uint16_t height = dtz::readU16(tm2, kHeightField);
    const std::uint8_t imageType = tm2[kImageTypeField];
    // The file's 16-bit sides are compared with the level's; checkEntry keeps the level's sides at
    // 4096 or below.
    if (width != place.width || height != place.height || imageType != imageTypeOf(bitsPerPixel))
        throw TextureError(text::UserText(USER_TEXT("textures", "The TM2 file is %1; the texture level is %2."),
                                          pictureText(width, height, imageType), levelText));

    // A longer picture header (one with mip-map or user data) moves the pixels past byte 64.
    const std::uint16_t headerSize = dtz::readU16(tm2, kHeaderSizeField);
    // Only the 48-byte picture header is accepted, so the pixels always begin at kTm2HeaderSize
    // and the palette right after them.
    if (headerSize != kPictureHeaderSize)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The TM2 file's picture header is %1 bytes long; the pixels are read from byte 64, "
                                  "after a 48-byte one."),
            headerSize));

    const std::uint16_t colours = dtz::readU16(tm2, kClutColoursField);
    const std::uint8_t clutType = tm2[kClutTypeField];
    // Bit 7 is masked off here, so a plain-order file passes; the colour count must equal the
    // depth's palette entries.
    if (colours != paletteEntries(bitsPerPixel) || (clutType & 0x3F) != kClut32)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The TM2 file's palette holds %1 %2 colours; the texture level needs %3 32-bit colours."),
            colours, colourBitsText(clutType), paletteEntries(bitsPerPixel)));
    // Only after this check may importTm2 take the pixel and palette subspans of the file.
    if (tm2.size() < needed)
        throw TextureError(text::UserText(USER_TEXT("textures", "The TM2 file holds %1 bytes; the texture level is %2 "
                                                                "and needs %3 with the header and palette."),
                                          tm2.size(), levelText, needed));
}

} // namespace

std::array<std::uint8_t, kTm2HeaderSize> makeTm2Header(std::uint32_t paletteBytes, std::uint32_t pixelBytes,
                                                       std::uint32_t width, std::uint32_t height,
                                                       std::uint32_t bitsPerPixel)
{
    // The brace initialiser zeroes every byte that is not written below.
    std::array<std::uint8_t, kTm2HeaderSize> header{};
    // File header: "TIM2", format version 4, 16-byte alignment, one picture.
    header[0] = 'T';
    header[1] = 'I';
    header[2] = 'M';
    header[3] = '2';
    dtz::writeU16(header, 4, 4);
    dtz::writeU16(header, 6, 1);
    // Picture header: total, palette and pixel sizes, the header's own size.
    dtz::writeU32(header, 16, paletteBytes + pixelBytes + kPictureHeaderSize);
    dtz::writeU32(header, 20, paletteBytes);
    dtz::writeU32(header, 24, pixelBytes);
    dtz::writeU16(header, kHeaderSizeField, kPictureHeaderSize);
    // Four bytes per colour: 64 palette bytes give 16 colours, 1024 give 256.
    dtz::writeU16(header, kClutColoursField, static_cast<std::uint16_t>(paletteBytes / 4));
    header[32] = 0;
    header[33] = 1; // one mip level
    // Bit 7 stays clear, so the written file declares block order for a 256-colour palette.
    header[kClutTypeField] = kClut32;
    header[kImageTypeField] = imageTypeOf(bitsPerPixel);
    // The narrowing casts keep all sides, since checkedLevel limits them to 4096.
    dtz::writeU16(header, kWidthField, static_cast<std::uint16_t>(width));
    dtz::writeU16(header, kHeightField, static_cast<std::uint16_t>(height));
    // GS register values the games' own files carry.
    dtz::writeU32(header, 40, 0x11300000);
    dtz::writeU32(header, 44, 1);
    dtz::writeU32(header, 48, 0x260);
    return header;
}

std::vector<std::uint8_t> exportTm2(std::span<const std::uint8_t> stream, dtz::WorkMode mode,
                                    const TextureEntry& entry, MipPage mipPage, bool swizzled)
{
    // checkedLevel has confirmed that the pixel and palette ranges lie in the stream, which keeps
    // the palette subspan below in range.
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    const auto header = makeTm2Header(place.paletteSize, static_cast<std::uint32_t>(place.size), place.width,
                                      place.height, entry.bitsPerPixel);
    std::vector<std::uint8_t> file(header.begin(), header.end());
    const auto pixels = linearTexels(stream, place, entry.bitsPerPixel, mode, swizzled);
    file.insert(file.end(), pixels.begin(), pixels.end());

    const auto palette = stream.subspan(static_cast<std::size_t>(place.paletteOffset), place.paletteSize);
    file.insert(file.end(), palette.begin(), palette.end());
    // Reorders the copy at the end of the file in place; the stream is only read.
    if (paletteNeedsReorder(entry.bitsPerPixel, mode, header[kClutTypeField]))
        exchangePaletteBlocks(std::span(file).last(place.paletteSize));
    return file;
}

void importTm2(std::span<std::uint8_t> stream, std::span<const std::uint8_t> tm2, dtz::WorkMode mode,
               const TextureEntry& entry, MipPage mipPage, bool swizzled)
{
    // Both checkedLevel and checkTm2 run before storeTexels, so a failing import throws before any
    // byte of `stream` is written.
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    checkTm2(tm2, place, entry.bitsPerPixel);

    // checkTm2 has confirmed the file holds header, pixels and palette, so both subspans of `tm2`
    // are in range.
    const auto pixels = tm2.subspan(kTm2HeaderSize, static_cast<std::size_t>(place.size));
    storeTexels(stream, place, entry.bitsPerPixel, mode, swizzled, pixels);

    const auto source = tm2.subspan(kTm2HeaderSize + pixels.size(), place.paletteSize);
    const auto target = stream.subspan(static_cast<std::size_t>(place.paletteOffset), place.paletteSize);
    std::copy(source.begin(), source.end(), target.begin());
    // Uses the imported file's own CLUT type. A plain-order file is put into block order for a PS2
    // stream and copied as it is for a PSP stream.
    if (paletteNeedsReorder(entry.bitsPerPixel, mode, tm2[kClutTypeField]))
        exchangePaletteBlocks(target);
}

} // namespace quill::textures
