// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/image_files.h"

#include "dtz/endian.h"
#include "text/user_text.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace quill::textures {
namespace {

// The bits are rounded up to whole bytes, then the bytes up to a multiple of 4. For example, width
// 5 at 4 bits is 20 bits, so 3 bytes, padded to 4.
std::size_t paddedRowBytes(std::uint32_t width, std::uint32_t bitsPerPixel)
{
    const std::size_t bytes = (std::size_t{width} * bitsPerPixel + 7) / 8;
    return (bytes + 3) / 4 * 4;
}

// BITMAPFILEHEADER and BITMAPINFOHEADER; the file size and the pixel size are the real ones.
void writeBmpHeader(std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height,
                    std::uint32_t bitsPerPixel, std::size_t paletteSize, std::size_t pixelSize)
{
    const std::size_t dataOffset = kBmpHeaderSize + paletteSize;
    // Zero-filling the file leaves the unset header fields at 0, compression (uncompressed) among
    // them. It also gives the 4-bit packing clean bytes to OR into.
    file.assign(dataOffset + pixelSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    dtz::writeU32(file, 2, static_cast<std::uint32_t>(file.size()));
    dtz::writeU32(file, 10, static_cast<std::uint32_t>(dataOffset));
    // 40 is the BITMAPINFOHEADER size. The data offset is 54 plus 4 bytes per palette entry.
    dtz::writeU32(file, 14, 40);
    dtz::writeU32(file, 18, width);
    dtz::writeU32(file, 22, height); // positive: rows bottom-up
    dtz::writeU16(file, 26, 1);
    dtz::writeU16(file, 28, static_cast<std::uint16_t>(bitsPerPixel));
    dtz::writeU32(file, 34, static_cast<std::uint32_t>(pixelSize));
}

} // namespace

std::vector<std::uint8_t> encodeIndexedBmp(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                           std::span<const Rgba> palette, std::span<const std::uint8_t> indices)
{
    if ((bitsPerPixel != 4 && bitsPerPixel != 8) || indices.size() != std::size_t{width} * height)
        throw std::invalid_argument("indexed BMP needs 4 or 8 bits and one index per pixel");
    const std::size_t rowBytes = paddedRowBytes(width, bitsPerPixel);
    std::vector<std::uint8_t> file;
    writeBmpHeader(file, width, height, bitsPerPixel, 4 * palette.size(), rowBytes * height);

    std::size_t at = kBmpHeaderSize;
    for (const Rgba& colour : palette) {
        file[at++] = colour.b;
        file[at++] = colour.g;
        file[at++] = colour.r;
        file[at++] = colour.a;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        // Source row y goes to file row height-1-y, because a positive height means bottom-up;
        // with height 4, source row 0 is written last.
        std::uint8_t* row = file.data() + at + (height - 1 - y) * rowBytes;
        const std::uint8_t* source = indices.data() + std::size_t{y} * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (bitsPerPixel == 8)
                row[x] = source[x];
            else
                row[x / 2] |= static_cast<std::uint8_t>((source[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
        }
    }
    return file;
}

std::vector<std::uint8_t> encodeBmp32(const RgbaPicture& picture)
{
    // At 4 bytes per pixel each row is already a multiple of 4, so no padding or palette is
    // needed.
    const std::size_t rowBytes = std::size_t{picture.width} * 4;
    std::vector<std::uint8_t> file;
    writeBmpHeader(file, picture.width, picture.height, 32, 0, rowBytes * picture.height);
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        std::uint8_t* row = file.data() + kBmpHeaderSize + (picture.height - 1 - y) * rowBytes;
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const Rgba& pixel = picture.at(x, y);
            row[4 * x] = pixel.b;
            row[4 * x + 1] = pixel.g;
            row[4 * x + 2] = pixel.r;
            row[4 * x + 3] = pixel.a;
        }
    }
    return file;
}

std::vector<std::uint8_t> encodePng(const RgbaPicture& picture)
{
    static_assert(sizeof(Rgba) == 4, "pixels are handed to libpng as they lie");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    const void* pixels = picture.pixels.data();
    // Room for libpng's largest possible file, so that the picture is compressed
    // once; asking for the size first would compress it twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> png(size);
    // A row stride of 0 lets libpng derive it from the width and format. On success, size becomes
    // the bytes written and the buffer is trimmed to that.
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels, 0, nullptr))
        png.resize(size);
    else
        png.clear();
    // A warning alone does not fail; only the error flag or an empty result does.
    const bool failed = (image.warning_or_error & PNG_IMAGE_ERROR) != 0 || png.empty();
    // The message is copied before png_image_free, and the image is freed before the throw, so
    // both paths release libpng's state.
    const std::string message = image.message;
    png_image_free(&image);
    if (failed)
        throw text::UserError(text::UserText(USER_TEXT("textures", "libpng could not write the picture: %1"), message));
    return png;
}

} // namespace quill::textures
