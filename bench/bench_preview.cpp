// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the texture preview of a 512 x 512 8-bit level in the editor
// window: at 3200 %, where only the part in view is drawn, against "Fit",
// where the whole level is shrunk into the panel.
// Goal: the zoomed paint costs at most as much as the fitted one.
#include "shown_editor.h"
#include "timing.h"

#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_page.h"
#include "textures/decoder.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardPaths>

#include <cstdio>
#include <random>

using namespace quill;

namespace {

// The colour view of a 512 x 512 8-bit level of noise, as the page shows it.
QImage noiseLevelPicture()
{
    textures::DecodedLevel level;
    level.width = 512;
    level.height = 512;
    level.bitsPerPixel = 8;
    std::mt19937 random(17);
    level.indices.resize(std::size_t{512} * 512);
    for (auto& index : level.indices)
        index = static_cast<std::uint8_t>(random());
    level.palette.resize(256);
    for (auto& entry : level.palette)
        entry = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                 static_cast<std::uint8_t>(random()), 128};
    const auto bmp = textures::renderPreview(level, dtz::WorkMode::LcsPs2).colourBmp;
    return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    constexpr int kRuns = 15;
    constexpr int kPaints = 20;

    const bench::ShownEditor editor;
    app::MainWindow& window = editor.window();
    app::PreviewPanel& panel = window.texturePage().preview();
    panel.setPreviewVisible(true);
    panel.showPicture(noiseLevelPicture());
    QImage target(panel.viewport()->size(), QImage::Format_ARGB32_Premultiplied);

    const auto paintAt = [&](int zoom) {
        return [&, zoom] {
            if (panel.zoom() != zoom) {
                panel.setZoom(zoom);
                panel.horizontalScrollBar()->setValue(panel.horizontalScrollBar()->maximum() / 2);
                panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum() / 2);
            }
            for (int i = 0; i < kPaints; ++i)
                panel.viewport()->render(&target);
        };
    };
    const bench::Comparison c = bench::compareAlternately(kRuns, paintAt(32), paintAt(app::PreviewPanel::kFit));
    std::printf("| %-7s | %-30s | %9.3f | %-12s %8.3f | %6.3f | %5.3f-%5.3f | %-7s |\n", "LCS PS2",
                "paint 512 x 512 at 3200 %", c.ours / kPaints, "paint at Fit", c.reference / kPaints, c.ratio,
                c.lowestRatio, c.highestRatio, "<= 1");
    std::printf("panel %d x %d, ms per paint, medians of %d alternating pairs of %d paints\n", target.width(),
                target.height(), kRuns, kPaints);
    return 0;
}
