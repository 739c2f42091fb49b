// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and Settings.ini: the display settings and the size are
// applied at start and stored however the window closes.
#include "window_test_support.h"

#include "app/look/skins.h"
#include "app/main_window/window_settings_io.h"
#include "app/session/app_paths.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_page.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace quill::testsupport;
using quill::settings::Backdrop;
using quill::settings::DisplayMode;

namespace {

// Other content the program must leave as it is: a comment, a caption section,
// its own sections with other keys and another letter case, Windows line endings.
constexpr std::string_view kOtherContent = "; my notes\r\n"
                                           "[handling_lcs_definitions]\r\n"
                                           "_fDD=Flags\r\n"
                                           "[Form]\r\n"
                                           "Left=10\r\n"
                                           "width=600\r\n"
                                           "[DISPLAYMODE]\r\n"
                                           "VALUE=2\r\n";

// kOtherContent after a close with display mode 3, backdrop 6 and a 900 x 500 window.
constexpr std::string_view kStored = "; my notes\r\n"
                                     "[handling_lcs_definitions]\r\n"
                                     "_fDD=Flags\r\n"
                                     "[Form]\r\n"
                                     "Left=10\r\n"
                                     "width=900\r\n"
                                     "Weight=500\r\n"
                                     "[DISPLAYMODE]\r\n"
                                     "VALUE=3\r\n"
                                     "[Background]\r\n"
                                     "value=6\r\n";

// Adds the path of Settings.ini inside the test folder to the shared window fixture, together with
// helpers that hook a window to that file and read the file back.
class WindowSettingsTest : public WindowTest {
protected:
    // Makes the window keep its settings in `path`, as the program's start does.
    void keepSettings(MainWindow& window, const std::filesystem::path& path)
    {
        // Every text the window reports about its settings file is appended to `messages`, so a
        // test can count the reports or check that there were none.
        quill::app::keepWindowSettings(window, path, [this](const QString& text) { messages << text; });
    }
    std::string settingsText() const
    {
        const auto bytes = readFile(settingsPath);
        // The bytes are copied one for one into the string, so comparing with kStored also checks
        // the kept comment, the letter case and every "\r\n".
        return {bytes.begin(), bytes.end()};
    }

    // `dir` belongs to the base class, which is built before this member, so the folder already
    // exists when the path is formed.
    const std::filesystem::path settingsPath = dir / "Settings.ini";
};

} // namespace

TEST_F(WindowSettingsTest, EveryWayOfClosingStoresTheFourValuesAndNothingElse)
{
    // Each entry pairs a name, which SCOPED_TRACE shows if a round fails, with a lambda that
    // closes the window in that one way.
    const std::pair<const char*, std::function<void(MainWindow&)>> ways[] = {
        {"Exit", [](MainWindow& window) { window.findChild<QAction*>("exitAction")->trigger(); }},
        {"Alt+F4", [](MainWindow& window) { QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier); }},
        {"the close box", [](MainWindow& window) { window.close(); }},
        {"the Close button", [](MainWindow& window) { window.findChild<QPushButton*>("closeButton")->click(); }},
    };
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        // The file is written again in each round, so every way of closing starts from
        // kOtherContent and not from what the round before stored.
        writeFile(settingsPath, bytesOf(kOtherContent));
        // Each round needs a new editor, because the window of the previous round has already been
        // closed.
        quill::apptest::Editor another(channel);
        MainWindow& window = another.window();
        keepSettings(window, settingsPath);
        // "VALUE=2" in the upper-case [DISPLAYMODE] section of kOtherContent is read as Alpha, so
        // the section and key are matched whatever their letter case.
        EXPECT_EQ(window.displayMode(), DisplayMode::Alpha);
        // Mixed, Pink and 900 x 500 are the display mode 3, backdrop 6 and size that kStored
        // expects.
        window.setDisplayMode(DisplayMode::Mixed);
        window.setBackdrop(Backdrop::Pink);
        window.resize(900, 500);
        window.show();
        window.activateWindow();
        // The window has to be active for the Alt+F4 round, because that key reaches it only
        // through the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        closeIt(window);
        EXPECT_FALSE(window.isVisible());
        // No message means the file was written without error, so the comparison that follows is
        // meaningful.
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(settingsText(), kStored);
    }
}

