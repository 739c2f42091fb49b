// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synth_textures.h"

#include "dtz/compression.h"
#include "dtz/endian.h"
#include "textures/palette.h"
#include "textures/texels.h"
#include "textures/texture_level.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quill::testsupport {
namespace {

using textures::Dictionary;

constexpr std::uint64_t kRecordSize = 96; // 16 bytes of fields and the 80-byte name
// The raster header that follows each record, before the texels.
constexpr std::uint64_t kRasterSize = 16;

std::uint64_t align16(std::uint64_t position)
{
    // Rounds up to a multiple of 16: 17 becomes 32, and 32 stays 32.
    return (position + 15) / 16 * 16;
}

std::uint32_t seedOf(const std::string& name)
{
    // A base-31 hash of the name's bytes, read as unsigned so the seed does not depend on whether
    // char is signed. It varies the pixels and palette per texture.
    std::uint32_t seed = 0;
    for (char c : name)
        seed = seed * 31 + static_cast<std::uint8_t>(c);
    return seed;
}

void put32(std::vector<std::uint8_t>& stream, std::uint64_t at, std::uint32_t value)
{
    dtz::writeU32(stream, static_cast<std::size_t>(at), value);
}

std::uint32_t log2Of(std::uint32_t side)
{
    // Counting trailing zeros gives log2 only for powers of two; for example, 64 gives 6. Every
    // side used in this file is a power of two.
    return static_cast<std::uint32_t>(std::countr_zero(side));
}

void writeRaster(std::vector<std::uint8_t>& stream, dtz::WorkMode mode, std::uint64_t at,
                 const SynthTexture& texture, std::uint32_t texels)
{
    if (dtz::isPs2(mode)) {
        // The PS2 info word holds log2 width in bits 0 to 5, log2 height in bits 6 to 11 and the
        // depth from bit 12. A 64 x 64 8-bit texture gives 6 | 6 << 6 | 8 << 12 = 33158.
        const auto info1 = static_cast<std::uint16_t>(log2Of(texture.width) | log2Of(texture.height) << 6 |
                                                      texture.bitsPerPixel << 12);
        const auto info2 = static_cast<std::uint16_t>(texture.mipMaps << 4);
        std::uint64_t info = at + 4;
        // A short raster has the texel offset first and the info at bytes 4 to 7. A long one has
        // 0, an unknown word, the texel offset at 8 and the info at 12 to 15.
        if (texture.shortRaster) {
            put32(stream, at, texels);
        } else {
            put32(stream, at, 0);
            put32(stream, at + 4, 0xDEADBEEF); // an unknown word, not interpreted
            put32(stream, at + 8, texels);
            info = at + 12;
        }
        dtz::writeU16(stream, static_cast<std::size_t>(info), info1);
        dtz::writeU16(stream, static_cast<std::size_t>(info + 2), info2);
        return;
    }
    // PSP layout: the texel offset goes at byte 4, and bytes 10 to 13 hold log2 of the raster
    // width (the listed width when rasterWidth is 0), log2 height, depth and mip count. Other
    // raster bytes keep what the stream already held.
    put32(stream, at + 4, texels);
    stream[at + 10] = static_cast<std::uint8_t>(log2Of(texture.rasterWidth ? texture.rasterWidth : texture.width));
    stream[at + 11] = static_cast<std::uint8_t>(log2Of(texture.height));
    stream[at + 12] = static_cast<std::uint8_t>(texture.bitsPerPixel);
    stream[at + 13] = static_cast<std::uint8_t>(texture.mipMaps);
}

// Levels, swizzled as the index will say, then the palette; returns the end.
std::uint64_t writeTexels(std::vector<std::uint8_t>& stream, dtz::WorkMode mode, std::uint64_t at,
                          const SynthTexture& texture, const TexturePainting& painting)
{
    // The entry is built as the reader would see it, with its data at `at`, so level places and
    // swizzling come from the same textures functions the program uses.
    textures::TextureEntry entry = expectedEntry(texture, mode);
    entry.dataOffset = static_cast<std::int64_t>(at);
    const std::uint32_t pages = textures::pageCount(entry);
    // The last page's place gives the palette's offset and size, so the stream is grown once to
    // hold every level and the palette.
    const textures::LevelPlace last = textures::locateLevel(entry, mode, textures::MipPage::fromPage(pages - 1));
    stream.resize(std::max<std::size_t>(stream.size(), static_cast<std::size_t>(last.paletteOffset) + last.paletteSize));

    for (std::uint32_t number = 0; number < pages; ++number) {
        const textures::MipPage page = textures::MipPage::fromPage(number);
        const textures::LevelPlace place = textures::locateLevel(entry, mode, page);
        const auto pixels = painting.pixels(texture, mode, page);
        // Each painted level must fit the bytes its place reserves; a level painted too large
        // throws instead of running into the next one.
        if (pixels.size() * texture.bitsPerPixel > place.size * 8)
            throw std::logic_error("painted level larger than its texels");
        std::vector<std::uint8_t> linear(static_cast<std::size_t>(place.size), 0);
        for (std::size_t n = 0; n < pixels.size(); ++n) {
            if (texture.bitsPerPixel == 8)
                linear[n] = pixels[n];
            else
                linear[n / 2] |= static_cast<std::uint8_t>(pixels[n] << (n % 2 == 0 ? 0 : 4));
        }
        // Swizzling follows entry.swizzled, so the texels are stored the way the entry describes
        // them.
        textures::storeTexels(stream, place, texture.bitsPerPixel, mode, entry.swizzled, linear);
    }

    std::vector<std::uint8_t> palette;
    for (const textures::Rgba& colour : painting.palette(texture, mode))
        palette.insert(palette.end(), {colour.r, colour.g, colour.b, colour.a});
    if (texture.bitsPerPixel == 8 && dtz::isPs2(mode))
        textures::exchangePaletteBlocks(palette);
    std::copy(palette.begin(), palette.end(), stream.begin() + last.paletteOffset);
    // The value returned is the palette's end, which writeDictionary aligns to place the next
    // record.
    return static_cast<std::uint64_t>(last.paletteOffset) + last.paletteSize;
}

SynthTexture texture(std::string name, std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                     std::uint32_t mipMaps, bool shortRaster = true)
{
    // A rasterWidth of 0 means the raster width equals the listed width.
    return {std::move(name), width, height, bitsPerPixel, mipMaps, shortRaster, 0};
}

} // namespace

