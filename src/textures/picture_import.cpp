// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/picture_import.h"

#include "textures/decoder.h"
#include "textures/palette.h"
#include "textures/quantise.h"
#include "textures/texels.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace quill::textures {
namespace {

// A palette entry as the exported PNG shows it (shownColour), back as the game stores it.
Rgba storedColour(Rgba shown, dtz::WorkMode mode)
{
    return {shown.r, shown.g, shown.b, storedAlpha(shown.a, mode)};
}

// A picture without alpha (a BMP, say) sets colours only: each pixel takes
// the alpha the level shows there now, so transparency survives a colour edit.
void keepShownAlpha(RgbaPicture& picture, const DecodedLevel& level, dtz::WorkMode mode)
{
    for (std::size_t n = 0; n < picture.pixels.size(); ++n)
        picture.pixels[n].a = alphaGrey(level.palette[level.indices[n]].a, mode);
}

// The picture over the whole level. On the PSP the PNG of a level 32 wide and
// at most 16 high shows only its left 16 columns (a 16 x 16 4-bit texture is
// listed 32 wide, the right half being the row padding the PSP needs). Such a
// 16-column picture is taken for those columns, and the columns it cannot show
// keep what they hold, so the PNG's round trip is exact; a 32-column picture
// sets the whole level.
RgbaPicture fitToLevel(const PictureFile& file, const DecodedLevel& level, dtz::WorkMode mode, bool scale,
                       bool& scaled)
{
    const RgbaPicture& picture = file.picture;
    if (picture.width == level.width && picture.height == level.height)
        return picture;
    const bool cut = isPspMixedViewCut(level.width, level.height, mode);
    if (cut && picture.width == kPspMixedViewColumns && picture.height == level.height) {
        RgbaPicture full = mergeAlpha(viewPicture(level, mode, View::Colour), viewPicture(level, mode, View::Alpha));
        for (std::uint32_t y = 0; y < picture.height; ++y)
            for (std::uint32_t x = 0; x < picture.width; ++x)
                full.at(x, y) = picture.at(x, y);
        return full;
    }
    if (scale) {
        scaled = true;
        return scalePicture(picture, level.width, level.height);
    }
    if (cut)
        throw TextureError(text::UserText(
            USER_TEXT("textures",
                      "The picture is %1 x %2; the texture level is %3 x %4 (its PNG shows the left %5 x %6)."),
            picture.width, picture.height, level.width, level.height, kPspMixedViewColumns, level.height));
    throw TextureError(text::UserText(USER_TEXT("textures", "The picture is %1 x %2; the texture level is %3 x %4."),
                                      picture.width, picture.height, level.width, level.height));
}

enum class Match { None, Close, Exact };

// How a picture pixel shows a stored palette entry. Exact: the PNG shows the
// entry with this very colour. Close: nothing a viewer sees tells them apart
// (both fully transparent), or the pixel's alpha is stored as the entry's (a
// PS2 pixel painted with alpha 255 is stored as 128, shown as 243). A picture
// without alpha comes close to every entry of its colour, whatever the alpha.
Match matchOf(Rgba pixel, Rgba stored, dtz::WorkMode mode, bool hasAlpha)
{
    const Rgba shown = shownColour(stored, mode);
    if (!hasAlpha) {
        if (pixel.r != stored.r || pixel.g != stored.g || pixel.b != stored.b)
            return Match::None;
        return pixel.a == shown.a ? Match::Exact : Match::Close;
    }
    if (shown == pixel)
        return Match::Exact;
    if ((pixel.a == 0 && shown.a == 0) || storedColour(pixel, mode) == stored)
        return Match::Close;
    return Match::None;
}

// The first entry that shows the pixel exactly, else the first that comes close.
std::optional<std::uint8_t> entryShowing(Rgba pixel, const std::vector<Rgba>& palette, dtz::WorkMode mode,
                                         bool hasAlpha)
{
    std::optional<std::uint8_t> close;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Match match = matchOf(pixel, palette[i], mode, hasAlpha);
        if (match == Match::Exact)
            return static_cast<std::uint8_t>(i);
        if (match == Match::Close && !close)
            close = static_cast<std::uint8_t>(i);
    }
    return close;
}