TEST_F(WindowSettingsTest, DisplayModeBackdropAndSizeSurviveARestart)
{
    {
        quill::apptest::Editor another(channel);
        MainWindow& first = another.window();
        keepSettings(first, settingsPath);
        // No file yet: the first start's values.
        EXPECT_EQ(first.displayMode(), DisplayMode::Colours);
        EXPECT_EQ(first.backdrop(), Backdrop::Transparent);
        // With no file, the size is 750 x 400, the same as the window's minimum size.
        EXPECT_EQ(first.size(), QSize(750, 400));
        first.setDisplayMode(DisplayMode::Alpha);
        first.setBackdrop(Backdrop::Yellow);
        first.resize(820, 460);
        first.show();
        // close() returns true, so the close was accepted and the values were stored on the way
        // out.
        EXPECT_TRUE(first.close());
    }
    quill::apptest::Editor another(channel);
    MainWindow& second = another.window();
    keepSettings(second, settingsPath);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(second.size(), QSize(820, 460));
    EXPECT_EQ(second.displayMode(), DisplayMode::Alpha);
    // Reading the file also sets the alpha button and the menu caption, not only the value that
    // displayMode() returns.
    EXPECT_TRUE(second.findChild<QToolButton*>("alphaButton")->isChecked());
    EXPECT_EQ(second.findChild<QAction*>("displayModeAction")->text(), "Alpha Mode: enabled");
    EXPECT_EQ(second.backdrop(), Backdrop::Yellow);
    EXPECT_EQ(second.texturePage().preview().backdropList()->currentText(), "Background: Yellow");
}

TEST_F(WindowSettingsTest, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheWindowCloses)
{
    // A plain file where the settings folder should be: no user can write there.
    writeFile(dir / "folder", bytesOf("x"));
    // The path runs through a regular file named "folder", so the folder cannot be created and the
    // write has to fail.
    keepSettings(*editor, dir / "folder" / "Settings.ini");
    activate();
    QTest::keyClick(editor.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(editor->isVisible());
    // The failure is reported exactly once, and the message names the full path. The window still
    // closes.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(qPath(dir / "folder" / "Settings.ini"))) << messages[0].toStdString();
}

TEST_F(WindowSettingsTest, ACloseDuringASaveWaitsForTheFileAndStoresTheSettingsOnce)
{
    // The same unwritable path as above, so the settings store adds one message when the window
    // closes.
    writeFile(dir / "folder", bytesOf("x"));
    keepSettings(*editor, dir / "folder" / "Settings.ini");
    auto image = makeImage(quill::dtz::WorkMode::VcsPsp);
    // Two MiB of random bytes (seed 9) are added to the image, which makes the save of this file
    // do far more work.
    const auto noise = randomBytes(2 * 1024 * 1024, 9);
    image.insert(image.end(), noise.begin(), noise.end());
    writeFile(dir / "game.dtz", zlibCompress(image));
    editor->openFile(qPath(dir / "game.dtz"));
    editor->show();
    // The zero-delay timer only queues the close. It can run only once the event loop turns, which
    // has to happen while the save started on the next line is still going.
    QTimer::singleShot(0, editor.get(), [this] { editor->close(); });
    editor->saveAction()->trigger();
    EXPECT_FALSE(editor->isVisible());
    // Exactly one message, the settings write failure: neither the save nor the close during it
    // adds a report or repeats it.
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    // The file on disk differs from what was written, so the save finished before the window went
    // away.
    EXPECT_NE(readFile(dir / "game.dtz"), zlibCompress(image)) << "the save did not finish";
}

TEST_F(WindowSettingsTest, StatusBoxesDrawWithTheFirstRunsPicturesOrPlainly)
{
    // Drawn plainly without the pictures: nothing fails.
    QImage plain(editor->size(), QImage::Format_ARGB32);
    // This render runs before any skin pictures exist, so it is the plain drawing; the test only
    // needs it not to fail.
    editor->render(&plain);

    // An empty result from writeSkinPictures is taken as success. The files go into the
    // application data folder.
    ASSERT_TRUE(quill::app::writeSkinPictures(quill::app::appDataFolder()).isEmpty());
    // The editor is created after the pictures exist, so it is built with them.
    quill::apptest::Editor another(channel);
    MainWindow& skinned = another.window();
    QImage drawn(skinned.size(), QImage::Format_ARGB32);
    skinned.render(&drawn);
    auto* box = skinned.findChild<QLabel*>("workModeBox");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<quill::app::StatusBox*>(box), nullptr);
    // The sample point is the middle of the box's width, 2 pixels below its top edge. It is mapped
    // into window coordinates so that it picks the same pixel in both renders.
    const QPoint inBox = box->mapTo(&skinned, QPoint(box->width() / 2, 2));
    EXPECT_NE(drawn.pixel(inBox), plain.pixel(inBox)) << "the band picture is not drawn";
    // The pictures are removed so that later tests start without skin files.
    for (const quill::app::SkinPicture& picture : quill::app::kSkinPictures)
        QFile::remove(QDir(quill::app::appDataFolder()).filePath(picture.fileName));
}