std::vector<SynthTexture> synthTextures(dtz::WorkMode mode, Dictionary dictionary)
{
    // The lists mix 4- and 8-bit depths, mip counts from 0 to 4, and short and long rasters.
    switch (dictionary) {
    case Dictionary::Hud:
        return {texture("radar_disc", 64, 64, 8, 3), texture("bar_outline", 32, 16, 4, 1, false),
                texture("blood", 16, 16, 8, 1), texture("hud_panel", 256, 128, 8, 1, false),
                texture("arrow", 32, 32, 4, 2)};
    case Dictionary::Generic:
        return {texture("shadow", 32, 32, 8, 2), texture("outline_64", 16, 16, 4, 1),
                texture("plate", 64, 32, 4, 0, false)};
    case Dictionary::Particle: {
        // On the PSP a 16 x 16 4-bit texture is listed 32 wide.
        SynthTexture spark = texture("spark", 16, 16, 4, 1);
        if (dtz::isPsp(mode)) {
            spark.width = 32;
            spark.rasterWidth = 16;
        }
        return {texture("smoke", 32, 32, 4, 4), spark, texture("bloodpool_64", 16, 16, 8, 1)};
    }
    case Dictionary::Fonts: return {texture("font1", 128, 64, 4, 1), texture("font3", 64, 64, 8, 2, false)};
    case Dictionary::Menu: return {texture("mainsc1", 64, 32, 8, 1), texture("cursor", 32, 32, 4, 1)};
    }
    // Reached only for a value outside the five dictionaries, giving an empty list.
    return {};
}