// The picture's pixels as indices of the level's palette, or nothing when a
// colour is missing from it. A pixel whose current entry shows it keeps that
// index, so a palette holding a colour twice loses no byte.
std::optional<std::vector<std::uint8_t>> indicesInPalette(const RgbaPicture& picture, bool hasAlpha,
                                                          const DecodedLevel& level, dtz::WorkMode mode)
{
    std::unordered_map<std::uint32_t, std::optional<std::uint8_t>> found;
    std::vector<std::uint8_t> indices(picture.pixels.size());
    for (std::size_t n = 0; n < indices.size(); ++n) {
        const Rgba pixel = picture.pixels[n];
        const std::uint8_t current = level.indices[n];
        if (matchOf(pixel, level.palette[current], mode, hasAlpha) != Match::None) {
            indices[n] = current;
            continue;
        }
        auto it = found.find(packedRgba(pixel));
        if (it == found.end())
            it = found.emplace(packedRgba(pixel), entryShowing(pixel, level.palette, mode, hasAlpha)).first;
        if (!it->second)
            return std::nullopt;
        indices[n] = *it->second;
    }
    return indices;
}

// Each colour's nearest palette entry: the least squared distance over the
// four channels, the lowest index among equals. Remapping a level asks this
// for thousands of colours, so the entries are kept sorted by red and the
// search walks outwards from the colour's red, stopping once the red
// difference alone is larger than the best distance found.
class NearestEntry {
    // An entry's red, the key the entries are sorted by.
    auto redOf() const
    {
        return [this](std::uint8_t i) { return palette_[i].r; };
    }

public:
    explicit NearestEntry(const std::vector<Rgba>& palette) : palette_(palette), byRed_(palette.size())
    {
        for (std::size_t i = 0; i < byRed_.size(); ++i)
            byRed_[i] = static_cast<std::uint8_t>(i);
        std::ranges::stable_sort(byRed_, {}, redOf());
    }

    std::uint8_t operator()(Rgba colour) const
    {
        const auto start = std::ranges::lower_bound(byRed_, colour.r, {}, redOf());
        Best best;
        for (auto it = start; it != byRed_.end() && consider(colour, *it, best); ++it) {
        }
        for (auto it = start; it != byRed_.begin() && consider(colour, *(it - 1), best); --it) {
        }
        return best.index;
    }

private:
    struct Best {
        std::uint32_t distance = UINT32_MAX;
        std::uint8_t index = 0;
    };

    static std::uint32_t squared(int a, int b) { return static_cast<std::uint32_t>((a - b) * (a - b)); }

    // Takes entry `i` when it is nearer; false once entries this far in red can no longer be.
    bool consider(Rgba colour, std::uint8_t i, Best& best) const
    {
        const Rgba& entry = palette_[i];
        const std::uint32_t red = squared(colour.r, entry.r);
        if (red > best.distance)
            return false;
        const std::uint32_t distance =
            red + squared(colour.g, entry.g) + squared(colour.b, entry.b) + squared(colour.a, entry.a);
        if (distance < best.distance || (distance == best.distance && i < best.index))
            best = {distance, i};
        return true;
    }

    const std::vector<Rgba>& palette_;
    std::vector<std::uint8_t> byRed_;
};

// Every pixel as its nearest entry of a palette in shown colours.
std::vector<std::uint8_t> mapToPalette(const RgbaPicture& picture, const std::vector<Rgba>& shown)
{
    const NearestEntry nearestEntry(shown);
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;
    std::vector<std::uint8_t> indices;
    indices.reserve(picture.pixels.size());
    for (const Rgba& pixel : picture.pixels) {
        auto it = nearest.find(packedRgba(pixel));
        if (it == nearest.end())
            it = nearest.emplace(packedRgba(pixel), nearestEntry(pixel)).first;
        indices.push_back(it->second);
    }
    return indices;
}

RgbaPicture pictureOf(const std::vector<std::uint8_t>& indices, const std::vector<Rgba>& shown, LevelSize size)
{
    RgbaPicture picture{size.width, size.height, {}};
    picture.pixels.reserve(indices.size());
    for (std::uint8_t index : indices)
        picture.pixels.push_back(shown[index]);
    return picture;
}

// Row-order texel bytes of a level from one index per pixel; at 4 bits pixel n
// is nibble n, the low nibble first.
std::vector<std::uint8_t> packIndices(const std::vector<std::uint8_t>& indices, std::uint32_t bitsPerPixel,
                                      const LevelPlace& place)
{
    std::vector<std::uint8_t> linear(static_cast<std::size_t>(place.size), 0);
    for (std::size_t n = 0; n < indices.size(); ++n) {
        if (bitsPerPixel == 8)
            linear[n] = indices[n];
        else if (n / 2 < linear.size())
            linear[n / 2] |= static_cast<std::uint8_t>((indices[n] & 0x0F) << (n % 2 == 0 ? 0 : 4));
    }
    return linear;
}

// The palette's bytes in the platform's order: PS2 256-colour palettes in block order.
std::vector<std::uint8_t> storedPaletteBytes(const std::vector<Rgba>& palette, std::uint32_t bitsPerPixel,
                                             dtz::WorkMode mode)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * palette.size());
    for (const Rgba& entry : palette)
        bytes.insert(bytes.end(), {entry.r, entry.g, entry.b, entry.a});
    if (bitsPerPixel == 8 && dtz::isPs2(mode))
        exchangePaletteBlocks(bytes);
    return bytes;
}

