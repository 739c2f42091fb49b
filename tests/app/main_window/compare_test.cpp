// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Compare with…": the cells and textures that differ in another file
// marked, its texts taken, and the comparison's end.
#include "app/grids/table_grid_model.h"
#include "app/look/colours.h"
#include "app/main_window/window_test_support.h"
#include "app/session/comparison_state.h"
#include "app/texture_page/texture_list_rows.h"
#include "app/texture_page/texture_page.h"

#include "document/patch.h"
#include "textures/texture_browser.h"
#include "textures/tm2.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QUndoStack>

#include <set>
#include <tuple>

using namespace quill;
using namespace quill::app;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::CellPosition;
using tables::Game;
using tables::TableKind;

namespace {

// A failed open ends only this helper, because an ASSERT inside a void function returns from that
// function; the calling test goes on with a document that did not load. The load result's English
// message is printed with the failure.
void open(document::Document& document, const std::filesystem::path& path)
{
    const document::LoadResult loaded = document.open(path);
    ASSERT_TRUE(loaded.ok()) << loaded.message.english();
}

// Gives a cell the text another row shows in the same column, as a user might type it.
void copyCell(document::Document& document, TableKind kind, int column, int fromRow, int toRow)
{
    tables::Grid& grid = document.grid(kind);
    // The two cells must differ beforehand; if they were equal, the copy would change nothing,
    // diff would list one cell fewer and the counts checked by the tests would be off.
    ASSERT_NE(grid.text(column, fromRow), grid.text(column, toRow));
    grid.setText(column, toRow, grid.text(column, fromRow));
}

// A cell of every table changed; with `rename`, a particle record's name too.
void editCells(document::Document& document, bool rename)
{
    // These five copies touch all four table kinds, with two cells in Weapons. With `rename`, diff
    // lists six cells, and without it five. Taking them back gives one undo step per table, so
    // four steps.
    copyCell(document, TableKind::Handling, 2, 2, 1);
    copyCell(document, TableKind::Weapons, 4, 1, 3);
    copyCell(document, TableKind::Weapons, 7, 5, 6);
    copyCell(document, TableKind::Particle, 3, 2, 4);
    copyCell(document, TableKind::Pedstats, 3, 3, 2);
    if (rename)
        document.grid(TableKind::Particle).setText(0, 1, "spark_mod");
}

// A picture edit as a user makes it: export the full-size level as TM2, change a texel, import it.
void editTexture(document::Document& document, std::uint32_t index)
{
    // `at` throws if `index` is past the dictionary's entries.
    const textures::TextureEntry entry = document.textures().index.entries.at(index);
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry, textures::kFullSizeLevel, entry.swizzled);
    // XOR with 0x05 changes the first byte after the TM2 header whatever it held, so the imported
    // picture always differs from the original in one texel.
    tm2[textures::kTm2HeaderSize] ^= 0x05;
    textures::importTm2(document.textureStream().bytes(), tm2, document.workMode(), entry, textures::kFullSizeLevel, entry.swizzled);
}