std::vector<SynthTexture> galleryTextures(dtz::WorkMode mode, std::size_t count)
{
    constexpr struct {
        std::uint32_t width, height, bitsPerPixel, mipMaps;
    } kKinds[] = {
        {16, 16, 8, 1},   {32, 32, 4, 2}, {64, 64, 8, 3},   {128, 64, 4, 1},   {64, 32, 8, 1},  {128, 128, 8, 4},
        {32, 16, 4, 1},   {16, 16, 4, 1}, {256, 128, 8, 1}, {64, 64, 4, 2},    {32, 32, 8, 1},  {256, 256, 8, 1},
    };
    std::vector<SynthTexture> list;
    for (std::size_t i = 0; i < count; ++i) {
        // The twelve kinds repeat in order, so texture i has the shape of kind i % 12.
        const auto& kind = kKinds[i % std::size(kKinds)];
        std::string name = std::to_string(i);
        // Names are zero-padded to three digits: 7 becomes "gallery007", and 1234 stays
        // "gallery1234".
        name = "gallery" + std::string(name.size() < 3 ? 3 - name.size() : 0, '0') + name;
        SynthTexture made = texture(std::move(name), kind.width, kind.height, kind.bitsPerPixel, kind.mipMaps);
        // On the PSP a 16 x 16 4-bit texture is listed 32 wide.
        if (dtz::isPsp(mode) && kind.width == 16 && kind.height == 16 && kind.bitsPerPixel == 4) {
            made.width = 32;
            made.rasterWidth = 16;
        }
        list.push_back(std::move(made));
    }
    return list;
}

std::vector<SynthTexture> listedSynthTextures(dtz::WorkMode mode, Dictionary dictionary)
{
    auto list = synthTextures(mode, dictionary);
    // Drops the names textures::isExcludedName reports and keeps the rest in their order.
    std::erase_if(list, [](const SynthTexture& t) { return textures::isExcludedName(t.name); });
    return list;
}

textures::TextureEntry textureEntry(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel,
                                    std::uint32_t mipMaps, std::int64_t dataOffset, bool swizzled)
{
    textures::TextureEntry entry;
    // A fixed placeholder name, which expectedEntry replaces.
    entry.name = "tex";
    entry.width = width;
    entry.height = height;
    entry.bitsPerPixel = bitsPerPixel;
    entry.mipMaps = mipMaps;
    entry.dataOffset = dataOffset;
    entry.swizzled = swizzled;
    return entry;
}

textures::TextureEntry expectedEntry(const SynthTexture& texture, dtz::WorkMode mode)
{
    // The data offset is left at 0 for callers to set, and swizzling is decided per name and mode
    // by textures::isSwizzled.
    textures::TextureEntry entry = textureEntry(texture.width, texture.height, texture.bitsPerPixel, texture.mipMaps,
                                                0, textures::isSwizzled(mode, texture.name));
    entry.name = texture.name;
    return entry;
}

std::vector<std::uint8_t> synthPixels(const SynthTexture& texture, dtz::WorkMode mode, textures::MipPage page)
{
    const auto size = textures::levelSize(expectedEntry(texture, mode), mode, page);
    const std::uint64_t level = page.level();
    const std::uint32_t seed = seedOf(texture.name);
    // The mask is 15 at 4 bits and 255 at 8 bits.
    const std::uint32_t mask = (1u << texture.bitsPerPixel) - 1;
    std::vector<std::uint8_t> pixels(std::size_t{size.width} * size.height);
    for (std::uint32_t y = 0; y < size.height; ++y)
        for (std::uint32_t x = 0; x < size.width; ++x)
            pixels[std::size_t{y} * size.width + x] = static_cast<std::uint8_t>((x * 7 + y * 13 + level * 5 + seed) & mask);
    return pixels;
}

std::vector<textures::Rgba> synthPalette(const SynthTexture& texture)
{
    const std::uint32_t seed = seedOf(texture.name);
    // Red counts up and green counts down with the index, blue wraps modulo 256, and alpha stays
    // between 0 and 128.
    std::vector<textures::Rgba> palette(textures::paletteEntries(texture.bitsPerPixel));
    for (std::uint32_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 37 + seed), static_cast<std::uint8_t>((i * 7 + seed) % 129)};
    return palette;
}