struct LevelWrite {
    LevelPlace place;
    std::vector<std::uint8_t> linear;
};

// Where a level lies, checked against the stream; nothing for a level without pixels.
std::optional<LevelPlace> otherLevel(const TextureEntry& entry, dtz::WorkMode mode, MipPage page,
                                     std::uint64_t streamSize)
{
    if (locateLevel(entry, mode, page).size == 0)
        return std::nullopt;
    return checkedLevel(entry, mode, page, streamSize);
}

// The levels after `imported`, each box-filtered from the one above and mapped to the palette.
void planRebuiltLevels(std::vector<LevelWrite>& writes, RgbaPicture source, const std::vector<Rgba>& shown,
                       std::span<const std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                       MipPage imported)
{
    for (std::uint32_t page = imported.page() + 1; page < pageCount(entry); ++page) {
        const auto place = otherLevel(entry, mode, MipPage::fromPage(page), stream.size());
        if (!place)
            continue;
        source = boxFilter(source, place->width, place->height);
        writes.push_back({*place, packIndices(mapToPalette(source, shown), entry.bitsPerPixel, *place)});
    }
}

const std::array<std::uint8_t, 256>& ps2StoredAlphas()
{
    static const std::array<std::uint8_t, 256> table = [] {
        constexpr std::uint8_t kOpaque = 128;
        std::array<std::uint8_t, 256> stored{};
        for (unsigned shown = 0; shown < stored.size(); ++shown) {
            unsigned best = 0;
            unsigned bestDistance = 256;
            for (unsigned s = 0; s <= kOpaque; ++s) {
                const unsigned grey = alphaGrey(static_cast<std::uint8_t>(s), dtz::WorkMode::LcsPs2);
                const unsigned distance = grey > shown ? grey - shown : shown - grey;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = s;
                }
            }
            stored[shown] = static_cast<std::uint8_t>(best);
        }
        return stored;
    }();
    return table;
}

void storeLevels(std::span<std::uint8_t> stream, const std::vector<LevelWrite>& writes, dtz::WorkMode mode,
                 const TextureEntry& entry, bool swizzled)
{
    for (const LevelWrite& write : writes)
        storeTexels(stream, write.place, entry.bitsPerPixel, mode, swizzled, write.linear);
}

} // namespace

std::uint32_t rebuildMipLevels(std::span<std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                               MipPage mipPage, bool swizzled)
{
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    const DecodedLevel level = decodeLevel(stream, mode, entry, mipPage, swizzled);
    const std::vector<Rgba> shown = shownPalette(level.palette, mode);
    std::vector<LevelWrite> writes;
    planRebuiltLevels(writes, pictureOf(level.indices, shown, {place.width, place.height}), shown, stream, mode,
                      entry, mipPage);
    storeLevels(stream, writes, mode, entry, swizzled);
    return static_cast<std::uint32_t>(writes.size());
}

std::uint8_t storedAlpha(std::uint8_t shown, dtz::WorkMode mode)
{
    return dtz::isPs2(mode) ? ps2StoredAlphas()[shown] : shown;
}

RgbaPicture scalePicture(const RgbaPicture& source, std::uint32_t width, std::uint32_t height)
{
    static_assert(sizeof(Rgba) == 4);
    RgbaPicture scaled{width, height, std::vector<Rgba>(std::size_t{width} * height)};
    const int done = stbir_resize_uint8_generic(
        reinterpret_cast<const unsigned char*>(source.pixels.data()), static_cast<int>(source.width),
        static_cast<int>(source.height), 0, reinterpret_cast<unsigned char*>(scaled.pixels.data()),
        static_cast<int>(width), static_cast<int>(height), 0, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_MITCHELL,
        STBIR_COLORSPACE_SRGB, nullptr);
    if (done == 0)
        throw TextureError(
            text::UserText(USER_TEXT("textures", "The picture could not be scaled to %1 x %2."), width, height));
    return scaled;
}

