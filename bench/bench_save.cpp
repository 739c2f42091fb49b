// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a 6 MiB game image from the editor window ("Save": tables written
// back, the image deflated at level 9 over the file, the file replaced), against
// zlib deflating the same image at level 9 in memory.
// Goal: at most 1.1 times zlib's deflate, measured in the same run.
#include "shown_editor.h"
#include "timing.h"

#include "dtz/compression.h"
#include "dtz/file_io.h"
#include "support/synth.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

using namespace quill;

namespace {

constexpr std::size_t kImageSize = 6 * 1024 * 1024;

// A 6 MiB game file of `mode`: its textures and tables over image-like bytes, packed as the game packs it.
std::vector<std::uint8_t> sixMebibyteGame(dtz::WorkMode mode)
{
    return testsupport::zlibCompress(testsupport::makeFilledImage(mode, kImageSize));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    constexpr int kRuns = 15;

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillmore_bench_save.dtz";
    testsupport::writeFile(path, sixMebibyteGame(dtz::WorkMode::LcsPs2));

    const bench::ShownEditor editor;
    app::MainWindow& window = editor.window();
    window.openFile(QString::fromStdString(path.string()));
    // What Save deflates: the image as the window holds it.
    const std::vector<std::uint8_t> image = editor.session().document().image().vector();

    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(image.size())));
    const auto zlibDeflate = [&] {
        uLongf length = static_cast<uLongf>(packed.size());
        if (compress2(packed.data(), &length, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
            throw std::runtime_error("compress2 failed");
    };
    const auto save = [&] { window.saveAction()->trigger(); };
    // The two take turns, so that a busy moment of the machine weighs on both alike.
    std::vector<double> zlibTimes, saveTimes, ratios;
    for (int run = 0; run < kRuns; ++run) {
        zlibTimes.push_back(bench::medianMilliseconds(1, zlibDeflate));
        saveTimes.push_back(bench::medianMilliseconds(1, save));
        ratios.push_back(saveTimes.back() / zlibTimes.back());
    }

    // Where the time goes: the deflate over the file's bytes, and replacing the
    // file (written beside it, flushed to disk, renamed over it).
    dtz::ByteStream source(image);
    dtz::ByteStream file(dtz::readWholeFile(path));
    const double deflate = bench::medianMilliseconds(kRuns, [&] {
        source.seek(0);
        file.seek(0);
        dtz::deflateImage(source, file);
    });
    const double replace = bench::medianMilliseconds(kRuns, [&] { dtz::replaceFileAtomically(path, file.bytes()); });
    std::filesystem::remove(path);
    std::filesystem::remove(std::filesystem::path(path) += ".bak"); // the first Save keeps one

    std::printf("image: %zu bytes, saved file %zu bytes\n", image.size(), file.size());
    std::printf("save: editor %.2f ms, zlib deflate %.2f ms (medians), median ratio %.3f (goal <= 1.1)\n",
                bench::median(saveTimes), bench::median(zlibTimes), bench::median(ratios));
    std::printf("  of which: our deflate %.2f ms, replacing the file %.2f ms\n", deflate, replace);
    return 0;
}
