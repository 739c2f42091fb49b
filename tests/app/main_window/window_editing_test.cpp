// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editing comfort driven as a user drives it: undo and redo,
// the unsaved-changes question, dropped files, recent files, the texture
// filter and Apply patch.
#include "app/grids/grid_fixture.h"
#include "app/grids/table_grid.h"
#include "app/main_window/main_window.h"
#include "app/support/editor.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_list_rows.h"
#include "app/session/texture_controller.h"
#include "app/texture_page/texture_page.h"

#include "document/patch.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/texture_browser.h"
#include "quillmore_version.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>

#include <functional>

using namespace quill::app;
using namespace quill::testsupport;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::TableKind;

namespace {

// The title the window shows when nothing is unsaved; the tests expect it followed by " *" while
// an edit, paste or import is pending, and back without the star once undo or save reaches the
// saved state again.
const QString kProgramCaption = QStringLiteral("Quillmore v.") + QString::fromLatin1(quill::kVersion);

// Copies the bytes into an owned vector, so a snapshot taken before an import still holds the old
// bytes after the document changes, and two snapshots compare with ==.
std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Drives one main window per test through a recording channel that answers its dialogs and keeps
// its messages and questions, with files written to a temporary folder.
class WindowEditing : public ::testing::Test {
public:
    // Sets what the channel answers to "Save changes to …?"; it must be set before the command
    // that asks.
    void answer(UnsavedAnswer given) { channel.saveChangesAnswer = given; }

