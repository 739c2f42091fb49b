// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target, made by the test support's
// synthesisers, into CORPUS/<target>/.
// Usage: make-fuzz-seeds CORPUS
#include "disc_fuzz.h"
#include "fuzz_support.h"

#include "support/synth.h"
#include "support/synth_tables.h"
#include "tables/grid_files.h"
#include "tables/table_layout.h"
#include "tables/text_forms.h"
#include "textures/dictionary.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <cstdio>
#include <string>

using namespace quill;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each target gets its own folder, and its seeds are named seed-0, seed-1 and so on, in the order
// add is called. The numbers restart at 0 for each SeedFolder, so a second SeedFolder on the same
// target would write over the first one's files.
class SeedFolder {
public:
    SeedFolder(const std::filesystem::path& corpus, const char* target) : folder_(corpus / target)
    {
        // The folder is made before any seed is written into it. Making it again when it already
        // exists is harmless.
        std::filesystem::create_directories(folder_);
    }
    void add(std::initializer_list<std::uint8_t> selectors, std::span<const std::uint8_t> body)
    {
        // The selector bytes come first because every target reads its selectors with Input::byte
        // before it reads the body. For example, {m, d, t, 0} for the TM2 target is the mode, the
        // dictionary, the texture and the level.
        Bytes seed(selectors);
        seed.insert(seed.end(), body.begin(), body.end());
        fuzz::writeScratch(folder_ / ("seed-" + std::to_string(count_++)), seed);
    }
    void add(std::initializer_list<std::uint8_t> selectors, std::string_view text)
    {
        // The characters are written as raw bytes, with no terminator added.
        add(selectors, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }

private:
    std::filesystem::path folder_;
    int count_ = 0;
};

// A patch that writes the image's own bytes back: a seed that shows the
// fuzzer where the structures are.
void addPatch(Bytes& body, std::uint8_t place, std::uint16_t offset, std::span<const std::uint8_t> bytes)
{
    // The layout is the one ImagePatches::apply reads: a place byte, the offset low byte first, a
    // length byte, then the bytes themselves. For example, offset 0x0102 is written as 0x02, 0x01.
    // The length must fit in one byte; these seeds use 16.
    body.insert(body.end(), {place, static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
                             static_cast<std::uint8_t>(bytes.size())});
    body.insert(body.end(), bytes.begin(), bytes.end());
}

void openSeeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_open");
    // Selector bytes 0 to 3, each given to modeOf by the targets.
    for (std::uint8_t m = 0; m < 4; ++m) {
        // Each dictionary's first textures shown, unchanged, at their first and last levels.
        for (std::uint8_t view = 0; view < 15; ++view)
            for (const std::uint8_t level : {0, 255})
                seeds.add({m, view, level}, Bytes{});
        const Bytes zeros(64, 0);
        // One seed for each place, each writing 16 zero bytes at offset 0 of that place, so the
        // fuzzer starts with a well-formed patch for every place.
        for (std::uint8_t place = 0; place < fuzz::kPlaceCount; ++place) {
            Bytes body;
            addPatch(body, place, 0, std::span(zeros).first(16));
            seeds.add({m, place, 0}, body);
        }
    }
}

void inflateSeeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_inflate");
    // A small image of no known mode, whole, with bytes after it, cut short;
    // a stream that outgrows the smallest limit; not zlib at all.
    const Bytes small = testsupport::zlibCompress(testsupport::makeImage(dtz::WorkMode::None));
    seeds.add({255}, small);
    Bytes trailing = small;
    trailing.insert(trailing.end(), {1, 2, 3, 4});
    seeds.add({255}, trailing);
    seeds.add({255}, std::span(small).first(small.size() / 2));
    // Zeros deflate to a short stream that inflates to many times its size. Random bytes hardly
    // shrink at all.
    seeds.add({0}, testsupport::zlibCompress(Bytes(5000, 0)));
    seeds.add({0}, testsupport::zlibCompress(testsupport::randomBytes(3000, 1)));
    seeds.add({255}, std::string_view("PK\3\4 not a zlib stream"));
}

void tm2Seeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_tm2_import");
    for (std::uint8_t m = 0; m < 4; ++m) {
        // The seeds are exported from the same synthesised game that the target opens, so each TM2
        // matches its entry's size and format.
        document::Document& document = fuzz::openedGame(fuzz::modeOf(m));
        for (std::uint8_t d = 0; d < std::size(textures::kDictionaries); ++d) {
            document.selectDictionary(textures::kDictionaries[d]);
            const auto& entries = document.textures().index.entries;
            // Each index stays below entries.size() and below the dictionary count, so the
            // target's texture % entries.size() and dictionary % count pick these same ones. Level
            // 0 becomes MipPage::fromPage(0 % 8).
            for (std::uint8_t t = 0; t < std::min<std::size_t>(entries.size(), 3); ++t) {
                try {
                    const auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(),
                                                         entries[t], textures::kFullSizeLevel, entries[t].swizzled);
                    // An entry that refuses to export is skipped, so a dictionary may give fewer
                    // than three seeds.
                    seeds.add({m, d, t, 0}, tm2);
                } catch (const textures::TextureError&) {
                }
            }
        }
    }
}

void settingsSeeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_settings");
    for (std::uint8_t m = 0; m < 4; ++m) {
        const std::string ini = testsupport::synthSettingsIni(tables::gameOf(fuzz::modeOf(m)));
        seeds.add({m}, ini);
        // The same text again, this time behind a UTF-8 byte order mark.
        seeds.add({m}, std::string("\xEF\xBB\xBF") + ini);
    }
}

void gridSeeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_grid_apply");
    for (std::uint8_t m = 0; m < 4; ++m) {
        document::Document& document = fuzz::openedGame(fuzz::modeOf(m));
        for (std::uint8_t k = 0; k < 4; ++k) {
            // The four table kinds, from casts of 0 to 3. Each grid is written as JSON with 0 as
            // its third selector byte and as CSV with 1.
            const tables::Grid& grid = document.grid(static_cast<tables::TableKind>(k));
            seeds.add({m, k, 0}, tables::gridFileText(grid, tables::GridFormat::Json));
            seeds.add({m, k, 1}, tables::gridFileText(grid, tables::GridFormat::Csv));
        }
    }
}

void cellSeeds(const std::filesystem::path& corpus)
{
    SeedFolder seeds(corpus, "fuzz_cells");
    for (std::uint8_t f = 0; f < 9; ++f)
        for (const std::uint32_t value : {0u, 1u, 0x7Fu, 0x80u, 0xFFFFu, 0x3F800000u, 0x80000000u, 0xFFFFFFFFu})
            seeds.add({f}, tables::fieldText(static_cast<tables::Form>(f), value));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS\n", argv[0]);
        // Exit code 2 means the command line was wrong; nothing has been written yet.
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // Each writer fills only its own target's folder.
    openSeeds(corpus);
    inflateSeeds(corpus);
    tm2Seeds(corpus);
    settingsSeeds(corpus);
    gridSeeds(corpus);
    cellSeeds(corpus);
    fuzz::writeDiscSeeds(corpus);
    return 0;
}
