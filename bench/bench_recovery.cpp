// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping unsaved edits for after a crash, on a 6 MiB game image with one cell
// typed and one texture page imported: the time of the editor's autosave step
// (the file read again, compared and the patch written) against zlib's inflate
// of the same file, the memory it holds meanwhile beyond the open document (goal:
// the editor at most 3 images above its empty size, so at most 2 more here), and
// the time of asking whether the file changed on disk.
#include "timing.h"

#include "document/recovery.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/tm2.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

using namespace quill;

namespace {

constexpr std::size_t kImageSize = 6 * 1024 * 1024;
constexpr int kRuns = 9;

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":"))
            return std::stod(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// From here on the peak is measured anew.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

void editCellAndPicture(document::Document& document)
{
    tables::Grid& weapons = document.grid(tables::TableKind::Weapons);
    weapons.setText(4, 3, weapons.text(4, 1) == "1" ? "2" : "1");
    const textures::TextureEntry& entry = document.textures().index.entries.front();
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry, textures::kFullSizeLevel, entry.swizzled);
    tm2[textures::kTm2HeaderSize] ^= 0x05;
    textures::importTm2(document.textureStream().bytes(), tm2, document.workMode(), entry, textures::kFullSizeLevel, entry.swizzled);
}

} // namespace

int main()
{
    testsupport::TempDir dir;
    const auto image = testsupport::makeFilledImage(dtz::WorkMode::LcsPs2, kImageSize);
    const auto packed = testsupport::zlibCompress(image);
    const auto file = dir / "game.dtz";
    testsupport::writeFile(file, packed);

    document::Document document;
    if (!document.open(file).ok())
        throw std::runtime_error("the benchmark image does not open");
    editCellAndPicture(document);

    const auto inflate = [&] {
        const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(image.size());
        uLongf length = static_cast<uLongf>(image.size());
        if (uncompress(out.get(), &length, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
            throw std::runtime_error("uncompress failed");
    };
    const auto keep = [&] {
        const document::RecoveryOutcome outcome = document::keepUnsavedEdits(document, dir / "data");
        if (outcome.kept != document::RecoveryKept::Written)
            throw std::runtime_error("no recovery file: " + outcome.message.english());
    };
    // The resident memory first, while no earlier run has left freed memory in the allocator's hands.
    const double before = statusBytes("VmRSS");
    resetPeak();
    keep();
    const double extra = statusBytes("VmHWM") - before;
    const bench::Comparison autosave = bench::compareAlternately(kRuns, keep, inflate);

    const double unchanged = bench::medianMilliseconds(kRuns, [&] { (void)document.diskChange(); });
    const double touched = bench::medianMilliseconds(kRuns, [&] {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(1));
        (void)document.diskChange();
    });

    std::printf("image %zu bytes, file %zu bytes, recovery file %ju bytes\n", image.size(), packed.size(),
                static_cast<std::uintmax_t>(
                    std::filesystem::file_size(document::recoveryFilePath(dir / "data", file))));
    std::printf("autosave (keepUnsavedEdits): %.2f ms, zlib inflate %.2f ms, median ratio %.2f (%.2f-%.2f)\n",
                autosave.ours, autosave.reference, autosave.ratio, autosave.lowestRatio, autosave.highestRatio);
    std::printf("  memory held meanwhile beyond the open document: %.1f MiB = %.2f x the image (goal <= 2)\n",
                mib(extra), extra / static_cast<double>(image.size()));
    std::printf("changed on disk? %.3f ms when the stamp tells, %.2f ms when the bytes are read (touched)\n",
                unchanged, touched);
    return 0;
}
