// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/picture_files.h"

#include "dtz/endian.h"
#include "textures/texture_error.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace quill::textures {
namespace {

void checkSize(std::int64_t width, std::int64_t height)
{
    // Sides are taken as 64-bit so that a negative BMP width and any libpng size fit without
    // wrapping; both must lie between 1 and kMaxPictureSide.
    const auto sideOk = [](std::int64_t side) { return side >= 1 && side <= kMaxPictureSide; };
    if (!sideOk(width) || !sideOk(height))
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The picture is %1 x %2 pixels; pictures of 1 to %3 pixels a side are read."), width,
            height, kMaxPictureSide));
}

// The simplified libpng reader keeps its setjmp/longjmp error handling inside
// libpng: a damaged file comes back as a false result and a message, and no
// jump ever crosses our frames. The guard frees what a read left allocated.
class PngReadGuard {
public:
    // libpng's simplified API needs the version field set before png_image_begin_read_from_memory,
    // and every other field starts zeroed.
    PngReadGuard() { image_.version = PNG_IMAGE_VERSION; }
    // This runs on every exit, including a throw from pngFailed, so whatever libpng kept during a
    // failed or finished read is released.
    ~PngReadGuard() { png_image_free(&image_); }
    PngReadGuard(const PngReadGuard&) = delete;
    PngReadGuard& operator=(const PngReadGuard&) = delete;
    png_image& image() { return image_; }

private:
    png_image image_{};
};

[[noreturn]] void pngFailed(const png_image& image)
{
    // libpng's own words.
    throw TextureError(text::UserText(USER_TEXT("textures", "The PNG file cannot be read: %1."), image.message));
}

// --- BMP ---

constexpr std::uint32_t kBiRgb = 0;
// This is the BMP compression code for pixels described by colour masks; kBiRgb is plain
// uncompressed data.
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::size_t kFileHeaderSize = 14;

text::UserText compressionText(std::uint32_t compression)
{
    switch (compression) {
    case 1: return USER_TEXT("textures", "RLE8-compressed");
    case 2: return USER_TEXT("textures", "RLE4-compressed");
    case 3: return USER_TEXT("textures", "stored with bit fields");
    case 4: return USER_TEXT("textures", "JPEG-compressed");
    case 5: return USER_TEXT("textures", "PNG-compressed");
    case 6: return USER_TEXT("textures", "stored with alpha bit fields");
    default: return text::UserText(USER_TEXT("textures", "compressed (method %1)"), compression);
    }
}

[[noreturn]] void bmpRefused(const text::UserText& why)
{
    throw TextureError(text::UserText(USER_TEXT("textures", "The BMP file cannot be read: %1."), why));
}

// One channel given by a 32-bit mask, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t maximum = 0;

    explicit Channel(std::uint32_t bits = 0) : mask(bits)
    {
        if (mask == 0)
            return;
        // shift counts the zero bits below the mask, and maximum is the mask moved down to bit 0:
        // mask 0x7C00 gives shift 10 and maximum 31.
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
    }
    std::uint8_t from(std::uint32_t pixel) const
    {
        const std::uint64_t value = (pixel & mask) >> shift;
        // Scales 0..maximum to 0..255 with rounding, adding maximum / 2 as half a step. With
        // maximum 31, value 16 gives (4080 + 15) / 31 = 132 and value 31 gives 255. It divides by
        // maximum, so it is only called for a non-zero mask.
        return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
    }
};

struct BmpLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive: rows bottom-up
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::size_t pixelOffset = 0;
    // The palette starts just past the info header, or past masks appended to a 40-byte one.
    std::size_t paletteOffset = 0;
    std::uint32_t paletteColours = 0;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha (32-bit with bit fields)
};

