// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a 6 MiB game image in the editor until the first texture is shown
// and the grids are filled, against zlib inflating the same file.
// Goal: at most 4 times zlib's inflate, measured in the same run.
#include "timing.h"

#include "form_core.h"
#include "support/synth.h"
#include "texture_page.h"
#include "preview_panel.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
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

    TFormCore form;
    form.showMessage = [](const QString& text) { throw std::runtime_error(text.toStdString()); };
    form.show();
    QApplication::processEvents();
    const double open = bench::medianMilliseconds(kRuns, [&] {
        form.openFile(QString::fromStdString(path.string()));
        // Let the window lay out and paint the preview and the shown grid.
        QApplication::processEvents();
        if (form.texturePage().preview().picture().isNull())
            throw std::runtime_error("no texture shown");
    });
    std::filesystem::remove(path);

    std::printf("image: %zu bytes, packed %zu bytes\n", kImageSize, file.size());
    std::printf("open: editor %.2f ms, zlib inflate %.2f ms, ratio %.2f (goal <= 4)\n", open, zlibInflate,
                open / zlibInflate);
    return 0;
}