RgbaPicture boxFilter(const RgbaPicture& source, std::uint32_t width, std::uint32_t height)
{
    // The source span of target cell `i` of `count` over `sourceCount`, at least one pixel wide.
    const auto span = [](std::uint32_t i, std::uint32_t count, std::uint32_t sourceCount) {
        const std::uint32_t first = static_cast<std::uint32_t>(std::uint64_t{i} * sourceCount / count);
        const std::uint32_t end = static_cast<std::uint32_t>(std::uint64_t{i + 1} * sourceCount / count);
        return std::pair{first, std::max(end, first + 1)};
    };
    const auto rounded = [](std::uint64_t sum, std::uint64_t count) {
        return static_cast<std::uint8_t>((sum + count / 2) / count);
    };
    RgbaPicture target{width, height, std::vector<Rgba>(std::size_t{width} * height)};
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto [y0, y1] = span(y, height, source.height);
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto [x0, x1] = span(x, width, source.width);
            std::uint64_t count = 0, a = 0;
            std::array<std::uint64_t, 3> plain{}, weighted{};
            for (std::uint32_t sy = y0; sy < y1; ++sy)
                for (std::uint32_t sx = x0; sx < x1; ++sx) {
                    const Rgba& p = source.at(sx, sy);
                    const std::array<std::uint64_t, 3> c{p.r, p.g, p.b};
                    for (std::size_t k = 0; k < 3; ++k) {
                        plain[k] += c[k];
                        weighted[k] += c[k] * p.a;
                    }
                    a += p.a;
                    ++count;
                }
            // Transparent pixels lend no colour, so edges do not darken; fully transparent cells take the plain mean.
            const auto channel = [&](std::size_t k) { return a > 0 ? rounded(weighted[k], a) : rounded(plain[k], count); };
            target.at(x, y) = {channel(0), channel(1), channel(2), rounded(a, count)};
        }
    }
    return target;
}

PictureImportResult importPicture(std::span<std::uint8_t> stream, const PictureFile& picture, dtz::WorkMode mode,
                                  const TextureEntry& entry, MipPage mipPage, bool swizzled,
                                  const PictureImportOptions& options)
{
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    const DecodedLevel current = decodeLevel(stream, mode, entry, mipPage, swizzled);
    PictureImportResult result;
    RgbaPicture fitted = fitToLevel(picture, current, mode, options.scaleToLevel, result.scaled);
    if (!picture.hasAlpha)
        keepShownAlpha(fitted, current, mode);

    std::vector<Rgba> palette = current.palette;
    std::vector<std::uint8_t> indices;
    RgbaPicture mipSource;
    if (auto kept = indicesInPalette(fitted, picture.hasAlpha, current, mode)) {
        result.paletteKept = true;
        indices = std::move(*kept);
        mipSource = pictureOf(indices, shownPalette(palette, mode), {place.width, place.height});
    } else if (options.keepPalette) {
        result.paletteKept = true;
        result.mappedToPalette = true;
        indices = mapToPalette(fitted, shownPalette(palette, mode));
        mipSource = fitted;
    } else {
        IndexedPicture reduced = quantise(fitted, paletteEntries(entry.bitsPerPixel), options.dither);
        palette.assign(paletteEntries(entry.bitsPerPixel), Rgba{});
        std::transform(reduced.palette.begin(), reduced.palette.end(), palette.begin(),
                       [mode](Rgba shown) { return storedColour(shown, mode); });
        indices = std::move(reduced.indices);
        mipSource = fitted;
    }
    const std::vector<Rgba> shown = shownPalette(palette, mode);

    // Every write is worked out, and every level checked, before the first byte changes.
    std::vector<LevelWrite> writes{{place, packIndices(indices, entry.bitsPerPixel, place)}};
    if (options.rebuildMips) {
        planRebuiltLevels(writes, mipSource, shown, stream, mode, entry, mipPage);
        result.levelsRebuilt = static_cast<std::uint32_t>(writes.size() - 1);
    }
    if (!result.paletteKept) {
        // The levels not written anew keep their look in the new palette.
        const NearestEntry nearestEntry(shown);
        std::vector<std::uint8_t> moved;
        for (const Rgba& old : shownPalette(current.palette, mode))
            moved.push_back(nearestEntry(old));
        // Rebuilt levels follow the imported one; the levels above it are moved in any case.
        const std::uint32_t keptEnd = options.rebuildMips ? mipPage.page() : pageCount(entry);
        for (std::uint32_t page = 0; page < keptEnd; ++page) {
            const MipPage kept = MipPage::fromPage(page);
            if (kept == mipPage)
                continue;
            const auto other = otherLevel(entry, mode, kept, stream.size());
            if (!other)
                continue;
            DecodedLevel old = decodeLevel(stream, mode, entry, kept, swizzled);
            for (std::uint8_t& index : old.indices)
                index = moved[index];
            writes.push_back({*other, packIndices(old.indices, entry.bitsPerPixel, *other)});
            ++result.levelsRemapped;
        }
    }

    storeLevels(stream, writes, mode, entry, swizzled);
    if (!result.paletteKept) {
        const auto bytes = storedPaletteBytes(palette, entry.bitsPerPixel, mode);
        std::copy(bytes.begin(), bytes.end(), stream.begin() + place.paletteOffset);
    }
    return result;
}

} // namespace quill::textures
