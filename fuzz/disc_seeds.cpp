// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the disc fuzz targets, made by genisoimage and the test support's
// CSO and ZSO writer: small discs of both forms, whole and compressed.
#include "disc_fuzz.h"

#include "support/disc_fixtures.h"

#include <string>

namespace quill::fuzz {
namespace {

using testsupport::DiscForm;

// A small disc without genisoimage's padding: a few folders, short files.
testsupport::DiscContents smallDisc(DiscForm form, bool joliet)
{
    // GAME.DTZ has 2100 bytes, so it runs into a second sector, and GAP.PAD fills exactly one
    // sector.
    testsupport::DiscContents contents;
    contents.form = form;
    contents.pad = false;
    contents.joliet = joliet;
    contents.files = {{"SYSTEM.CNF", {'B', 'O', 'O', 'T', '2'}},
                  {"DATA/GAME.DTZ", std::vector<std::uint8_t>(2100, 0x78)},
                  {"DATA/SUB/A.BIN", {1, 2, 3}},
                  {"DATA/GAP.PAD", std::vector<std::uint8_t>(2048, 0x11)},
                  {"MOVIES/B.PSS", {4, 5}}};
    contents.order = {"DATA/GAME.DTZ", "DATA/GAP.PAD", "DATA/SUB/A.BIN"};
    contents.gaps = {"DATA/GAP.PAD"};
    return contents;
}

// The folder is created as needed. The seed is written through writeScratch but never registered
// as a scratch file, so it stays after the fuzzer ends.
void writeSeed(const std::filesystem::path& folder, const std::string& name, std::span<const std::uint8_t> bytes)
{
    std::filesystem::create_directories(folder);
    writeScratch(folder / name, bytes);
}

} // namespace

void writeDiscSeeds(const std::filesystem::path& corpus)
{
    // Four images are built one after another in this one folder, each replacing seed.iso: PSP and
    // PS2, each with and without Joliet. Each image gives one sparse seed and four compressed
    // ones, 20 seeds in all.
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "quillmore-disc-seeds";
    std::filesystem::create_directories(work);
    const std::filesystem::path iso = work / "seed.iso";
    int count = 0;
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        for (const bool joliet : {false, true}) {
            testsupport::buildDiscImage(smallDisc(form, joliet), iso);
            const auto image = testsupport::readImage(iso);
            // Seeds are numbered seed-0 to seed-3 in build order. Compressed ones add the block
            // size and level, as in seed-1-16384-1, and the four settings give four different
            // suffixes.
            const std::string seed = "seed-" + std::to_string(count++);
            // PSP images seed fuzz_iso9660, and PS2 images seed fuzz_udf.
            writeSeed(corpus / (form == DiscForm::Psp ? "fuzz_iso9660" : "fuzz_udf"), seed, SparseImage::encode(image));
            for (const auto& [format, blockSize, shift, level] :
                 {std::tuple{testsupport::BlockFormat::Cso, 2048u, 0, 9}, std::tuple{testsupport::BlockFormat::Cso, 16384u, 4, 1},
                  std::tuple{testsupport::BlockFormat::Zso, 2048u, 0, 12}, std::tuple{testsupport::BlockFormat::Zso, 8192u, 2, 0}}) {
                // One path serves every pass, ZSO included; each compressIso call overwrites it
                // before it is read.
                const std::filesystem::path packed = work / "seed.cso";
                testsupport::compressIso(iso, packed, format, blockSize, static_cast<std::uint8_t>(shift), level);
                writeSeed(corpus / "fuzz_ciso", seed + "-" + std::to_string(blockSize) + "-" + std::to_string(level),
                          testsupport::readImage(packed));
            }
        }
    }
    // The work folder goes only after every seed is written.
    std::filesystem::remove_all(work);
}

} // namespace quill::fuzz
