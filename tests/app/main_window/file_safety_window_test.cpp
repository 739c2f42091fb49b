// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows and does about the file on disk: the bar over a file
// another program changed or removed, Reload, Save's questions, the backup
// preference and edits recovered after a crash.
#include "window_test_support.h"

#include "app/look/theme.h"
#include "app/main_window/file_bar.h"
#include "app/main_window/preferences_dialog.h"
#include "app/preferences/preferences.h"
#include "app/preferences/user_store.h"
#include "app/session/app_paths.h"
#include "app/session/recovery_keeper.h"

#include "document/document.h"
#include "document/recovery.h"
#include "support/session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

using namespace quill::testsupport;
namespace app = quill::app;
namespace apptest = quill::apptest;
using quill::document::RecoveryKept;
using quill::dtz::DiskChange;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::TableKind;

namespace {

// Column 2, row 2 of the weapons table, one-based and column first, as shown() takes one from each
// to reach the model's zero-based row and column.
constexpr CellPosition kCell{2, 2};

// Each test starts with game.dtz written from the original image and opened, with no message shown
// while it opens.
class FileSafetyWindowTest : public WindowTest {
protected:
    FileSafetyWindowTest()
    {
        writeFile(game, original);
        // The recovery data folder is set before the file is opened, so recovery for this file is
        // kept inside the test directory.
        editor.session().recovery().setDataFolder(dir / "data");
        editor->openFile(qPath(game));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // The cell as the weapons grid shows it.
    QString shown(const apptest::Editor& running) const
    {
        auto* view = running->findChild<TableGrid*>(QStringLiteral("GridWeaponsLCS"));
        // The model's index takes the row first and counts from zero, while kCell counts from one.
        return view->model()->index(kCell.row - 1, kCell.column - 1).data().toString();
    }
    QString shown() const { return shown(editor); }
    // Changes the cell through the session the way a paste does, so the edit is on the undo stack
    // and not yet saved.
    void edit(const std::string& text)
    {
        session().changeCells({TableKind::Weapons, quill::tables::Game::Lcs}, {{kCell, {}, text}},
                              QStringLiteral("Paste"));
    }
    // Returns the new bytes of the file, so a test can check that a declined save left the other
    // program's file as it was.
    std::vector<std::uint8_t> changeOnDisk(const std::string& cellText)
    {
        return changeWeaponsCellOnDisk(game, kCell, cellText);
    }
    std::string textOnDisk() const { return weaponsTextOnDisk(game, kCell); }

    app::FileBar* bar() const { return child<app::FileBar>("fileBar"); }
    bool barShown() const { return !bar()->isHidden(); }
    QPushButton* reload() const { return child<QPushButton>("reloadButton"); }

    std::filesystem::path game = dir / "game.dtz";
    std::vector<std::uint8_t> original = makeGameDtz(WorkMode::LcsPs2);
};

// Puts the stored preferences back as they were, for the tests after.
class PreferencesKept {
public:
    // Reads the stored preferences on construction and writes them back on destruction, so a test
    // that changes them leaves the user store as it found it for the tests after.
    PreferencesKept() : kept_(app::loadPreferences(*app::openUserStore())) {}
    ~PreferencesKept() { app::storePreferences(*app::openUserStore(), kept_); }

private:
    app::Preferences kept_;
};

} // namespace

TEST_F(FileSafetyWindowTest, TheBarOffersReloadWhenAnotherProgramChangesTheFile)
{
    EXPECT_FALSE(barShown());
    changeOnDisk("99");
    // The watch tells the window; the activation check does the same at once.
    session().checkDisk();
    ASSERT_TRUE(barShown());
    EXPECT_EQ(bar()->text(), "game.dtz was changed by another program.");
    EXPECT_FALSE(reload()->isHidden());

    // With no unsaved edits, Reload reads the file at once, asks nothing and hides the bar.
    reload()->click();
    EXPECT_EQ(shown(), "99");
    EXPECT_FALSE(barShown());
    EXPECT_TRUE(channel.questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FileSafetyWindowTest, WithUnsavedEditsTheBarWarnsAndSaveAsksBeforeOverwriting)
{
    edit("12.5");
    const auto theirs = changeOnDisk("99");
    // No checkDisk here: only the file watch can show the bar, within the five seconds waited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return barShown(); }, 5000)) << "the watch saw no change";
    EXPECT_EQ(bar()->text(), "game.dtz was changed by another program. Your changes here are not saved, nor kept "
                             "for recovery after a crash; Save will ask before overwriting the file.");

    // Declined, the save leaves the other program's bytes on disk and the title keeps its unsaved
    // mark.
    channel.answers = {QStringLiteral("Cancel")};
    child<QPushButton>("saveButton")->click();
    EXPECT_EQ(channel.questions,
              QStringList{"game.dtz was changed by another program since it was opened. Overwrite it?"});
    EXPECT_EQ(readFile(game), theirs);
    EXPECT_TRUE(editor->windowTitle().endsWith(" *"));

    // Answered with Overwrite, the save writes the edit, hides the bar and clears the mark from
    // the title.
    channel.answers = {QStringLiteral("Overwrite")};
    child<QPushButton>("saveButton")->click();
    EXPECT_EQ(textOnDisk(), "12.5");
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(editor->windowTitle().endsWith(" *"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FileSafetyWindowTest, ReloadAsksAboutUnsavedEditsFirst)
{
    edit("12.5");
    changeOnDisk("99");
    session().checkDisk();
    // Cancel at the save-changes question keeps the edit in the grid; Discard then lets the reload
    // read 99 from disk.
    channel.saveChangesAnswer = app::UnsavedAnswer::Cancel;
    reload()->click();
    EXPECT_EQ(channel.questions, QStringList{"Save changes to game.dtz?"});
    EXPECT_EQ(shown(), "12.5");

    channel.saveChangesAnswer = app::UnsavedAnswer::Discard;
    reload()->click();
    EXPECT_EQ(shown(), "99");
    EXPECT_FALSE(barShown());
}

TEST_F(FileSafetyWindowTest, AFileThatIsGoneIsWrittenAnewBySaveAfterAsking)
{
    edit("12.5");
    std::filesystem::remove(game);
    ASSERT_TRUE(QTest::qWaitFor([&] { return barShown(); }, 5000)) << "the watch saw no removal";
    EXPECT_EQ(bar()->text(),
              "game.dtz was deleted or moved away by another program. Your changes here are not saved, nor kept for "
              "recovery after a crash; Save will ask, then write the file anew where it was.");
    // With no file left there is nothing to reload, so the Reload button is hidden.
    EXPECT_TRUE(reload()->isHidden());

    channel.answers = {QStringLiteral("Save")};
    child<QPushButton>("saveButton")->click();
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_EQ(textOnDisk(), "12.5");
    EXPECT_FALSE(barShown());
}

TEST_F(FileSafetyWindowTest, AClosedBarStaysClosedUntilTheFileChangesOtherwise)
{
    changeOnDisk("99");
    session().checkDisk();
    // Once dismissed, the bar stays hidden while the same change is found again; the file's
    // removal is a different state and shows it again.
    child<QToolButton>("dismissButton")->click();
    EXPECT_FALSE(barShown());
    session().checkDisk();
    EXPECT_FALSE(barShown());

    std::filesystem::remove(game);
    session().checkDisk();
    EXPECT_TRUE(barShown());
}

TEST_F(FileSafetyWindowTest, ThePreferencesTurnTheBackupOffAndKeepTheChoice)
{
    const PreferencesKept kept;
    EXPECT_TRUE(session().keepsBackup());
    QAction* preferences = child<QAction>("preferencesAction");
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->text(), QString::fromUtf8("Preferences\u2026"));

    // trigger() returns only after the dialog has been answered, so the answer is queued on a
    // zero-delay timer that fires while the dialog is open.
    QTimer::singleShot(0, [this] {
        auto* dialog = editor->findChild<app::PreferencesDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Preferences - Quillmore");
        auto* keepBackup = dialog->findChild<QCheckBox*>(QStringLiteral("keepBackupBox"));
        EXPECT_EQ(keepBackup->text(), "Keep a backup of the original file");
        EXPECT_TRUE(keepBackup->isChecked());
        keepBackup->setChecked(false);
        dialog->accept();
    });
    preferences->trigger();
    EXPECT_FALSE(session().keepsBackup());
    // The choice is stored in the user store as well as taken by the running session.
    EXPECT_FALSE(app::loadPreferences(*app::openUserStore()).keepBackup);

    edit("12.5");
    child<QPushButton>("saveButton")->click();
    EXPECT_EQ(textOnDisk(), "12.5");
    // With the backup switched off, the save writes no .bak file beside the game.
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz.bak"));

    // A window made later takes the stored choice.
    editor.restart();
    EXPECT_FALSE(editor.session().keepsBackup());
}

TEST_F(FileSafetyWindowTest, TheThemeChosenInThePreferencesIsAppliedAndStored)
{
    const PreferencesKept kept;
    // Picks a theme by its shown name in the dialog, answered from a zero-delay timer the same way
    // as in the test above.
    const auto choose = [this](const char* theme) {
        QTimer::singleShot(0, [this, theme] {
            auto* dialog = editor->findChild<app::PreferencesDialog*>();
            ASSERT_NE(dialog, nullptr);
            auto* themes = dialog->findChild<QComboBox*>(QStringLiteral("themeList"));
            ASSERT_NE(themes, nullptr);
            // Three themes are listed; these tests pick Dark and System.
            EXPECT_EQ(themes->count(), 3);
            themes->setCurrentText(QString::fromLatin1(theme));
            dialog->accept();
        });
        child<QAction>("preferencesAction")->trigger();
    };
    choose("Dark");
    // The application palette changes as soon as the dialog is accepted.
    EXPECT_TRUE(app::isDarkPalette(QApplication::palette()));
    QApplication::processEvents(); // widgets take the new palette from a posted event
    EXPECT_TRUE(app::isDarkPalette(editor->palette()));
    EXPECT_EQ(app::loadPreferences(*app::openUserStore()).theme, app::Theme::Dark);
    choose("System");
    EXPECT_EQ(app::loadPreferences(*app::openUserStore()).theme, app::Theme::System);
}

TEST_F(FileSafetyWindowTest, TheBackupIsKeptByDefault)
{
    edit("12.5");
    child<QPushButton>("saveButton")->click();
    // By default the save first keeps the bytes the file held before it, the original image, as
    // game.dtz.bak.
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), original);
}

TEST_F(FileSafetyWindowTest, EditsOfAKilledEditorAreRecoveredIntoTheGrids)
{
    edit("12.5");
    // The recovery data is written now instead of on its timer, so the next editor finds it at
    // once.
    ASSERT_EQ(session().recovery().keepNow(), RecoveryKept::Written);

    // The first editor is left as a killed one leaves things; the next start opens the same file.
    channel.answers = {QStringLiteral("Recover")};
    // The first editor is left open with its edit unsaved; the second uses the same data folder
    // and opens the same file, and so meets the recovery question.
    apptest::Editor next{channel};
    next.session().recovery().setDataFolder(dir / "data");
    next->openFile(qPath(game));
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions[0].startsWith("Recover the unsaved changes to game.dtz from "));
    EXPECT_EQ(shown(next), "12.5");
    EXPECT_TRUE(next->windowTitle().endsWith(" *"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
