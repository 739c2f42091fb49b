// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a 6 MiB game image in the editor until the first texture is shown
// and the grids are filled, against zlib inflating the same file.
// Goal: at most 1.5 times zlib's inflate, measured in the same run. Then the
// memory the window holds with a 5.25 MB image open, more than when empty
// (goal: at most 3 times the image).
#include "shown_editor.h"
#include "timing.h"

#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_page.h"
#include "support/synth.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <memory>
#include <stdexcept>

using namespace quill;

namespace {

constexpr std::size_t kImageSize = 6 * 1024 * 1024;

// A 6 MiB game file of `mode`: its textures and tables over image-like bytes, packed as the game packs it.
std::vector<std::uint8_t> sixMebibyteGame(dtz::WorkMode mode)
{
    return testsupport::zlibCompress(testsupport::makeFilledImage(mode, kImageSize));
}

// What a window holds with a 5.25 MB image open, beyond what it holds empty.
void windowMemory(const std::filesystem::path& folder)
{
    constexpr std::size_t kSize = 5'250'000;
    const auto path = folder / "quillmore_bench_memory.dtz";
    testsupport::writeFile(path, testsupport::zlibCompress(testsupport::makeFilledImage(dtz::WorkMode::LcsPs2, kSize)));
    const bench::ShownEditor editor;
    app::MainWindow& window = editor.window();
    const double empty = bench::residentMib();
    window.openFile(QString::fromStdString(path.string()));
    QApplication::processEvents();
    const double open = bench::residentMib();
    std::filesystem::remove(path);
    const double image = kSize / (1024.0 * 1024.0);
    std::printf("memory: window empty %.1f MiB, with the %.2f MiB image open %.1f MiB: %.1f times the image more "
                "(goal <= 3)\n",
                empty, image, open, (open - empty) / image);
}

} // namespace

// With --memory only the window's memory is measured, in a fresh process.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--memory") {
        windowMemory(std::filesystem::temp_directory_path());
        return 0;
    }
    constexpr int kRuns = 9;

    const auto file = sixMebibyteGame(dtz::WorkMode::LcsPs2);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillmore_bench_open.dtz";
    testsupport::writeFile(path, file);

    const double zlibInflate = bench::medianMilliseconds(kRuns, [&] {
        const auto unpacked = std::make_unique_for_overwrite<std::uint8_t[]>(kImageSize + (1u << 20));
        uLongf length = static_cast<uLongf>(kImageSize + (1u << 20));
        if (uncompress(unpacked.get(), &length, file.data(), static_cast<uLong>(file.size())) != Z_OK)
            throw std::runtime_error("uncompress failed");
    });

    const bench::ShownEditor editor;
    app::MainWindow& window = editor.window();
    const double open = bench::medianMilliseconds(kRuns, [&] {
        window.openFile(QString::fromStdString(path.string()));
        // Let the window lay out and paint the preview and the shown grid.
        QApplication::processEvents();
        if (window.texturePage().preview().picture().isNull())
            throw std::runtime_error("no texture shown");
    });
    std::filesystem::remove(path);

    std::printf("image: %zu bytes, packed %zu bytes\n", kImageSize, file.size());
    std::printf("open: editor %.2f ms, zlib inflate %.2f ms, ratio %.2f (goal <= 1.5)\n", open, zlibInflate,
                open / zlibInflate);
    return 0;
}
