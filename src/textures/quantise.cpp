// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/quantise.h"

#include "textures/texture_error.h"

#include <libimagequant.h>
#include <omp.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace quill::textures {
namespace {

// The picture's own colours when there are no more than `colours` of them.
bool exactPalette(const RgbaPicture& picture, std::uint32_t colours, IndexedPicture& out)
{
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    out.indices.reserve(picture.pixels.size());
    for (const Rgba& pixel : picture.pixels) {
        const auto [it, added] = seen.try_emplace(packedRgba(pixel), static_cast<std::uint8_t>(out.palette.size()));
        if (added) {
            if (out.palette.size() == colours)
                return false;
            out.palette.push_back(pixel);
        }
        out.indices.push_back(it->second);
    }
    return true;
}

struct LiqDelete {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image* image) const { liq_image_destroy(image); }
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
template <typename T>
using LiqPtr = std::unique_ptr<T, LiqDelete>;

void check(liq_error error, std::uint32_t colours)
{
    if (error != LIQ_OK)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The picture could not be reduced to %1 colours (libimagequant error %2)."), colours,
            static_cast<int>(error)));
}

IndexedPicture libimagequant(const RgbaPicture& picture, std::uint32_t colours, bool dither)
{
    static_assert(sizeof(Rgba) == 4, "RGBA pixels are handed to libimagequant as bytes");
    const LiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr)
        check(LIQ_OUT_OF_MEMORY, colours);
    check(liq_set_max_colors(attr.get(), static_cast<int>(colours)), colours);
    // libimagequant's default speed refines the palette at length: for a 256 x 256
    // picture that takes about 100 ms of work, too long for a picture saved in a
    // paint program to show at once. Above 64 x 64 pixels its fastest setting
    // keeps an import interactive for a slightly larger error (speeds 8 to 10 make
    // the same palette of such a picture; 7 and below take twice as long and more).
    constexpr std::size_t kCarefulPixels = 64 * 64;
    constexpr int kFastSpeed = 10;
    if (picture.pixels.size() > kCarefulPixels)
        check(liq_set_speed(attr.get(), kFastSpeed), colours);
    // libimagequant shares its work out with OpenMP. For a texture the threads
    // spend longer waiting for each other than working, the more so on a busy
    // machine (over half the time of an import was spent spinning in libgomp),
    // so it runs on the calling thread alone.
    omp_set_num_threads(1);
    const LiqPtr<liq_image> image(liq_image_create_rgba(attr.get(), picture.pixels.data(),
                                                        static_cast<int>(picture.width),
                                                        static_cast<int>(picture.height), 0));
    if (!image)
        check(LIQ_INVALID_POINTER, colours);
    liq_result* raw = nullptr;
    check(liq_image_quantize(image.get(), attr.get(), &raw), colours);
    const LiqPtr<liq_result> result(raw);
    check(liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f), colours);

    IndexedPicture out;
    out.indices.resize(picture.pixels.size());
    check(liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()), colours);
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color& c = palette->entries[i];
        out.palette.push_back({c.r, c.g, c.b, c.a});
    }
    return out;
}

} // namespace

IndexedPicture quantise(const RgbaPicture& picture, std::uint32_t colours, bool dither)
{
    IndexedPicture exact;
    if (exactPalette(picture, colours, exact))
        return exact;
    return libimagequant(picture, colours, dither);
}

} // namespace quill::textures
