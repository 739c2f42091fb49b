// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing textures on the "textures" page of the editor window, offscreen:
// each choice decodes the texture's full-size level, makes the picture of the
// display mode and paints it. Every texture of every dictionary of a 6 MiB
// image, in each display mode.
// Goal: a choice within one screen frame (16 ms).
#include "shown_editor.h"
#include "timing.h"

#include "support/synth.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

using namespace quill;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    constexpr int kRuns = 9;

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillmore_bench_texture_choice.dtz";
    testsupport::writeFile(path, testsupport::zlibCompress(testsupport::makeFilledImage(dtz::WorkMode::LcsPs2,
                                                                                        6 * 1024 * 1024)));
    const bench::ShownEditor editor;
    app::MainWindow& window = editor.window();
    window.openFile(QString::fromStdString(path.string()));
    std::filesystem::remove(path);
    auto* dictionaries = window.findChild<QComboBox*>(QStringLiteral("dictionaryList"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("textureList"));
    if (dictionaries == nullptr || list == nullptr)
        throw std::runtime_error("no texture page");

    const struct {
        settings::DisplayMode mode;
        const char* name;
    } modes[] = {{settings::DisplayMode::Colours, "colours"},
                 {settings::DisplayMode::Alpha, "alpha"},
                 {settings::DisplayMode::Mixed, "mixed"}};
    for (const auto& shown : modes) {
        window.setDisplayMode(shown.mode);
        int choices = 0;
        std::vector<double> runs;
        for (int run = 0; run < kRuns; ++run) {
            choices = 0;
            double milliseconds = 0;
            // Showing another dictionary is not timed: only the choices in its list.
            for (int dictionary = 0; dictionary < dictionaries->count(); ++dictionary) {
                dictionaries->setCurrentIndex(dictionary);
                QApplication::processEvents();
                QElapsedTimer timer;
                timer.start();
                for (int row = list->count() - 1; row >= 0; --row, ++choices) {
                    list->setCurrentRow(row);
                    QApplication::processEvents();
                }
                milliseconds += static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
            runs.push_back(milliseconds);
        }
        std::printf("choose a texture, %-7s: %.3f ms a choice (median of %d runs of %d choices; goal < 16 ms)\n",
                    shown.name, bench::median(runs) / choices, kRuns, choices);
    }
    return 0;
}