// Each test writes game.dtz and other.dtz into the fixture's folder, opens game.dtz in the window
// and compares it with other.dtz. The window asks for the file name through `channel.openFile`.
class Compare : public WindowTest {
protected:
    // game.dtz of `mode`, and other.dtz: the same with the edits made and saved.
    void makeFiles(WorkMode mode, bool rename, bool texture)
    {
        // other.dtz is copied from game.dtz before the edits, so diff finds only what editCells
        // and editTexture changed. `copy_file` with default options fails if other.dtz already
        // exists.
        writeFile(game, makeGameDtz(mode));
        std::filesystem::copy_file(game, other);
        document::Document edited;
        open(edited, other);
        editCells(edited, rename);
        if (texture)
            editTexture(edited, 1);
        // The document saves back to other.dtz, the path it was opened from.
        ASSERT_TRUE(edited.save().fileWritten);
    }
    void openGameAndCompare()
    {
        editor->openFile(qPath(game));
        ASSERT_TRUE(session().isOpen());
        // The window asks the channel for the file to compare with. This answer checks that the
        // request is for comparing and returns other.dtz.
        channel.openFile = [this](FilePurpose purpose) {
            EXPECT_EQ(purpose, FilePurpose::CompareGame);
            return qPath(other);
        };
        child<QAction>("compareWithAction")->trigger();
        // Exactly one message is expected, the one that reports the comparison. `takeFirst`
        // removes it, so later checks on `messages` see only what came after.
        ASSERT_TRUE(editor->comparison().isComparing()) << messages.join('\n').toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.takeFirst().startsWith(QStringLiteral("Comparing with other.dtz:")));
    }
    // What diff lists with game.dtz as the original, as (table, row, column).
    std::set<std::tuple<TableKind, int, int>> listedByDiff() const
    {
        // Both documents are read fresh from disk, so the expected set does not depend on anything
        // the window's session holds.
        document::Document original;
        document::Document edited;
        open(original, game);
        open(edited, other);
        std::set<std::tuple<TableKind, int, int>> cells;
        for (const document::CellChange& cell : document::diff(original, edited).cells)
            cells.emplace(cell.kind, cell.row, cell.column);
        return cells;
    }
    TableGrid* gridOf(TableKind kind) const
    {
        // The grid's object name is built from the table kind and the game of the open file's work
        // mode, so the same lookup works in every mode.
        return grid(gridName({kind, tables::gameOf(session().document().workMode())}).toLatin1().constData());
    }
    // The cells each grid marks, row captions included.
    std::set<std::tuple<TableKind, int, int>> marked() const
    {
        std::set<std::tuple<TableKind, int, int>> cells;
        for (TableKind kind : tables::kTableKinds) {
            const QAbstractItemModel& model = *gridOf(kind)->model();
            for (int row = 0; row < model.rowCount(); ++row) {
                // A row caption counts as marked when its background is the compared-cell colour.
                // It is recorded as column 0, the column that holds a particle record's name, so
                // the renamed particle row at grid (column 0, row 1) appears as (Particle, 1, 0).
                if (model.headerData(row, Qt::Vertical, Qt::BackgroundRole) == QVariant(comparedCellBackground()))
                    cells.emplace(kind, row + 1, 0);
                for (int column = 0; column < model.columnCount(); ++column)
                    if (model.index(row, column).data(kDiffersInOtherFileRole).toBool())
                        cells.emplace(kind, row + 1, column + 1);
            }
        }
        return cells;
    }
    // Selects the whole grid and takes the other file's texts into it.
    void takeAll(TableKind kind)
    {
        // The take action must exist and appear in the grid's context menu before it is triggered.
        // With everything selected, one trigger takes every differing cell of that table.
        TableGrid* view = gridOf(kind);
        view->selectAll();
        ASSERT_NE(view->takeFromOtherAction(), nullptr);
        EXPECT_TRUE(view->contextMenu()->actions().contains(view->takeFromOtherAction()));
        view->takeFromOtherAction()->trigger();
    }

    // The paths are relative to `dir`, which the WindowTest base class initialises before these
    // members.
    std::filesystem::path game = dir / "game.dtz";
    std::filesystem::path other = dir / "other.dtz";
};

} // namespace

TEST_F(Compare, MarksExactlyTheCellsDiffLists)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        SCOPED_TRACE(std::string(dtz::workModeName(mode)));
        // Both files are removed before each mode's round, because makeFiles' `copy_file` would
        // fail on an other.dtz left by the previous round.
        std::filesystem::remove(game);
        std::filesystem::remove(other);
        makeFiles(mode, true, false);
        openGameAndCompare();
        const auto listed = listedByDiff();
        // Six cells: the five copied cells plus the renamed particle name.
        EXPECT_EQ(listed.size(), 6u);
        EXPECT_EQ(marked(), listed);
        // A differing cell shows the other file's text in its tooltip.
        const QString tip = gridOf(TableKind::Weapons)->model()->index(2, 3).data(Qt::ToolTipRole).toString();
        document::Document edited;
        open(edited, other);
        EXPECT_TRUE(tip.contains(QStringLiteral("Other file")));
        EXPECT_TRUE(tip.contains(QString::fromStdString(edited.grid(TableKind::Weapons).text(4, 3))));
        EXPECT_EQ(gridOf(TableKind::Weapons)->model()->index(2, 3).data(Qt::BackgroundRole),
                  QVariant(comparedCellBackground()));
    }
}

