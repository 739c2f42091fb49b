// SPDX-License-Identifier: GPL-3.0-or-later
// "Edit in external program": the import of a saved 256 x 256 work file with
// its smaller levels rebuilt (goal: at most 30 ms), and the whole way from the
// work file's last write to the new texture shown, the wait for the file to
// settle included (goal: at most 250 ms), through the session and the texture
// page's controller offscreen.
#include "timing.h"

#include "app/preferences/preferences.h"
#include "app/session/editor_session.h"
#include "app/session/external_edits.h"
#include "app/session/texture_controller.h"
#include "app/support/recording_channel.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/image_files.h"
#include "textures/picture_import.h"
#include "textures/texture_level.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace quill;

namespace {

constexpr std::uint32_t kSide = 256;

// A painted picture: gradients with a little noise, thousands of colours; `shift` makes each save differ.
textures::RgbaPicture painted(std::uint32_t width, std::uint32_t height, unsigned shift)
{
    textures::RgbaPicture picture{width, height, {}};
    std::uint32_t noise = 12345 + shift;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const auto jitter = static_cast<std::uint8_t>((noise >> 16) & 7);
            picture.pixels.push_back({static_cast<std::uint8_t>(x + shift + jitter), static_cast<std::uint8_t>(y),
                                      static_cast<std::uint8_t>((x + y) / 2 + jitter), 255});
        }
    return picture;
}

void measureImport()
{
    const dtz::WorkMode mode = dtz::WorkMode::LcsPs2;
    const textures::TextureEntry entry{"panel", kSide, kSide, 8, 4, 0, true, true};
    const textures::LevelPlace last = textures::locateLevel(entry, mode, textures::MipPage::fromLevel(4));
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(last.paletteOffset) + last.paletteSize, 0);
    const std::vector<std::uint8_t> png = textures::encodePng(painted(kSide, kSide, 0));
    textures::PictureImportOptions options;
    options.rebuildMips = true;
    const double ms = bench::medianMilliseconds(9, [&] {
        textures::importPicture(stream, textures::readPicture(png), mode, entry, textures::kFullSizeLevel, true,
                                options);
    });
    std::printf("import of a 256 x 256 PNG, 3 smaller levels rebuilt: %.1f ms (goal <= 30 ms, %.0f%% of it)\n", ms,
                100 * ms / 30);
}

void measureLoop(const testsupport::TempDir& dir)
{
    testsupport::writeFile(dir / "game.dtz", testsupport::makeGameDtz(dtz::WorkMode::LcsPs2));
    apptest::RecordingChannel channel;
    app::EditorSession session{channel};
    app::TextureController controller{session};
    if (!session.open(QString::fromStdString((dir / "game.dtz").string())))
        return;
    const auto rows = controller.textureRows();
    const auto row = std::ranges::find(rows, std::string("hud_panel")) - rows.begin(); // 256 x 128, 8 bits
    controller.selectTexture(static_cast<int>(row));
    app::Preferences preferences;
    preferences.textureEditor = QStringLiteral("true"); // a paint program that returns at once
    app::PreferenceStore().store(preferences);
    controller.editExternally();
    const auto work = std::filesystem::path(controller.externalEdits().edits().at(0).workFile.toStdString());

    std::vector<double> times;
    for (unsigned save = 1; save <= 15; ++save) {
        const std::vector<std::uint8_t> png = textures::encodePng(painted(256, 128, save * 3));
        int shown = 0;
        const auto connection = QObject::connect(&controller, &app::TextureController::levelShown, [&] { ++shown; });
        QElapsedTimer clock;
        testsupport::writeFile(work, png);
        clock.start();
        while (shown == 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QObject::disconnect(connection);
        QThread::msleep(100);
    }
    const double worst = *std::ranges::max_element(times);
    std::printf("last write of the work file to the texture shown: median %.1f ms, worst %.1f ms of %zu saves "
                "(goal <= 250 ms, %.0f%% of it)\n",
                bench::median(times), worst, times.size(), 100 * worst / 250);
}

} // namespace

int main(int argc, char** argv)
{
    // The preferences and the work folder stay in a folder of the run's own, away from the user's.
    const testsupport::TempDir dir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", QByteArray::fromStdString(dir.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((dir / "cache").string()));
    QGuiApplication application(argc, argv);
    measureImport();
    measureLoop(dir);
    return 0;
}
