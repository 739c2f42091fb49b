// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game.dtz once it is inflated, as the document's open does it: the
// work mode, the zero runs, the table readers, every dictionary's index (the
// packed ones inflated) and a level of a texture redrawn and exported.
// Input: a mode byte, a view byte (which dictionary and texture is redrawn), a
// level byte (255: the last level the raster announces), then patches (see ImagePatches) spliced into that mode's synthesised image,
// which is built once and put back after every input, so that the fuzzer's
// time goes to what varies between files: a table, or a packed dictionary not
// shown, is read again only when a patch reached it (the others read as they
// did in the base image).
// The file's own stream is fuzz_inflate's.
#include "fuzz_support.h"

#include "tables/grid.h"
#include "tables/layouts.h"
#include "tables/table_io.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/packed_dictionary.h"
#include "textures/texture_browser.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace quill;

namespace {

bool patchReachesTable(const fuzz::ImagePatches& patches, const tables::TableLayout& layout, dtz::WorkMode mode)
{
    const auto pieces = layout.pieces(mode);
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        const std::uint64_t begin = pieces[piece].offset;
        if (patches.touches(begin, begin + std::uint64_t{layout.recordsInPiece(pieces, piece)} * layout.recordSize))
            return true;
    }
    return false;
}

void readPatchedTables(const fuzz::ImagePatches& patches, std::span<const std::uint8_t> image, dtz::WorkMode mode)
{
    static const settings::SettingsFile settings;
    for (const tables::TableKind kind : tables::kTableKinds) {
        const tables::TableLayout& layout = tables::tableLayout(kind, tables::gameOf(mode));
        if (!patchReachesTable(patches, layout, mode))
            continue;
        tables::Grid grid(layout.gridColumns());
        try {
            tables::readTable(layout, {image, mode, settings}, grid);
        } catch (const std::out_of_range&) {
        }
    }
}

// One level of a texture: the first ones, or the last one a damaged raster may announce.
void redrawAndExport(std::span<const std::uint8_t> stream, dtz::WorkMode mode, const textures::TextureEntry& entry,
                     std::uint8_t levelChoice)
{
    const auto page = levelChoice == 255 ? textures::MipPage::fromLevel(std::max(entry.mipMaps, 1u))
                                         : textures::MipPage::fromPage(levelChoice % 16u);
    try {
        textures::renderPreview(stream, mode, entry, page, entry.swizzled);
        textures::exportTm2(stream, mode, entry, page, entry.swizzled);
    } catch (const textures::TextureError&) {
    }
}

// Whether a patch reached what a packed dictionary is read from: its room or its position word.
bool patchReachesPackedDictionary(const fuzz::ImagePatches& patches, dtz::WorkMode mode,
                                  textures::Dictionary dictionary)
{
    const dtz::PackedPlace packed = dtz::packedPlace(mode, textures::packedDictionary(dictionary));
    const std::uint64_t word = textures::positionWordPlace(mode, dictionary);
    return patches.touches(packed.offset, packed.offset + packed.maxPackedSize) || patches.touches(word, word + 4);
}

// Every dictionary's index, but a packed one only when a patch reached it or
// it is the one shown (unchanged, it reads as in the base image).
void browseTextures(const fuzz::ImagePatches& patches, dtz::ByteStream& image, dtz::WorkMode mode,
                    std::uint8_t view, std::uint8_t level)
{
    textures::TextureBrowser browser;
    textures::showFirstDictionary(browser, image, mode);
    const auto shown = textures::kDictionaries[view % std::size(textures::kDictionaries)];
    for (const textures::Dictionary dictionary : textures::kDictionaries) {
        if (textures::isPacked(dictionary) && dictionary != shown &&
            !patchReachesPackedDictionary(patches, mode, dictionary))
            continue;
        try {
            textures::showDictionary(browser, image, mode, dictionary);
        } catch (const textures::TextureError&) {
            continue;
        }
        const auto& entries = browser.index.entries;
        if (dictionary == shown && !entries.empty())
            redrawAndExport(textures::textureStream(browser, image).bytes(), mode,
                            entries[(view / std::size(textures::kDictionaries)) % entries.size()], level);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const dtz::WorkMode mode = fuzz::modeOf(input.byte());
    const std::uint8_t view = input.byte();
    const std::uint8_t level = input.byte();
    fuzz::SplicedGame& game = fuzz::splicedGame(mode);
    fuzz::ImagePatches patches;
    patches.apply(game.image.bytes(), mode, input);

    if (dtz::recogniseWorkMode(game.image.bytes()) == mode) {
        dtz::clearZeroRuns(game.image, mode);
        browseTextures(patches, game.image, mode, view, level);
        readPatchedTables(patches, game.image.bytes(), mode);
    }
    patches.undo(game.image.bytes());

    // Now and then, make sure the image really is back as it was.
    static unsigned runs = 0;
    if (++runs % 4096 == 0 && game.image.vector() != game.pristine) {
        std::fprintf(stderr, "the spliced image was not put back as it was\n");
        std::abort();
    }
    return 0;
}