TEST_F(Compare, TakingFromTheOtherFileThenSavingGivesWhatItsPatchGives)
{
    makeFiles(WorkMode::VcsPs2, false, false);
    // patched.dtz is an untouched copy of game.dtz. Later, diff's patch is applied to it, and its
    // bytes must match what the window saved.
    std::filesystem::copy_file(game, dir / "patched.dtz");
    openGameAndCompare();
    QUndoStack& stack = session().undoStack();
    for (TableKind kind : tables::kTableKinds)
        takeAll(kind);
    // Four entries, one per table kind, each labelled "Take from other file".
    EXPECT_EQ(stack.count(), 4);
    EXPECT_EQ(stack.text(0), QStringLiteral("Take from other file"));
    EXPECT_TRUE(marked().empty()) << "what was taken no longer differs";

    // The last step taken is the Pedstats table, which has one edited cell. Undoing it brings back
    // exactly that one mark.
    stack.undo();
    EXPECT_EQ(marked().size(), 1u) << "undone, the pedstats cell differs again";
    stack.redo();
    // Saving does not end the comparison, and it reports nothing.
    EXPECT_TRUE(session().save().fileWritten);
    EXPECT_TRUE(editor->comparison().isComparing());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    document::Document patched;
    document::Document edited;
    open(patched, dir / "patched.dtz");
    open(edited, other);
    // Applying the patch and saving must give a file byte-equal to game.dtz as saved by the
    // window. This shows that taking every cell is the same as applying diff's patch.
    ASSERT_TRUE(document::applyPatch(patched, document::diff(patched, edited), false).applied);
    ASSERT_TRUE(patched.save().fileWritten);
    EXPECT_EQ(readFile(game), readFile(dir / "patched.dtz"));
}

TEST_F(Compare, TexturesThatDifferAreMarkedInTheList)
{
    makeFiles(WorkMode::LcsPs2, false, true);
    openGameAndCompare();
    auto* list = child<QListWidget>("textureList");
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->data(kTextureDiffersRole).toBool(), row == 1) << row;
    // The list shows the chosen dictionary's textures. Going back to index 0 must bring the mark
    // on row 1 back.
    child<QComboBox>("dictionaryList")->setCurrentIndex(1); // generic: nothing differs
    for (int row = 0; row < list->count(); ++row)
        EXPECT_FALSE(list->item(row)->data(kTextureDiffersRole).toBool()) << row;
    child<QComboBox>("dictionaryList")->setCurrentIndex(0);
    EXPECT_TRUE(list->item(1)->data(kTextureDiffersRole).toBool());

    // Stopping clears every mark and disables taking from the other file.
    child<QAction>("stopComparingAction")->trigger();
    EXPECT_FALSE(list->item(1)->data(kTextureDiffersRole).toBool());
    EXPECT_TRUE(marked().empty());
    EXPECT_FALSE(gridOf(TableKind::Weapons)->takeFromOtherAction()->isEnabled());
}

TEST_F(Compare, AFileOfAnotherWorkModeOrNoGameIsRefused)
{
    writeFile(game, makeGameDtz(WorkMode::LcsPs2));
    writeFile(other, makeGameDtz(WorkMode::VcsPs2));
    editor->openFile(qPath(game));
    channel.openFile = [this](FilePurpose) { return qPath(other); };
    // The channel's openFile was left set by the earlier assignment, so this trigger compares with
    // other.dtz, which is in another work mode.
    child<QAction>("compareWithAction")->trigger();
    EXPECT_FALSE(editor->comparison().isComparing());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot compare with other.dtz:"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("different work modes"))) << messages[0].toStdString();

    // other.dtz now holds bytes that are no game file. The second refusal adds a second message,
    // and the stop action stays disabled because no comparison started.
    writeFile(other, bytesOf("no game"));
    child<QAction>("compareWithAction")->trigger();
    EXPECT_FALSE(editor->comparison().isComparing());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Cannot compare with other.dtz:"))) << messages[1].toStdString();
    EXPECT_FALSE(child<QAction>("stopComparingAction")->isEnabled());
}

TEST_F(Compare, OpeningOrClosingAFileEndsTheComparison)
{
    makeFiles(WorkMode::LcsPsp, false, false);
    openGameAndCompare();
    EXPECT_TRUE(child<QAction>("stopComparingAction")->isEnabled());
    // Closing ends the comparison. With no file open, both compare actions are disabled.
    editor->closeFile();
    EXPECT_FALSE(editor->comparison().isComparing());
    EXPECT_FALSE(child<QAction>("stopComparingAction")->isEnabled());
    EXPECT_FALSE(child<QAction>("compareWithAction")->isEnabled());

    openGameAndCompare();
    // Opening another file while comparing also ends the comparison and clears the marks.
    editor->openFile(qPath(other));
    EXPECT_FALSE(editor->comparison().isComparing());
    EXPECT_TRUE(marked().empty());
}