BmpLayout readBmpLayout(std::span<const std::uint8_t> file)
{
    // The 14-byte file header and the 4-byte info size must be present before anything is read.
    if (file.size() < kFileHeaderSize + 4)
        bmpRefused(text::UserText(USER_TEXT("textures", "it holds only %1 bytes"), file.size()));
    BmpLayout layout;
    const std::uint32_t infoSize = dtz::readU32(file, 14);
    if (infoSize == 12)
        bmpRefused(USER_TEXT("textures", "its OS/2 header is not supported"));
    // With a header of at least 40 bytes that fits in the file, the fields read below, which all
    // end by byte 50, lie inside it.
    if (infoSize < 40 || infoSize > file.size() - kFileHeaderSize)
        bmpRefused(text::UserText(USER_TEXT("textures", "its header of %1 bytes is damaged"), infoSize));
    layout.width = dtz::readLE<std::int32_t>(file, 18);
    // Height is signed and kept in 64 bits, so negating the most negative 32-bit height cannot
    // overflow.
    layout.height = dtz::readLE<std::int32_t>(file, 22);
    layout.bitsPerPixel = dtz::readU16(file, 28);
    layout.compression = dtz::readU32(file, 30);
    layout.paletteColours = dtz::readU32(file, 46);
    layout.pixelOffset = dtz::readU32(file, 10);
    layout.paletteOffset = kFileHeaderSize + infoSize;

    constexpr std::array kDepths{1u, 4u, 8u, 24u, 32u};
    if (std::find(kDepths.begin(), kDepths.end(), layout.bitsPerPixel) == kDepths.end())
        bmpRefused(text::UserText(USER_TEXT("textures", "%1-bit pixels are not supported (1, 4, 8, 24 and 32 are)"),
                                  layout.bitsPerPixel));
    // Bit fields are accepted only with 32-bit pixels. Every other compression, and bit fields at
    // any other depth, is refused.
    const bool bitfields = layout.compression == kBiBitfields && layout.bitsPerPixel == 32;
    if (layout.compression != kBiRgb && !bitfields)
        bmpRefused(text::UserText(USER_TEXT("textures", "it is %1; only uncompressed BMP files are read"),
                                  compressionText(layout.compression)));
    if (bitfields) {
        // The masks follow a 40-byte header, or lie inside a longer one.
        const std::size_t at = kFileHeaderSize + 40;
        // A header of 56 bytes or more also holds an alpha mask. Otherwise three masks are read
        // and the alpha mask stays 0, so the picture reads as opaque.
        const std::size_t count = infoSize >= 56 ? 4 : 3;
        // With a bare 40-byte header, the three 4-byte masks sit where a palette would start, so
        // the palette offset moves on 12 bytes.
        if (infoSize == 40)
            layout.paletteOffset += 12;
        if (file.size() < at + 4 * count)
            bmpRefused(USER_TEXT("textures", "its colour masks are cut short"));
        for (std::size_t i = 0; i < count; ++i)
            layout.masks[i] = dtz::readU32(file, at + 4 * i);
        if (layout.masks[0] == 0 || layout.masks[1] == 0 || layout.masks[2] == 0)
            bmpRefused(USER_TEXT("textures", "a colour mask is empty"));
    }
    // A negative height only means top-down rows, so its magnitude is what gets checked.
    checkSize(layout.width, layout.height < 0 ? -layout.height : layout.height);
    return layout;
}

std::vector<Rgba> readBmpPalette(std::span<const std::uint8_t> file, const BmpLayout& layout)
{
    const std::uint32_t most = 1u << layout.bitsPerPixel;
    // A count of 0 means the full 2^bits colours, for example 16 for 4-bit pixels; a larger count
    // is refused.
    const std::uint32_t colours = layout.paletteColours == 0 ? most : layout.paletteColours;
    if (colours > most)
        bmpRefused(text::UserText(USER_TEXT("textures", "its palette announces %1 colours for %2-bit pixels"), colours,
                                  layout.bitsPerPixel));
    if (layout.paletteOffset + std::size_t{4} * colours > file.size())
        bmpRefused(USER_TEXT("textures", "its palette is cut short"));
    std::vector<Rgba> palette(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Each entry is 4 bytes stored blue, green, red, then the reserved byte, so the bytes are
        // reversed into Rgba and every colour is opaque.
        const std::size_t at = layout.paletteOffset + 4 * std::size_t{i};
        // The fourth byte of a BMP palette entry is reserved, not alpha.
        palette[i] = {file[at + 2], file[at + 1], file[at], 255};
    }
    return palette;
}

Rgba indexedPixel(std::span<const std::uint8_t> row, std::int64_t x, const BmpLayout& layout,
                  const std::vector<Rgba>& palette)
{
    const std::uint32_t bits = layout.bitsPerPixel;
    // bit is the pixel's first bit from the row start. For 4-bit pixels, x = 3 gives bit 12, so
    // byte 1 is shifted by 8 - 4 - 4 = 0 and its low nibble is taken; for 1-bit pixels, x = 0 is
    // bit 7 of byte 0.
    const std::size_t bit = static_cast<std::size_t>(x) * bits;
    // The first pixel of a byte lies in its highest bits.
    const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    // A palette that announces fewer colours than the depth allows can leave an index without an
    // entry, and such an index is refused.
    if (index >= palette.size())
        bmpRefused(text::UserText(USER_TEXT("textures", "a pixel uses colour %1 of a palette of %2"), index,
                                  palette.size()));
    return palette[index];
}

} // namespace

