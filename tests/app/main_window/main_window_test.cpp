// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: keys, clicks and dialog answers.
#include "app/main_window/main_window.h"
#include "app/session/app_paths.h"
#include "app/session/editor_parts.h"
#include "app/support/recording_channel.h"
#include "app/startup/info_windows.h"
#include "app/texture_page/preview_panel.h"
#include "app/grids/table_grid.h"
#include "app/support/test_application.h"
#include "app/session/texture_controller.h"
#include "app/texture_page/texture_page.h"

#include "dtz/endian.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/dictionary.h"
#include "textures/texture_browser.h"
#include "quillmore_version.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::settings::Backdrop;
using quill::settings::DisplayMode;
using quill::dtz::WorkMode;
using quill::textures::Dictionary;

namespace {

// Each test gets a complete window on a temporary folder. File dialogs and messages go through
// RecordingChannel, so tests set its callbacks instead of answering real dialogs.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest()
    {
    }

    // A missing child is recorded as a test failure with its name. The null pointer is still
    // returned to the caller.
    template <typename T> T* child(const char* name) const
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TexturePage& page() { return window.texturePage(); }
    QComboBox* dictionary() const { return child<QComboBox>("dictionaryList"); }
    QListWidget* textures() const { return child<QListWidget>("textureList"); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    const PreviewPanel& preview() { return page().preview(); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }

    // With the default name, every call overwrites the same game.dtz in the test folder.
    std::filesystem::path writeGame(WorkMode mode, const char* name = "game.dtz")
    {
        writeFile(dir / name, makeGameDtz(mode));
        return dir / name;
    }
    void openGame(WorkMode mode)
    {
        // The ASSERT ends only this helper when messages appear; the calling test goes on, but it
        // has been marked failed.
        window.openFile(qPath(writeGame(mode)));
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // Shows the window and gives it the focus, so that its shortcuts work.
    void activate()
    {
        // activateWindow only asks for the focus, and qWaitForWindowActive waits until the window
        // has it. Without this, keyboard shortcuts sent by QTest may not reach the window.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Shown on its page (the page itself need not be the current one).
    bool gridVisible(const char* name) const { return !child<TableGrid>(name)->isHidden(); }

    TempDir dir;
    RecordingChannel channel;
    // A reference to the channel's own list, so every message the window sends through the channel
    // shows up here.
    QStringList& messages = channel.messages;
    // Members are built in the order they are declared. parts needs channel, and window needs
    // parts, so the order of these lines matters.
    EditorParts parts{channel};
    EditorSession& session = parts.session();
    MainWindow window{parts};
};

// One LCS grid and one VCS grid for each of the four tables; tests tell them apart by the "LCS"
// ending.
const char* const kGridNames[] = {"GridHandlingLCS", "GridHandlingVCS", "GridWeaponsLCS",  "GridWeaponsVCS",
                                  "GridParticleLCS", "GridParticleVCS", "GridPedstatsLCS", "GridPedstatsVCS"};

} // namespace

TEST_F(MainWindowTest, StartsWithNoFile)
{
    // The title carries the version from quillmore_version.h.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillmore v.") + QString::fromLatin1(quill::kVersion));
    // This is the same 750 x 400 that the settings test expects at the first start.
    EXPECT_EQ(window.minimumSize(), QSize(750, 400));
    EXPECT_EQ(window.workModeText(), "Work Mode: none");
    EXPECT_EQ(window.unpackedSizeText(), "Unpacked size: none");
    EXPECT_EQ(window.packedSizeText(), "Packed size: none");
    EXPECT_EQ(window.fileNameText(), "File: none");
    EXPECT_EQ(child<QLabel>("siteLink")->text(), "https://ravelin.example.org");
    EXPECT_FALSE(window.saveAction()->isEnabled());
    EXPECT_FALSE(window.closeAction()->isEnabled());
    EXPECT_FALSE(child<QPushButton>("saveButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("closeButton")->isEnabled());
    EXPECT_FALSE(dictionary()->isEnabled());
    EXPECT_FALSE(child<QToolButton>("exportButton")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("importButton")->isEnabled());
    // With no file open, the swizzled indicator is checked but hidden.
    EXPECT_TRUE(child<QToolButton>("swizzledButton")->isChecked());
    EXPECT_TRUE(child<QToolButton>("swizzledButton")->isHidden());
    EXPECT_FALSE(preview().previewVisible());
    // Eight backdrops; the settings tests select among them with Backdrop values.
    EXPECT_EQ(preview().backdropList()->count(), 8);
    for (const char* grid : kGridNames)
        EXPECT_FALSE(gridVisible(grid)) << grid;

    auto* pages = child<QTabWidget>("pageTabs");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "textures");
    EXPECT_EQ(pages->tabText(1), "settings");
    EXPECT_EQ(pages->currentIndex(), 0);
    auto* settings = child<QTabWidget>("tableTabs");
    const QStringList settingsPages{"weapons", "handling", "particle", "pedstats"};
    for (int i = 0; i < settingsPages.size(); ++i)
        EXPECT_EQ(settings->tabText(i), settingsPages[i]);
}

TEST_F(MainWindowTest, MenusHoldEveryItemWithItsShortcut)
{
    // Each row gives an action's object name and the caption, shortcut and enabled state it has
    // when no file is open.
    const struct {
        const char* name;
        const char* text;
        QKeySequence shortcut;
        bool enabled;
    } items[] = {
        {"openAction", "Open", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {"saveAction", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {"closeAction", "Close", QKeySequence(), false},
        {"exitAction", "Exit", QKeySequence(Qt::ALT | Qt::Key_F4), true},
        {"displayModeAction", "Alpha Mode: disabled", QKeySequence(Qt::CTRL | Qt::Key_A), true},
        {"swizzledAction", "Swizzled", QKeySequence(), true},
        {"descriptionAction", "Description", QKeySequence(), true},
        {"aboutAction", "About", QKeySequence(Qt::Key_F1), true},
        {"dontSaveHandlingAction", "Dont save handling", QKeySequence(), true},
        {"dontSaveWeaponsAction", "Dont save weapons", QKeySequence(), true},
        {"dontSavePedstatsAction", "Dont save pedstats", QKeySequence(), true},
        {"dontSaveParticleAction", "Dont save particle", QKeySequence(), true},
    };
    for (const auto& item : items) {
        QAction* found = action(item.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), item.text) << item.name;
        EXPECT_EQ(found->shortcut(), item.shortcut) << item.name;
        EXPECT_EQ(found->isEnabled(), item.enabled) << item.name;
    }
    QStringList shownMenus;
    // Only visible menus are counted, so menus that exist in the menu bar but are hidden are left
    // out of the comparison.
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            shownMenus << menu->text();
    EXPECT_EQ(shownMenus, (QStringList{"File", "Edit", "Help"}));
    // The "Dont save" items start unchecked.
    EXPECT_FALSE(action("dontSaveHandlingAction")->isChecked());
}

TEST_F(MainWindowTest, OpeningShowsStatusDictionariesTexturesAndTables)
{
    const QStringList previewFiles{"1.bmp", "image.bmp", "image_alpha.bmp", "image_transparent.bmp",
                                   "image_transparent.bmp.png"};
    // Preview files left over from earlier runs are removed first, so the check below that opening
    // does not write them can fail.
    for (const QString& name : previewFiles)
        QFile::remove(appDataFolder() + "/" + name);
    const auto path = writeGame(WorkMode::LcsPs2);
    const auto fileSize = readFile(path).size();
    window.openFile(qPath(path));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(window.workModeText(), "Work Mode: LCS PS2");
    EXPECT_EQ(window.packedSizeText(), QString("Packed size: %1").arg(fileSize));
    EXPECT_EQ(window.unpackedSizeText(), QString("Unpacked size: %1").arg(session.document().image().size()));
    // After an open, the file name is shown with three leading spaces and no "File:" prefix.
    EXPECT_EQ(window.fileNameText(), "   game.dtz");
    EXPECT_TRUE(window.saveAction()->isEnabled());
    EXPECT_TRUE(window.closeAction()->isEnabled());
    EXPECT_TRUE(child<QPushButton>("saveButton")->isEnabled());

    // An LCS PS2 file offers five dictionaries. Index 3 is fonts, and "hud" is the one selected
    // after opening.
    ASSERT_EQ(dictionary()->count(), 5);
    EXPECT_EQ(dictionary()->itemText(3), "fonts");
    EXPECT_EQ(dictionary()->currentText(), "hud");
    EXPECT_TRUE(dictionary()->isEnabled());
    EXPECT_EQ(textures()->currentRow(), 0);
    const auto& first = session.document().textures().index.entries.at(0);
    EXPECT_EQ(textures()->item(0)->text().toStdString(), first.name);
    EXPECT_EQ(label("widthLabel"), QString::number(first.width));
    EXPECT_EQ(label("heightLabel"), QString::number(first.height));
    EXPECT_EQ(label("bitsPerPixelLabel"), QString::number(first.bitsPerPixel));
    EXPECT_TRUE(label("offsetLabel").startsWith("0x"));
    EXPECT_TRUE(preview().previewVisible());
    EXPECT_EQ(preview().picture().size(), QSize(int(first.width), int(first.height)));
    EXPECT_EQ(child<QTabBar>("mipPageSelector")->tabText(0), "0");
    EXPECT_TRUE(child<QToolButton>("exportButton")->isEnabled());

    // The preview files are written when asked for, not by every redraw.
    for (const QString& name : previewFiles)
        EXPECT_FALSE(QFile::exists(appDataFolder() + "/" + name)) << name.toStdString();
    // Only this explicit call writes the five preview files into the application data folder.
    page().controller().writePreviewFiles();
    for (const QString& name : previewFiles)
        EXPECT_TRUE(QFile::exists(appDataFolder() + "/" + name)) << name.toStdString();

    for (const char* grid : kGridNames) {
        // For this LCS file, each LCS grid must be shown and hold more than two rows, and each VCS
        // grid must be hidden and hold none.
        const bool lcs = QByteArray(grid).endsWith("LCS");
        EXPECT_EQ(gridVisible(grid), lcs) << grid;
        EXPECT_GT(child<TableGrid>(grid)->model()->rowCount(), lcs ? 2 : 0) << grid;
    }
}

TEST_F(MainWindowTest, CtrlOOpensTheChosenFileAndCancelKeepsTheOpenOne)
{
    const auto vcs = writeGame(WorkMode::VcsPsp, "vcs.dtz");
    openGame(WorkMode::LcsPsp);
    activate();
    // A null openFile callback stands for a cancelled dialog; Ctrl+O then has to leave the open
    // LCS PSP file as it is.
    channel.openFile = nullptr;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window.workModeText(), "Work Mode: LCS PSP");

    // The callback now returns the VCS file's path, so the same shortcut replaces the open file
    // and switches the grids to VCS.
    channel.openFile = [&](FilePurpose) { return qPath(vcs); };
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window.workModeText(), "Work Mode: VCS PSP");
    EXPECT_EQ(window.fileNameText(), "   vcs.dtz");
    EXPECT_TRUE(gridVisible("GridWeaponsVCS"));
    EXPECT_FALSE(gridVisible("GridWeaponsLCS"));
}

TEST_F(MainWindowTest, FailedOpenShowsTheMessage)
{
    // Three bytes are not valid compressed data, so opening fails at decompression.
    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
    window.openFile(qPath(dir / "bad.dtz"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Compression error"));
    // After a failed open, the size labels hold a bare "-1" and no caption, while the file name is
    // still shown.
    EXPECT_EQ(window.packedSizeText(), "-1");
    EXPECT_EQ(window.unpackedSizeText(), "-1");
    EXPECT_EQ(window.workModeText(), "Work Mode: none");
    EXPECT_EQ(window.fileNameText(), "   bad.dtz");
    EXPECT_FALSE(window.saveAction()->isEnabled());
    EXPECT_FALSE(dictionary()->isEnabled());
}

TEST_F(MainWindowTest, UnknownIdentifyingValueShowsSizesAndTheMessage)
{
    // The image is compressed correctly but carries no known work mode, so decompression succeeds
    // and only the check of the identifying value fails.
    const auto image = makeImage(WorkMode::None);
    const auto file = zlibCompress(image);
    writeFile(dir / "other.dtz", file);
    window.openFile(qPath(dir / "other.dtz"));
    // The message is exactly "Unknown version", and the sizes are still shown. Close stays
    // disabled and every grid stays hidden.
    EXPECT_EQ(messages, QStringList{"Unknown version"});
    EXPECT_EQ(window.packedSizeText(), QString("Packed size: %1").arg(file.size()));
    EXPECT_EQ(window.unpackedSizeText(), QString("Unpacked size: %1").arg(image.size()));
    EXPECT_EQ(window.workModeText(), "Work Mode: none");
    EXPECT_FALSE(window.closeAction()->isEnabled());
    for (const char* grid : kGridNames)
        EXPECT_FALSE(gridVisible(grid));
}

TEST_F(MainWindowTest, MissingFileGoesToTheErrorHandler)
{
    openGame(WorkMode::VcsPs2);
    // A failed open of a missing file also drops the file that was open before: the work mode and
    // file name go back to "none".
    window.openFile(qPath(dir / "missing.dtz"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(window.workModeText(), "Work Mode: none");
    EXPECT_EQ(window.fileNameText(), "File: none");
}

TEST_F(MainWindowTest, SwitchingDictionariesIncludingARefusedPackedOne)
{
    auto image = makeImage(WorkMode::LcsPs2);
    // The position word of the menu dictionary is overwritten with 0x1234, so only that dictionary
    // is refused while the others still load.
    quill::dtz::writeU32(image, quill::textures::positionWordPlace(WorkMode::LcsPs2, Dictionary::Menu), 0x1234);
    writeFile(dir / "game.dtz", zlibCompress(image));
    window.openFile(qPath(dir / "game.dtz"));
    ASSERT_TRUE(messages.isEmpty());

    // Index 3 is fonts. The list, the selected row and the preview all follow the document's new
    // dictionary.
    dictionary()->setCurrentIndex(3); // fonts
    EXPECT_EQ(session.document().textures().dictionary, Dictionary::Fonts);
    EXPECT_EQ(textures()->item(0)->text().toStdString(), session.document().textures().index.entries.at(0).name);
    EXPECT_EQ(textures()->currentRow(), 0);
    EXPECT_FALSE(preview().picture().isNull());

    // The refused dictionary shows a single row with the refusal text, hides the preview and
    // disables export and import.
    dictionary()->setCurrentIndex(4); // menu, whose position word is wrong
    ASSERT_EQ(textures()->count(), 1);
    EXPECT_EQ(textures()->item(0)->text(), QString::fromStdString(quill::textures::refusedRow().english()));
    EXPECT_FALSE(preview().previewVisible());
    EXPECT_FALSE(child<QToolButton>("exportButton")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("importButton")->isEnabled());

    // Choosing a readable dictionary after the refused one brings the preview and the buttons
    // back. The refusal itself sends no message.
    dictionary()->setCurrentIndex(1); // generic
    EXPECT_TRUE(preview().previewVisible());
    EXPECT_TRUE(child<QToolButton>("exportButton")->isEnabled());
    EXPECT_GT(textures()->count(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowTest, CtrlAThreeTimesComesBackToTheStart)
{
    openGame(WorkMode::VcsPsp);
    activate();
    const QStringList captions{"Alpha Mode: enabled", "Alpha Mode: mixed", "Alpha Mode: disabled"};
    const char* const buttons[] = {"alphaButton", "mixedButton", "coloursButton"};
    // redrawCount is read before the first press, so each press can be checked to cause exactly
    // one redraw.
    int redraws = page().controller().redrawCount();
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        // numberOf gives 2, 3 and 1 for the three presses: press 0 gives (0 + 1) % 3 + 1 = 2,
        // which is Alpha with the caption "enabled". The third press returns to 1, the colours
        // mode the window starts in.
        EXPECT_EQ(quill::settings::numberOf(window.displayMode()), (press + 1) % 3 + 1);
        EXPECT_EQ(action("displayModeAction")->text(), captions[press]);
        EXPECT_TRUE(child<QToolButton>(buttons[press])->isChecked());
        EXPECT_EQ(page().controller().redrawCount(), ++redraws);
    }
}

TEST_F(MainWindowTest, DisplayModeButtonsShowTheirView)
{
    openGame(WorkMode::LcsPsp);
    child<QToolButton>("alphaButton")->click();
    EXPECT_EQ(window.displayMode(), DisplayMode::Alpha);
    EXPECT_FALSE(child<QToolButton>("coloursButton")->isChecked());
    // The alpha picture is copied before the switch, so the colours view can be shown to differ
    // from it.
    const QImage alpha = preview().picture();
    child<QToolButton>("coloursButton")->click();
    EXPECT_EQ(window.displayMode(), DisplayMode::Colours);
    EXPECT_NE(preview().picture(), alpha);
}

TEST_F(MainWindowTest, BackdropChangeDoesNotRedraw)
{
    openGame(WorkMode::LcsPs2);
    const int redraws = page().controller().redrawCount();
    // Backdrop index 7 is a plain grey of 207, 207, 207 with no checkerboard. Transparent shows
    // the checkerboard on white.
    preview().backdropList()->setCurrentIndex(7);
    EXPECT_EQ(preview().panelColour(), QColor(207, 207, 207));
    EXPECT_FALSE(preview().checkerboardShown());
    window.setBackdrop(Backdrop::Transparent);
    EXPECT_TRUE(preview().checkerboardShown());
    EXPECT_EQ(preview().panelColour(), QColor(255, 255, 255));
    EXPECT_EQ(window.backdrop(), Backdrop::Transparent);
    // Changing the backdrop recolours only the panel; the texture is not decoded again.
    EXPECT_EQ(page().controller().redrawCount(), redraws);
}

TEST_F(MainWindowTest, ExportAndImportThroughTheButtons)
{
    openGame(WorkMode::VcsPs2);
    QString proposed;
    const auto tm2 = dir / "exported.tm2";
    // The callback records the name the window proposes and answers with a fixed .tm2 path.
    channel.exportFile = [&](const QString&, const QString& name) {
        proposed = name;
        return qPath(tm2);
    };
    child<QToolButton>("exportButton")->click();
    const auto& entry = session.document().textures().index.entries.at(0);
    EXPECT_EQ(proposed.toStdString(), entry.name + ".tm2");
    auto file = readFile(tm2);
    ASSERT_GT(file.size(), 64u);
    // An exported file starts with 'T' and is longer than 64 bytes.
    EXPECT_EQ(file[0], 'T');

    // Flipping the two low bits of the byte at offset 64 makes the file differ from the texture,
    // so a successful import must change the picture.
    file[64] ^= 0x03;
    writeFile(tm2, file);
    channel.importFile = [&](const ImportQuestion& question) {
        proposed = question.proposedName;
        return ImportAnswer{qPath(tm2), false};
    };
    const QImage before = preview().picture();
    const int redraws = page().controller().redrawCount();
    child<QToolButton>("importButton")->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // An accepted import causes exactly one redraw.
    EXPECT_EQ(page().controller().redrawCount(), redraws + 1);
    EXPECT_NE(preview().picture(), before);

    // A file that does not fit the texture is refused with a message.
    writeFile(tm2, std::vector<std::uint8_t>{'T', 'I', 'M', '2'});
    child<QToolButton>("importButton")->click();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainWindowTest, AnImportIntoFontsSurvivesChoosingAnotherDictionary)
{
    openGame(WorkMode::LcsPsp);
    // Index 3 is fonts. The same export, change and import steps as above give it a picture that
    // differs from the one loaded.
    dictionary()->setCurrentIndex(3);
    const auto tm2 = dir / "font.tm2";
    channel.exportFile = [&](const QString&, const QString&) { return qPath(tm2); };
    channel.importFile = [&](const ImportQuestion&) { return ImportAnswer{qPath(tm2), false}; };
    child<QToolButton>("exportButton")->click();
    auto file = readFile(tm2);
    file[64] ^= 0x01;
    writeFile(tm2, file);
    child<QToolButton>("importButton")->click();
    const QImage imported = preview().picture();

    // Switching to dictionary 0 and back to fonts reloads the texture from the document, so the
    // imported picture must have been stored in it and not only in the view.
    dictionary()->setCurrentIndex(0);
    dictionary()->setCurrentIndex(3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(preview().picture(), imported);
}

TEST_F(MainWindowTest, DoubleClickSavesThePictureInTheFormatItsNameAsks)
{
    openGame(WorkMode::LcsPs2);
    QString proposed;
    // Each round saves under a name with a different extension and checks the file's first bytes:
    // "\x89PNG" for .png and "BM" for .bmp.
    for (const auto& [name, signature] : {std::pair{"shown.png", QByteArray("\x89PNG")}, {"shown.bmp", "BM"}}) {
        const auto path = dir / name;
        channel.saveFile = [&](FilePurpose, const QString& offered) {
            proposed = offered;
            return qPath(path);
        };
        QListWidgetItem* row = textures()->item(0);
        // The signal is emitted directly, so no real double click or focus is needed.
        emit textures()->itemDoubleClicked(row);
        // The window always proposes the texture's name with ".png"; the format follows the name
        // returned by the dialog.
        EXPECT_EQ(proposed.toStdString(), session.document().textures().index.entries.at(0).name + ".png");
        QFile saved(qPath(path));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(saved.readAll().startsWith(signature)) << name;
    }
}

TEST_F(MainWindowTest, FileCloseReturnsEveryViewToItsEmptyState)
{
    openGame(WorkMode::LcsPs2);
    window.closeAction()->trigger();
    EXPECT_EQ(window.workModeText(), "Work Mode: none");
    EXPECT_EQ(window.unpackedSizeText(), "Unpacked size: none");
    EXPECT_EQ(window.packedSizeText(), "Packed size: none");
    EXPECT_EQ(window.fileNameText(), "File: none");
    EXPECT_FALSE(window.saveAction()->isEnabled());
    EXPECT_FALSE(window.closeAction()->isEnabled());
    EXPECT_FALSE(child<QPushButton>("saveButton")->isEnabled());
    EXPECT_EQ(dictionary()->count(), 0);
    EXPECT_FALSE(dictionary()->isEnabled());
    EXPECT_EQ(textures()->count(), 0);
    for (const char* name : {"widthLabel", "heightLabel", "bitsPerPixelLabel", "offsetLabel"})
        EXPECT_TRUE(label(name).isEmpty()) << name;
    auto* pages = child<QTabBar>("mipPageSelector");
    // After a close, the mip page selector keeps a single tab with no text and is disabled, not
    // emptied.
    ASSERT_EQ(pages->count(), 1);
    EXPECT_TRUE(pages->tabText(0).isEmpty());
    EXPECT_FALSE(pages->isEnabled());
    EXPECT_FALSE(child<QToolButton>("exportButton")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("importButton")->isEnabled());
    EXPECT_FALSE(preview().previewVisible());
    EXPECT_FALSE(session.document().isOpen());
    for (const char* grid : kGridNames) {
        EXPECT_FALSE(gridVisible(grid)) << grid;
    }
}

TEST_F(MainWindowTest, SaveWritesTheFile)
{
    const auto path = writeGame(WorkMode::LcsPs2);
    const auto file = readFile(path);
    window.openFile(qPath(path));
    window.saveAction()->trigger();
    EXPECT_TRUE(messages.isEmpty());
    // The saved bytes differ from the bytes makeGameDtz wrote.
    EXPECT_NE(readFile(path), file);
}

TEST_F(MainWindowTest, CloseButtonEndsTheProgram)
{
    openGame(WorkMode::LcsPs2);
    activate();
    child<QPushButton>("closeButton")->click();
    // The Close button hides the window. The open document stays open, unlike File > Close.
    EXPECT_FALSE(window.isVisible());
    // The file itself is not closed by it.
    EXPECT_TRUE(session.document().isOpen());
}

TEST_F(MainWindowTest, InfoWindowsTextsAndSizes)
{
    DescriptionWindow description(nullptr);
    EXPECT_EQ(description.windowTitle(), "Description - Quillmore");
    // Both info windows open at fixed sizes.
    EXPECT_EQ(description.size(), QSize(671, 478));
    const QStringList lines = DescriptionWindow::lines();
    EXPECT_EQ(lines.first(), "Quillmore is an advanced resource editor for GTA:LCS and GTA:VCS, which are contained in "
                             "game.dtz (on both platforms - ");
    EXPECT_TRUE(lines.contains("Ctrl+A - switching alpha modes in the texture editor module."));
    EXPECT_EQ(lines.last(), "Application will be updated periodically.");

    AboutWindow about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About - Quillmore");
    EXPECT_EQ(about.size(), QSize(597, 408));
    EXPECT_EQ(AboutWindow::cautionLines().size(), 6);
    EXPECT_EQ(AboutWindow::cautionLines()[1],
              "Please note several fundamentally important  issues  related  to  its  acceptable  usage.");
}

TEST_F(MainWindowTest, PageSelectorOffersOnePagePerLevelAndOneForACountOfZero)
{
    openGame(WorkMode::LcsPs2);
    auto* pages = child<QTabBar>("mipPageSelector");
    EXPECT_EQ(pages->count(), 3); // radar_disc has three levels
    EXPECT_EQ(pages->tabText(2), "2");
    EXPECT_TRUE(pages->isVisibleTo(&window));
    EXPECT_TRUE(pages->isEnabled());

    dictionary()->setCurrentIndex(1); // generic
    const QList<QListWidgetItem*> plate = textures()->findItems("plate", Qt::MatchExactly);
    ASSERT_EQ(plate.size(), 1);
    // "plate" in the generic dictionary has a level count of zero. The selector still offers one
    // page, "0", and the picture decodes at 64 x 32 with no failure text.
    textures()->setCurrentItem(plate[0]);
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "0");
    EXPECT_EQ(preview().picture().size(), QSize(64, 32));
    EXPECT_TRUE(preview().failure().isEmpty());
}

TEST_F(MainWindowTest, CtrlAInTheTextureListSwitchesTheDisplayMode)
{
    openGame(WorkMode::LcsPs2);
    activate();
    textures()->setFocus();
    // The key goes to the texture list itself; the list must pass Ctrl+A on to the window's
    // display mode switch.
    QTest::keyClick(textures(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.displayMode(), DisplayMode::Alpha);
}

TEST_F(MainWindowTest, TheZoomAndBackdropListsNeverCoverThePictureAtTheSmallestWindowSize)
{
    openGame(WorkMode::LcsPs2);
    window.resize(window.minimumSize());
    window.show();
    PreviewPanel& panel = page().preview();
    // The part of the panel the picture is drawn in, in the panel's coordinates.
    const auto shownPicture = [&panel] {
        // The distance between pixel 0 and pixel 1 is the scale on screen; at zoom 4 this is 4
        // panel units per texel.
        const double scale = panel.pointOfPixel(1, 0).x() - panel.pointOfPixel(0, 0).x();
        // pointOfPixel is treated as the centre of a pixel, so the picture starts half a scale
        // step up and to the left of pixel 0.
        const QRectF whole(panel.pointOfPixel(0, 0) - QPointF(scale / 2, scale / 2),
                           QSizeF(panel.picture().width() * scale, panel.picture().height() * scale));
        // Only the part inside the viewport is visible. It is moved into panel coordinates so it
        // can be compared with the list widgets.
        const QRectF shown = whole.intersected(QRectF(panel.viewport()->rect()));
        return shown.translated(panel.viewport()->mapTo(&panel, QPoint(0, 0))).toAlignedRect();
    };
    const auto listArea = [&panel](const QWidget* list) { return QRect(list->mapTo(&panel, QPoint(0, 0)), list->size()); };
    // The check runs at fit size and at zoom 4, the zoom where the picture is larger than the
    // panel.
    for (const int zoom : {PreviewPanel::kFit, 4}) {
        SCOPED_TRACE(zoom);
        panel.setZoom(zoom);
        // Scrolled half-way, the picture reaches past the top of the room it is shown in.
        panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum() / 2);
        panel.horizontalScrollBar()->setValue(panel.horizontalScrollBar()->maximum());
        // Events are processed so that the zoom and scroll positions are laid out before the
        // rectangles are measured.
        QApplication::processEvents();
        const QRect picture = shownPicture();
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_FALSE(picture.intersects(listArea(panel.zoomList())));
        EXPECT_FALSE(picture.intersects(listArea(panel.backdropList())));
    }
    // After the loop the zoom is 4. A vertical scroll range must exist there, or the half-way
    // scroll above would test nothing.
    EXPECT_GT(page().preview().verticalScrollBar()->maximum(), 0) << "at 400 % the picture is larger than the panel";
}

TEST_F(MainWindowTest, TheZoomKeysWorkAsSoonAsAFileIsOpenWhereverTheFocusIs)
{
    openGame(WorkMode::LcsPs2);
    activate();
    // After opening, the focus rests outside the texture page.
    child<QPushButton>("saveButton")->setFocus();
    ASSERT_FALSE(page().isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(preview().zoom(), PreviewPanel::kFit);
    // Ctrl+Plus leaves fit, Ctrl+Equal zooms in further, Ctrl+Minus goes back one step, and Ctrl+0
    // returns to fit.
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NE(preview().zoom(), PreviewPanel::kFit);
    const int zoomedIn = preview().zoom();
    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(preview().zoom(), zoomedIn);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(preview().zoom(), zoomedIn);
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(preview().zoom(), PreviewPanel::kFit);
}

TEST_F(MainWindowTest, SwizzledFlipsTheIndicatorAndRedraws)
{
    openGame(WorkMode::LcsPs2);
    auto* indicator = child<QToolButton>("swizzledButton");
    const bool before = indicator->isChecked();
    const int redraws = page().controller().redrawCount();
    // One trigger flips the indicator, keeps the action and the button equal and causes exactly
    // one redraw.
    action("swizzledAction")->trigger();
    EXPECT_NE(indicator->isChecked(), before);
    EXPECT_EQ(action("swizzledAction")->isChecked(), indicator->isChecked());
    EXPECT_EQ(page().controller().redrawCount(), redraws + 1);
    // Choosing a texture sets the indicator from the index again.
    textures()->setCurrentRow(1);
    // Selecting another row sets the indicator from that texture's swizzled flag in the index,
    // whatever the toggle set before.
    EXPECT_EQ(indicator->isChecked(), session.document().textures().index.entries.at(1).swizzled);
}

TEST_F(MainWindowTest, DamagedPackedDictionaryIsReportedAndTheListKeepsItsRows)
{
    auto image = makeImage(WorkMode::LcsPs2);
    const auto place = quill::dtz::packedPlace(WorkMode::LcsPs2, quill::dtz::PackedDictionary::Fonts);
    // 64 bytes starting 2 bytes into the packed fonts dictionary are overwritten with 0xFF. The
    // file still opens, because fonts is not the dictionary loaded at start.
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(place.offset) + 2, 64, std::uint8_t{0xFF});
    writeFile(dir / "game.dtz", zlibCompress(image));
    window.openFile(qPath(dir / "game.dtz"));
    ASSERT_TRUE(messages.isEmpty());
    const int rows = textures()->count();

    // Choosing fonts now fails with one message. The list goes back to "hud", keeps its rows, and
    // the document keeps Hud.
    dictionary()->setCurrentIndex(3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(dictionary()->currentText(), "hud");
    EXPECT_EQ(textures()->count(), rows);
    EXPECT_EQ(session.document().textures().dictionary, Dictionary::Hud);
}

TEST_F(MainWindowTest, ATextureThatCannotBeDecodedEmptiesThePreviewAndSaysWhy)
{
    // The "particle" textures come last in the image: cut short, it ends inside the texels of the last one.
    quill::document::Document intact;
    // An intact copy of the same file is opened only to find where the last particle texture's
    // data starts.
    ASSERT_TRUE(intact.open(writeGame(WorkMode::VcsPsp)).ok());
    intact.selectDictionary(Dictionary::Particle);
    auto image = makeImage(WorkMode::VcsPsp);
    // The image is cut to one byte past that offset, so only the last particle texture runs past
    // the end of the data.
    image.resize(static_cast<std::size_t>(intact.textures().index.entries.back().dataOffset) + 1);
    writeFile(dir / "game.dtz", zlibCompress(image));
    window.openFile(qPath(dir / "game.dtz"));
    ASSERT_TRUE(messages.isEmpty());
    ASSERT_FALSE(preview().picture().isNull());

    // Index 2 is "particle" in this VCS PSP file, and the assert confirms it.
    dictionary()->setCurrentIndex(2);
    ASSERT_EQ(dictionary()->currentText(), "particle");
    textures()->setCurrentRow(textures()->count() - 1);
    EXPECT_TRUE(preview().picture().isNull());
    EXPECT_TRUE(preview().failure().startsWith("This texture cannot be shown"));
    // The decoding failure is shown in the preview's failure text and is not sent as a message.
    EXPECT_TRUE(messages.isEmpty());
}