    // A missing child records a non-fatal failure that names it and yields nullptr.
    template <typename T> T* child(const char* name) const
    {
        T* found = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QListWidget* textures() const { return child<QListWidget>("textureList"); }
    TexturePage& page() { return editor->texturePage(); }

    // Writes a synthetic game file for the mode into the test folder, replacing any file of that
    // name.
    std::filesystem::path writeGame(WorkMode mode, const char* name = "game.dtz")
    {
        writeFile(dir / name, makeGameDtz(mode));
        return dir / name;
    }
    // Opens through the window as a user would, and fails the test if the open left any message,
    // since later checks on `messages` assume it starts empty.
    std::filesystem::path openGame(WorkMode mode = WorkMode::LcsPs2, const char* name = "game.dtz")
    {
        const auto path = writeGame(mode, name);
        editor->openFile(qPath(path));
        EXPECT_TRUE(editor.session().document().isOpen());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        return path;
    }

    TableGrid* weaponsGrid() const { return child<TableGrid>("GridWeaponsLCS"); }
    // The weapons table as the document holds it, not as the grid widget shows it, so checks read
    // what the session stored.
    const quill::tables::Grid& weapons() const { return editor.session().document().tables().grid(TableKind::Weapons, Game::Lcs); }
    // A cell of the first weapon whose text is a whole number, so that a save takes another one.
    CellPosition numberCell() const
    {
        // Row 0 and column 0 hold the captions (cellPatch reads them there), so the search starts
        // at column 1 of row 1.
        for (int column = 1; column < weapons().columnCount(); ++column) {
            bool number = false;
            QString::fromStdString(weapons().text(column, 1)).toInt(&number);
            if (number)
                return {column, 1};
        }
        ADD_FAILURE() << "no whole number in the first weapon";
        // Falls back to the first data cell so the test goes on after the recorded failure.
        return {1, 1};
    }
    // Each call goes through the clipboard and the grid's own paste action, so it makes one undo
    // step named "Paste".
    void paste(CellPosition cell, const QString& text)
    {
        quill::apptest::clipboard().setText(text);
        weaponsGrid()->showCell(cell);
        weaponsGrid()->pasteAction()->trigger();
    }
    // Pastes another number, one nearer to 0 (or 1 for 0), and returns the new text.
    std::string editNumber(CellPosition cell)
    {
        const int value = QString::fromStdString(weapons().text(cell.column, cell.row)).toInt();
        const QString changed = QString::number(value > 0 ? value - 1 : value + 1);
        paste(cell, changed);
        return changed.toStdString();
    }

    // Exports the selected texture, changes one texel byte and imports it again.
    void importChangedTexture()
    {
        // Both file dialogs answer with the same path, so the import reads back exactly the file
        // the export wrote.
        const auto tm2 = dir / "texture.tm2";
        channel.exportFile = [tm2](const QString&, const QString&) { return qPath(tm2); };
        channel.importFile = [tm2](const ImportQuestion&) { return ImportAnswer{qPath(tm2), false}; };
        child<QToolButton>("exportButton")->click();
        auto file = readFile(tm2);
        ASSERT_GT(file.size(), 64u);
        // XOR with 0x03 always changes the byte, so the import is never a no-op.
        file[64] ^= 0x03;
        writeFile(tm2, file);
        child<QToolButton>("importButton")->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // The list marks rows whose texture holds an import not yet saved; this reads that mark.
    bool rowMarked(int row) const { return textures()->item(row)->data(kUnsavedImportRole).toBool(); }

    // The drag-enter must be accepted before a real drop would arrive; the events after it let
    // work the drop started finish before the test checks.
    void dropFile(const std::filesystem::path& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(qPath(path))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &drop);
        QCoreApplication::processEvents();
    }

    TempDir dir;
    quill::apptest::RecordingChannel channel;
    // `messages` collects what the window reports; `questions` collects the unsaved-changes
    // questions it asks.
    QStringList& messages = channel.messages;
    QStringList& questions = channel.questions;
    // Declared after `channel` so it is built with a channel that already exists, and destroyed
    // before that channel.
    quill::apptest::Editor editor{channel};
};

// Counts the cell writes announced for exactly the edited cell. One write, one undo step and a
// clean stack show that Ctrl+S committed the open edit and then saved it, without writing the cell
// twice.
TEST_F(WindowEditing, CtrlSWhileACellIsTypedWritesItOnceAsOneStep)
{
    const auto path = openGame();
    const CellPosition cell = numberCell();
    editor->show();
    editor->activateWindow();
    // Shortcuts such as Ctrl+S only reach an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    int writes = 0;
    // The window is the context object, so the counter is disconnected when the window goes away.
    QObject::connect(&editor.session(), &EditorSession::cellsChanged, editor.get(),
                     [&](GridRef grid, CellPosition topLeft, CellPosition bottomRight, bool) {
                         if (grid == GridRef{TableKind::Weapons, Game::Lcs} && topLeft == cell && bottomRight == cell)
                             ++writes;
                     });

    weaponsGrid()->showCell(cell);
    weaponsGrid()->setFocus();
    // The first key opens the cell editor with that character, and the editor then has the focus,
    // so the next keys go to it.
    QTest::keyClicks(weaponsGrid(), QStringLiteral("1"));
    ASSERT_TRUE(weaponsGrid()->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("23"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_FALSE(weaponsGrid()->isEditing());
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(editor.session().undoStack().count(), 1);
    EXPECT_TRUE(editor.session().undoStack().isClean());
    EXPECT_EQ(weapons().text(cell.column, cell.row), "123");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    quill::document::Document reread;
    ASSERT_TRUE(reread.open(path).ok());
    // A fresh document read from disk shows the save reached the file, not just the session.
    EXPECT_EQ(reread.tables().grid(TableKind::Weapons, Game::Lcs).text(cell.column, cell.row), "123");
}

TEST_F(WindowEditing, AnEditAndAPasteAreUndoneAndRedoneThroughTheEditMenu)
{
    openGame();
    const CellPosition cell = numberCell();
    const std::string read = weapons().text(cell.column, cell.row);
    EXPECT_EQ(editor->windowTitle(), kProgramCaption);
    EXPECT_FALSE(action("undoAction")->isEnabled());

    // A typed edit, committed as the window does before it asks or saves.
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    weaponsGrid()->showCell(cell);
    weaponsGrid()->setFocus();
    QTest::keyClicks(weaponsGrid(), QStringLiteral("7"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
    // Commits without saving, so the typed text becomes an undo step of its own, ahead of the
    // paste.
    weaponsGrid()->commitOpenEdit();
    EXPECT_EQ(weapons().text(cell.column, cell.row), "777");
    EXPECT_EQ(editor->windowTitle(), kProgramCaption + " *");

    paste(cell, QStringLiteral("-5"));
    EXPECT_EQ(weapons().text(cell.column, cell.row), "-5");
    // The undo action's text names the newest step.
    EXPECT_EQ(action("undoAction")->text(), "Undo Paste");

    action("undoAction")->trigger();
    EXPECT_EQ(weapons().text(cell.column, cell.row), "777");
    action("undoAction")->trigger();
    EXPECT_EQ(weapons().text(cell.column, cell.row), read);
    // Undoing both steps returns the stack to its clean index, so the cell loses its changed mark
    // and the title loses its star.
    EXPECT_FALSE(weapons().isChanged(cell.column, cell.row));
    EXPECT_EQ(editor->windowTitle(), kProgramCaption);
    EXPECT_FALSE(editor.session().hasUnsavedChanges());

    action("redoAction")->trigger();
    action("redoAction")->trigger();
    EXPECT_EQ(weapons().text(cell.column, cell.row), "-5");
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
}

// An undone import gives back the texture's exact bytes, in the image and in a packed dictionary alike.
TEST_F(WindowEditing, AnUndoneImportRestoresTheExactBytes)
{
    // Each case opens a game of its mode and picks a dictionary row; the same test runs on a
    // texture in the image and on one in a packed dictionary.
    const struct {
        WorkMode mode;
        int dictionaryRow;
    } cases[] = {{WorkMode::VcsPs2, 0}, {WorkMode::LcsPsp, 3}, {WorkMode::LcsPs2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dictionaryRow);
        openGame(c.mode);
        child<QComboBox>("dictionaryList")->setCurrentIndex(c.dictionaryRow);
        ASSERT_GT(textures()->count(), 1);
        textures()->setCurrentRow(1);
        const auto image = bytesOf(editor.session().document().image().bytes());
        const auto stream = bytesOf(editor.session().document().textures().inflatedDictionary.bytes());
        const QImage shown = page().preview().picture();

        importChangedTexture();
        EXPECT_FALSE(page().controller().importOutcome().isEmpty());
        const auto imported = bytesOf(editor.session().document().image().bytes());
        const auto importedStream = bytesOf(editor.session().document().textures().inflatedDictionary.bytes());
        // The import changes whichever store holds the texture, the image or the inflated
        // dictionary stream, so either may differ.
        EXPECT_TRUE(imported != image || importedStream != stream);
        const std::string name = editor.session().document().textures().index.entries.at(1).name;
        EXPECT_EQ(action("undoAction")->text().toStdString(), "Undo Import texture " + name);
        // Only the imported row is marked; row 0 stays unmarked.
        EXPECT_TRUE(rowMarked(1));
        EXPECT_FALSE(rowMarked(0));
        EXPECT_EQ(textures()->item(1)->text().toStdString(), name);
        EXPECT_EQ(editor->windowTitle(), kProgramCaption + " *");

        action("undoAction")->trigger();
        EXPECT_EQ(bytesOf(editor.session().document().image().bytes()), image);
        EXPECT_EQ(bytesOf(editor.session().document().textures().inflatedDictionary.bytes()), stream);
        EXPECT_FALSE(editor.session().document().textures().packedEdited);
        EXPECT_EQ(page().preview().picture(), shown);
        EXPECT_TRUE(page().controller().importOutcome().isEmpty()); // it no longer describes the texture shown
        EXPECT_FALSE(rowMarked(1));
        EXPECT_FALSE(editor.session().hasUnsavedChanges());

        action("redoAction")->trigger();
        EXPECT_EQ(bytesOf(editor.session().document().image().bytes()), imported);
        EXPECT_EQ(bytesOf(editor.session().document().textures().inflatedDictionary.bytes()), importedStream);
        EXPECT_TRUE(rowMarked(1));
        // After the redo the document is unsaved again, so the close asks the question; Discard
        // closes it without writing, and the next case opens a fresh file.
        answer(UnsavedAnswer::Discard);
        editor->closeAction()->trigger();
        EXPECT_FALSE(editor.session().document().isOpen());
    }
}

// An import into the dictionary at row 3 (which holds Fonts), followed by a switch to row 0,
// leaves Fonts packed-edited while another dictionary is shown. Undo has to switch back to Fonts,
// reselect row 1 and restore the stream there, with no message.
TEST_F(WindowEditing, UndoingAFontsImportAfterChoosingAnotherDictionaryShowsFontsAgain)
{
    openGame(WorkMode::LcsPsp);
    child<QComboBox>("dictionaryList")->setCurrentIndex(3);
    textures()->setCurrentRow(1);
    const auto stream = bytesOf(editor.session().document().textures().inflatedDictionary.bytes());
    const auto image = bytesOf(editor.session().document().image().bytes());
    importChangedTexture();
    child<QComboBox>("dictionaryList")->setCurrentIndex(0); // holds "fonts" as it is, packing nothing
    EXPECT_EQ(bytesOf(editor.session().document().image().bytes()), image);
    EXPECT_TRUE(editor.session().document().isPackedEdited(quill::textures::Dictionary::Fonts));

    action("undoAction")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(editor.session().document().textures().dictionary, quill::textures::Dictionary::Fonts);
    EXPECT_EQ(child<QComboBox>("dictionaryList")->currentIndex(), 3);
    EXPECT_EQ(textures()->currentRow(), 1);
    EXPECT_EQ(bytesOf(editor.session().document().textures().inflatedDictionary.bytes()), stream);
    EXPECT_FALSE(editor.session().document().isPackedEdited(quill::textures::Dictionary::Fonts));
    EXPECT_FALSE(editor.session().hasUnsavedChanges());
}

// The five commands that set the open document aside, and a dropped file.
struct SetAside {
    const char* name;
    // Runs the command; `other` is a second file for those that open one.
    std::function<void(WindowEditing&, MainWindow&, const std::filesystem::path& other)> run;
};

// Lets the test framework print a parameter by its name.
void PrintTo(const SetAside& command, std::ostream* out)
{
    *out << command.name;
}

class SetAsideCommands : public WindowEditing, public ::testing::WithParamInterface<SetAside> {};

// Without a given answer, the checks below expect the channel's reply to cancel. The command asks
// once, and the window, the open file, the edit and its undo step all stay as they were. After an
// undo back to the read state, the same command asks nothing and goes ahead.
TEST_P(SetAsideCommands, AskOnlyWithUnsavedChangesAndCancelKeepsEverything)
{
    const auto path = openGame();
    const auto other = writeGame(WorkMode::VcsPs2, "other.dtz");
    editor->show();
    const CellPosition cell = numberCell();
    const std::string changed = editNumber(cell);

    GetParam().run(*this, *editor, other);
    ASSERT_EQ(questions, QStringList{"Save changes to game.dtz?"});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor.session().document().filePath(), path);
    EXPECT_EQ(weapons().text(cell.column, cell.row), changed);
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
    EXPECT_EQ(editor.session().undoStack().count(), 1);

    // Undone back to what was read: nothing to ask, the command goes ahead.
    action("undoAction")->trigger();
    // Cleared so that only questions from the second run are checked.
    questions.clear();
    GetParam().run(*this, *editor, other);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Exit and closing the window hide it, the close commands close the document, and Open and
    // Drop replace its path; any one of these shows the command went ahead.
    EXPECT_TRUE(!editor->isVisible() || !editor.session().document().isOpen() || editor.session().document().filePath() != path);
}

const SetAside kSetAsideCommands[] = {
    {"Open", [](WindowEditing& test, MainWindow& window, const std::filesystem::path& other) {
         // Answers the open dialog with the second file.
         test.channel.openFile = [other](FilePurpose) { return qPath(other); };
         window.findChild<QAction*>(QStringLiteral("openAction"))->trigger();
     }},
    {"FileClose", [](WindowEditing&, MainWindow& window, const std::filesystem::path&) {
         window.closeAction()->trigger();
     }},
    {"CloseButton", [](WindowEditing&, MainWindow& window, const std::filesystem::path&) {
         window.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
     }},
    {"Exit", [](WindowEditing&, MainWindow& window, const std::filesystem::path&) {
         window.findChild<QAction*>(QStringLiteral("exitAction"))->trigger();
     }},
    {"CloseEvent", [](WindowEditing&, MainWindow& window, const std::filesystem::path&) { window.close(); }},
    {"Drop", [](WindowEditing& test, MainWindow&, const std::filesystem::path& other) { test.dropFile(other); }},
};

// Names each instance after its command, for example
// Commands/SetAsideCommands.AskOnlyWithUnsavedChangesAndCancelKeepsEverything/Drop.
INSTANTIATE_TEST_SUITE_P(Commands, SetAsideCommands, ::testing::ValuesIn(kSetAsideCommands),
                         [](const auto& test) { return std::string(test.param.name); });

// Discard closes without writing: the file's bytes are as read, the undo history is emptied and
// exactly one question was asked.
TEST_F(WindowEditing, DiscardGoesAheadWithoutSaving)
{
    const auto path = openGame();
    const auto before = readFile(path);
    editNumber(numberCell());
    answer(UnsavedAnswer::Discard);
    editor->closeAction()->trigger();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(editor.session().document().isOpen());
    EXPECT_EQ(editor->windowTitle(), kProgramCaption);
    EXPECT_EQ(editor.session().undoStack().count(), 0);
    EXPECT_EQ(readFile(path), before);
}

// Save writes before the close goes ahead. The reopen asks nothing, since no document is open, so
// the count stays 1, and the reopened file shows the changed text.
TEST_F(WindowEditing, SaveFromTheQuestionWritesTheFileFirst)
{
    const auto path = openGame();
    const CellPosition cell = numberCell();
    const std::string changed = editNumber(cell);
    answer(UnsavedAnswer::Save);
    editor->closeAction()->trigger();
    EXPECT_FALSE(editor.session().document().isOpen());

    editor->openFile(qPath(path));
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(weapons().text(cell.column, cell.row), changed);
}

TEST_F(WindowEditing, AFailedSaveFromTheQuestionKeepsTheWindowOpen)
{
    openGame();
    // The paste puts text that is no number into a number cell; the checks below expect the save
    // answered from the question to fail.
    paste(numberCell(), QStringLiteral("not a number"));
    answer(UnsavedAnswer::Save);
    editor->show();
    editor->close();
    EXPECT_FALSE(messages.isEmpty()); // the save said why
    // A failed save cancels the close, so the window stays open with its changes.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
}

// A save clears the cell's changed mark. Undo then moves away from the saved state, so the cell is
// marked again even though its text is back to what was first read.
TEST_F(WindowEditing, ASavedCellIsNoLongerDrawnChangedUntilItIsUndone)
{
    openGame();
    const CellPosition cell = numberCell();
    const std::string read = weapons().text(cell.column, cell.row);
    editNumber(cell);
    ASSERT_TRUE(weapons().isChanged(cell.column, cell.row));
    action("saveAction")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(weapons().isChanged(cell.column, cell.row));

    action("undoAction")->trigger();
    EXPECT_EQ(weapons().text(cell.column, cell.row), read);
    EXPECT_TRUE(weapons().isChanged(cell.column, cell.row));
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
}

// The texture row's unsaved-import mark follows the stack's clean state in the same way: cleared
// by the save, set again by the undo.
TEST_F(WindowEditing, ASaveMarksTheStateCleanAndUndoAfterItIsUnsavedAgain)
{
    openGame(WorkMode::VcsPs2);
    textures()->setCurrentRow(1);
    importChangedTexture();
    EXPECT_TRUE(rowMarked(1));
    action("saveAction")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(editor.session().hasUnsavedChanges());
    EXPECT_FALSE(rowMarked(1));
    EXPECT_EQ(editor->windowTitle(), kProgramCaption);

    action("undoAction")->trigger(); // differs from the saved file now
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
    EXPECT_TRUE(rowMarked(1));
}

TEST_F(WindowEditing, ADroppedFileIsOpened)
{
    openGame();
    dropFile(writeGame(WorkMode::VcsPsp, "dropped.dtz"));
    EXPECT_EQ(editor.session().document().filePath().filename(), "dropped.dtz");
    EXPECT_EQ(editor.session().document().workMode(), WorkMode::VcsPsp);

    // Folders and several files are not taken.
    QMimeData data;
    // Two URLs, one of them a folder, are refused at drag-enter, so no drop would follow.
    data.setUrls({QUrl::fromLocalFile(qPath(dir.path())), QUrl::fromLocalFile(qPath(dir / "game.dtz"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// openGame on second.dtz replaces first.dtz without a question, since first.dtz was unchanged.
// After the restart, the menu is filled on aboutToShow, newest first, so index 1 is first.dtz.
TEST_F(WindowEditing, RecentFilesSurviveARestartAndOpenTheirFile)
{
    const auto first = openGame(WorkMode::LcsPs2, "first.dtz");
    const auto second = openGame(WorkMode::VcsPs2, "second.dtz");
    editor.restart();

    auto* menu = child<QMenu>("recentFilesMenu");
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral("second.dtz")));
    EXPECT_TRUE(entries[1]->text().endsWith(QStringLiteral("first.dtz")));
    entries[1]->trigger();
    EXPECT_EQ(editor.session().document().filePath().filename(), "first.dtz");
}

TEST_F(WindowEditing, TheFilterShowsMatchingRowsAndTheyStillActOnTheirTexture)
{
    openGame(WorkMode::VcsPs2);
    const auto& entries = editor.session().document().textures().index.entries;
    ASSERT_GT(entries.size(), 2u);
    auto* filter = child<QLineEdit>("textureFilter");
    const QString wanted = QString::fromStdString(entries[2].name);

    // Matching is a case-insensitive substring test, so the lower-cased name still matches its
    // row.
    filter->setText(wanted.toLower());
    for (int row = 0; row < textures()->count(); ++row)
        EXPECT_EQ(textures()->isRowHidden(row), !textures()->item(row)->text().contains(wanted, Qt::CaseInsensitive));
    // The current row moves to the matching row, here row 2, which the export below must act on.
    ASSERT_EQ(textures()->currentRow(), 2);
    QString proposed;
    // Records the file name the export proposes and answers with an empty path, so only the
    // proposal is checked.
    channel.exportFile = [&](const QString&, const QString& name) {
        proposed = name;
        return QString();
    };
    child<QToolButton>("exportButton")->click();
    EXPECT_EQ(proposed, wanted + ".tm2");

    // With no row matching, nothing is current, so no command can act on a hidden texture.
    filter->setText(QStringLiteral("no texture is called this"));
    EXPECT_EQ(textures()->currentRow(), -1);
    filter->clear();
    for (int row = 0; row < textures()->count(); ++row)
        EXPECT_FALSE(textures()->isRowHidden(row));

    // Another dictionary keeps the filter.
    filter->setText(wanted);
    // Another dictionary refills the list with the filter still applied to its rows.
    child<QComboBox>("dictionaryList")->setCurrentIndex(1);
    for (int row = 0; row < textures()->count(); ++row)
        EXPECT_EQ(textures()->isRowHidden(row), !textures()->item(row)->text().contains(wanted, Qt::CaseInsensitive));
}

// Writes a patch to mod.json, replacing it each time, and builds one-cell patches for the LCS
// weapons table.
class ApplyPatch : public WindowEditing {
protected:
    std::filesystem::path writePatch(quill::document::Patch patch)
    {
        const auto path = dir / "mod.json";
        quill::document::writePatchFile(path, patch);
        return path;
    }
    // The patch carries the document's work mode, the row and column captions from row 0 and
    // column 0, and the text it expects to find. A mismatch in mode or old text gets the whole
    // patch refused, as RefusedPatchChangesNothing shows.
    quill::document::Patch cellPatch(CellPosition cell, const std::string& oldText, const std::string& newText)
    {
        quill::document::Patch patch;
        patch.mode = editor.session().document().workMode();
        patch.cells.push_back({.kind = TableKind::Weapons,
                               .game = Game::Lcs,
                               .row = cell.row,
                               .column = cell.column,
                               .rowCaption = weapons().text(0, cell.row),
                               .columnCaption = weapons().text(cell.column, 0),
                               .oldText = oldText,
                               .newText = newText});
        return patch;
    }
};

TEST_F(ApplyPatch, AppliedPatchChangesTheTablesAndMarksTheDocumentChanged)
{
    openGame();
    EXPECT_TRUE(action("applyPatchAction")->isEnabled());
    const CellPosition cell = numberCell();
    // Editing the cell below leaves one undo step behind, so the check of an empty stack later
    // shows the patch cleared the history.
    editNumber({cell.column, cell.row + 1}); // a step the patch leaves behind
    const std::string read = weapons().text(cell.column, cell.row);
    const auto patch = writePatch(cellPatch(cell, read, "12"));
    channel.openFile = [&](FilePurpose) { return qPath(patch); };
    action("applyPatchAction")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("1 cell"))) << messages[0].toStdString();
    EXPECT_EQ(weapons().text(cell.column, cell.row), "12");
    // The grid's model leaves out the caption row and column, so table cell (column c, row r) is
    // model index (r - 1, c - 1).
    EXPECT_EQ(weaponsGrid()->model()->index(cell.row - 1, cell.column - 1).data().toString(), "12");
    EXPECT_TRUE(editor.session().hasUnsavedChanges());
    EXPECT_EQ(editor->windowTitle(), kProgramCaption + " *");
    // The applied patch is not an undo step, and the history before it is gone, while the document
    // still counts as unsaved.
    EXPECT_EQ(editor.session().undoStack().count(), 0);
}

TEST_F(ApplyPatch, RefusedPatchChangesNothing)
{
    openGame();
    const CellPosition cell = numberCell();
    const std::string read = weapons().text(cell.column, cell.row);
    auto otherMode = cellPatch(cell, read, "12");
    otherMode.mode = WorkMode::LcsPsp;
    // "stale" expects the cell's text with a 9 appended, which it does not hold; "other mode"
    // names a work mode other than the open document's.
    const std::pair<const char*, quill::document::Patch> refused[] = {
        {"stale", cellPatch(cell, read + "9", "12")},
        {"other mode", otherMode},
    };
    for (const auto& [name, patch] : refused) {
        SCOPED_TRACE(name);
        // Each case starts from no messages, so messages[0] is that case's refusal.
        messages.clear();
        const auto path = writePatch(patch);
        channel.openFile = [&](FilePurpose) { return qPath(path); };
        action("applyPatchAction")->trigger();
        ASSERT_GE(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The patch was not applied; nothing changed:\n")));
        EXPECT_EQ(weapons().text(cell.column, cell.row), read);
        EXPECT_FALSE(editor.session().hasUnsavedChanges());
    }
    // A file that is no patch says why.
    messages.clear();
    // A single "{" byte is not a complete patch file.
    writeFile(dir / "bad.json", std::vector<std::uint8_t>{'{'});
    channel.openFile = [&](FilePurpose) { return qPath(dir / "bad.json"); };
    action("applyPatchAction")->trigger();
    ASSERT_EQ(messages.size(), 1);
    // The message has at least two lines: the heading and the reader's reason.
    EXPECT_GT(messages[0].count(QLatin1Char('\n')), 0); // the heading and the reader's reason
    EXPECT_FALSE(editor.session().hasUnsavedChanges());
}

} // namespace