PictureFile readPng(std::span<const std::uint8_t> file)
{
    PngReadGuard guard;
    png_image& image = guard.image();
    // Only the header is read here, so the size check runs before any pixel memory is allocated.
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        pngFailed(image);
    checkSize(image.width, image.height);
    PictureFile result;
    // Whether the file itself has alpha is read before format is overwritten, because that write
    // asks libpng to convert every pixel to 8-bit RGBA.
    result.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    result.picture = {image.width, image.height, std::vector<Rgba>(std::size_t{image.width} * image.height)};
    static_assert(sizeof(Rgba) == 4, "RGBA pixels are handed to libpng as bytes");
    // A row stride of 0 tells libpng the rows are packed one after another, matching the width x
    // height buffer of 4-byte pixels.
    if (!png_image_finish_read(&image, nullptr, result.picture.pixels.data(), 0, nullptr))
        pngFailed(image);
    return result;
}

PictureFile readBmp(std::span<const std::uint8_t> file)
{
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        bmpRefused(USER_TEXT("textures", "it does not start with \"BM\""));
    const BmpLayout layout = readBmpLayout(file);
    const std::vector<Rgba> palette = layout.bitsPerPixel <= 8 ? readBmpPalette(file, layout) : std::vector<Rgba>{};
    const bool topDown = layout.height < 0;
    const std::int64_t height = topDown ? -layout.height : layout.height;
    // Rows are padded to a multiple of 4 bytes. A 3-pixel, 24-bit row holds 72 bits, so (72 + 31)
    // / 32 * 4 gives 12 bytes, 9 of them used.
    const std::size_t rowBytes = (static_cast<std::size_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    // The check compares against the room left after pixelOffset, once that offset is known to lie
    // inside the file, so the bound cannot wrap.
    if (layout.pixelOffset > file.size() || rowBytes * static_cast<std::size_t>(height) > file.size() - layout.pixelOffset)
        bmpRefused(USER_TEXT("textures", "its pixels are cut short"));

    const bool bitfields = layout.compression == kBiBitfields;
    // Without bit fields, a 32-bit pixel read little-endian has blue in its lowest byte, then
    // green, red and alpha, which gives these default masks.
    const Channel red(bitfields ? layout.masks[0] : 0x00FF0000), green(bitfields ? layout.masks[1] : 0x0000FF00),
        blue(bitfields ? layout.masks[2] : 0x000000FF), alpha(bitfields ? layout.masks[3] : 0xFF000000);

    PictureFile result;
    result.picture = {static_cast<std::uint32_t>(layout.width), static_cast<std::uint32_t>(height), {}};
    result.picture.pixels.resize(static_cast<std::size_t>(layout.width * height));
    bool anyAlpha = false;
    for (std::int64_t y = 0; y < height; ++y) {
        // With a positive height the file's first row is the bottom one, so picture row y reads
        // stored row height - 1 - y.
        const std::int64_t stored = topDown ? y : height - 1 - y;
        const auto row = file.subspan(layout.pixelOffset + static_cast<std::size_t>(stored) * rowBytes, rowBytes);
        for (std::int64_t x = 0; x < layout.width; ++x) {
            Rgba& pixel = result.picture.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            if (layout.bitsPerPixel <= 8) {
                pixel = indexedPixel(row, x, layout, palette);
            } else if (layout.bitsPerPixel == 24) {
                const auto p = row.subspan(static_cast<std::size_t>(x) * 3, 3);
                pixel = {p[2], p[1], p[0], 255};
            } else {
                const std::uint32_t value = dtz::readU32(row, static_cast<std::size_t>(x) * 4);
                pixel = {red.from(value), green.from(value), blue.from(value),
                         alpha.mask ? alpha.from(value) : std::uint8_t{255}};
                // Any pixel with non-zero bits under the alpha mask counts as real alpha.
                anyAlpha = anyAlpha || (alpha.mask && (value & alpha.mask) != 0);
            }
        }
    }
    // Many writers leave the fourth byte of 32-bit pixels at 0, meaning "unused":
    // a picture whose alpha is 0 throughout is taken as opaque.
    result.hasAlpha = anyAlpha;
    if (layout.bitsPerPixel == 32 && !anyAlpha)
        for (Rgba& pixel : result.picture.pixels)
            pixel.a = 255;
    return result;
}

PictureFile readPicture(std::span<const std::uint8_t> file)
{
    constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Formats are told apart by their leading bytes, not by the file name, and the 8-byte PNG
    // signature is checked first.
    if (file.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), file.begin()))
        return readPng(file);
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M')
        return readBmp(file);
    throw TextureError(text::UserText(USER_TEXT("textures", "The file is neither a PNG nor a BMP picture.")));
}

} // namespace quill::textures