std::uint64_t writeDictionary(std::vector<std::uint8_t>& stream, dtz::WorkMode mode, std::uint64_t start,
                              std::uint64_t dataStart, std::span<const SynthTexture> textures,
                              const TexturePainting& painting)
{
    // The 12-byte head (8 unread bytes, then the link word at start + 8) must exist before any
    // record is linked to it.
    stream.resize(std::max<std::size_t>(stream.size(), static_cast<std::size_t>(start + 12)));
    std::fill_n(stream.begin() + static_cast<std::ptrdiff_t>(start), 8, std::uint8_t{0xEE}); // not read
    // Records start at the 16-aligned data position, which can lie far from the head.
    std::uint64_t record = align16(dataStart);
    std::uint64_t previousLink = start + 8;
    for (const SynthTexture& texture : textures) {
        // Each record is 96 bytes, followed by the 16-byte raster and then the 16-aligned texels.
        const std::uint64_t raster = record + kRecordSize;
        const std::uint64_t texels = align16(raster + kRasterSize);
        stream.resize(std::max<std::size_t>(stream.size(), static_cast<std::size_t>(texels)));
        // The preceding link word (the head's, for the first record) points at this record's own
        // link word at record + 8, so the chain runs from link word to link word.
        put32(stream, previousLink, static_cast<std::uint32_t>(record + 8));
        put32(stream, record, static_cast<std::uint32_t>(raster));
        // The name goes at record + 16 with no terminator written; the bytes after it are zero
        // only where the stream was just grown.
        std::copy(texture.name.begin(), texture.name.end(), stream.begin() + static_cast<std::ptrdiff_t>(record + 16));
        writeRaster(stream, mode, raster, texture, static_cast<std::uint32_t>(texels));
        previousLink = record + 8;
        // The next record starts at the 16-aligned end of this texture's palette.
        record = align16(writeTexels(stream, mode, texels, texture, painting));
    }
    // The last record links back to the head; an empty list has a head link of 0.
    put32(stream, previousLink, textures.empty() ? 0 : static_cast<std::uint32_t>(start + 8));
    // Returns the aligned end, which addTextures uses as the next dictionary's data start.
    return record;
}

namespace {

std::vector<std::uint8_t> packedDictionaryContent(dtz::WorkMode mode, std::span<const SynthTexture> list,
                                                  const TexturePainting& painting)
{
    // The content opens with kPackedDictionaryStart zero bytes, so offsets inside it match those
    // of the unpacked dictionary: the head sits there and the records follow at the aligned
    // position 16 bytes past it.
    std::vector<std::uint8_t> stream(textures::kPackedDictionaryStart, 0);
    writeDictionary(stream, mode, textures::kPackedDictionaryStart, textures::kPackedDictionaryStart + 16, list,
                    painting);
    return stream;
}

} // namespace

std::vector<std::uint8_t> synthPackedDictionary(dtz::WorkMode mode, Dictionary dictionary)
{
    return packedDictionaryContent(mode, synthTextures(mode, dictionary), {});
}

void addTextures(std::vector<std::uint8_t>& image, dtz::WorkMode mode)
{
    addTextures(image, mode, synthTextures, {});
}

void addTextures(std::vector<std::uint8_t>& image, dtz::WorkMode mode, const DictionaryTextures& texturesOf,
                 const TexturePainting& painting)
{
    // Images of WorkMode::None get no textures.
    if (mode == dtz::WorkMode::None)
        return;
    // The three open dictionaries keep their heads at their fixed starts but put their records
    // after the image's current end. Each dictionary continues where the previous one ended, so
    // the image grows.
    std::uint64_t data = align16(image.size());
    for (Dictionary dictionary : {Dictionary::Hud, Dictionary::Generic, Dictionary::Particle})
        data = writeDictionary(image, mode, textures::dictionaryStart(mode, dictionary), data,
                               texturesOf(mode, dictionary), painting);
    for (Dictionary dictionary : {Dictionary::Fonts, Dictionary::Menu}) {
        dtz::ByteStream content(packedDictionaryContent(mode, texturesOf(mode, dictionary), painting));
        dtz::ByteStream packed;
        // Fonts and Menu are stored packed: their content is deflated whole and must fit the room
        // the mode reserves for it, or a logic_error is thrown.
        dtz::deflateWhole(content, packed);
        const dtz::PackedPlace place = dtz::packedPlace(mode, textures::packedDictionary(dictionary));
        if (packed.size() > place.maxPackedSize)
            throw std::logic_error("synthesised packed dictionary does not fit its room");
        // The copy does not grow the image, so the image must already reach place.offset plus the
        // packed size. The dictionary's position word is then pointed at the packed data.
        std::copy(packed.bytes().begin(), packed.bytes().end(), image.begin() + place.offset);
        put32(image, textures::positionWordPlace(mode, dictionary), place.offset);
    }
}

} // namespace quill::testsupport
