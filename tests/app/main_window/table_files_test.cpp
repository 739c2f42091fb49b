// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Export table…" and "Import table…": a grid out to a CSV or JSON file
// and back, as the command line's table and apply do.
#include "app/main_window/window_test_support.h"

#include "tables/grid_files.h"

#include <QAction>
#include <QUndoStack>

using namespace quill;
using namespace quill::app;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::CellPosition;
using tables::TableKind;

namespace {

// The settings page's tabs, in order.
constexpr TableKind kPages[] = {TableKind::Weapons, TableKind::Handling, TableKind::Particle, TableKind::Pedstats};

std::string textOf(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

// Drives the window's export and import actions by answering the file channel with fixed paths
// instead of showing dialogs. `open` must run first, since every other helper reads the open
// session's document.
class TableFiles : public WindowTest {
protected:
    // Writes a freshly made game.dtz for `mode` into the test folder and opens it. The assertion
    // ends the test at once if the session did not open.
    void open(WorkMode mode)
    {
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        editor->openFile(qPath(dir / "game.dtz"));
        ASSERT_TRUE(session().isOpen());
    }
    void showPage(TableKind kind)
    {
        // A kind's place in kPages is its tab index: Weapons gives 0, Particle gives 2.
        const auto page = std::find(std::begin(kPages), std::end(kPages), kind) - std::begin(kPages);
        child<QTabWidget>("tableTabs")->setCurrentIndex(static_cast<int>(page));
    }
    void exportTo(const std::filesystem::path& path)
    {
        // The channel's saveFile answer is replaced so the action writes straight to `path`. The
        // expectation also checks that the action asks for that path with the ExportTable purpose.
        channel.saveFile = [path](FilePurpose purpose, const QString&) {
            EXPECT_EQ(purpose, FilePurpose::ExportTable);
            return qPath(path);
        };
        child<QAction>("exportTableAction")->trigger();
    }
    void importFrom(const std::filesystem::path& path)
    {
        // This is the same as exportTo, but it answers openFile and expects the ImportTable
        // purpose.
        channel.openFile = [path](FilePurpose purpose) {
            EXPECT_EQ(purpose, FilePurpose::ImportTable);
            return qPath(path);
        };
        child<QAction>("importTableAction")->trigger();
    }
    // Every cell's text of the open game's four tables.
    std::vector<std::string> allCells() const
    {
        // Cells go table by table in kTableKinds order, then row by row. Two snapshots are equal
        // only when every cell matches at the same place.
        std::vector<std::string> cells;
        for (TableKind kind : tables::kTableKinds) {
            const tables::Grid& grid = session().document().grid(kind);
            for (int row = 0; row < grid.rowCount(); ++row)
                for (int column = 0; column < grid.columnCount(); ++column)
                    cells.push_back(grid.text(column, row));
        }
        return cells;
    }
    const tables::Grid& grid(TableKind kind) const { return session().document().grid(kind); }
};

} // namespace

TEST_F(TableFiles, ExportThenImportLeavesTheFileAsItWas)
{
    // Each work mode reopens a newly written game, so the round trips of one mode start from its
    // untouched tables.
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        open(mode);
        const auto cells = allCells();
        for (TableKind kind : tables::kTableKinds) {
            for (const char* extension : {".csv", ".json"}) {
                SCOPED_TRACE(std::string(tables::tableKindText(kind)) + extension + " in " +
                             std::string(dtz::workModeName(mode)));
                // The messages are cleared on each pass, so each export and import pair is judged
                // by its own messages alone.
                messages.clear();
                showPage(kind);
                const auto file = dir / (std::string(tables::tableKindText(kind)) + extension);
                exportTo(file);
                EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
                // Exactly what `quillmore-cli table` prints.
                EXPECT_EQ(textOf(file), tables::gridFileText(grid(kind), *tables::gridFormatOfName(file)));

                // Reading back the file just written must report that no cell changed. It must
                // also add no undo step and leave no unsaved change.
                importFrom(file);
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].contains(QStringLiteral("no cell changed"))) << messages[0].toStdString();
                EXPECT_EQ(session().undoStack().count(), 0);
                EXPECT_FALSE(session().hasUnsavedChanges());
            }
        }
        // After the eight round trips of a mode (four tables, two formats), every cell must still
        // equal the snapshot taken before them.
        EXPECT_EQ(allCells(), cells);
        EXPECT_FALSE(session().document().anyCellChanged());
    }
}

TEST_F(TableFiles, AnImportIsOneUndoStep)
{
    open(WorkMode::LcsPs2);
    showPage(TableKind::Handling);
    // setText takes column, then row. Row 0 and column 0 hold captions, so the edits at (1, 0) and
    // (0, 3) must be ignored by the import. Only (3, 2) and (1, 4) count.
    tables::Grid edited = grid(TableKind::Handling);
    edited.setText(3, 2, "12.5");
    edited.setText(1, 4, "7");
    edited.setText(1, 0, "[caption ignored]");
    edited.setText(0, 3, "row caption ignored");
    writeFile(dir / "handling.csv", bytesOf(tables::gridFileText(edited, tables::GridFormat::Csv)));
    const std::string before = grid(TableKind::Handling).text(3, 2);

    // The textures page is shown while importing, so the import must go to the settings page's
    // current table (Handling). It then switches the pages back to that table, at index 1.
    child<QTabWidget>("pageTabs")->setCurrentIndex(0); // the textures page: the settings page's table is meant
    importFrom(dir / "handling.csv");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(grid(TableKind::Handling).text(3, 2), "12.5");
    EXPECT_EQ(grid(TableKind::Handling).text(1, 4), "7");
    // The two changed cells arrive as one undo step named after the imported file.
    EXPECT_EQ(session().undoStack().count(), 1);
    EXPECT_EQ(session().undoStack().text(0), QStringLiteral("Import table handling.csv"));
    EXPECT_EQ(child<QTabWidget>("pageTabs")->currentIndex(), 1) << "the imported table is shown";

    // Undoing that single step restores the old text and clears the unsaved state.
    session().undoStack().undo();
    EXPECT_EQ(grid(TableKind::Handling).text(3, 2), before);
    EXPECT_FALSE(session().hasUnsavedChanges());
}

TEST_F(TableFiles, AnImportWithABadCellChangesNothing)
{
    open(WorkMode::VcsPs2);
    showPage(TableKind::Pedstats);
    tables::Grid edited = grid(TableKind::Pedstats);
    // One cell is valid and one is bad. The whole import is refused, so even the valid 1.5 must
    // not be applied.
    edited.setText(2, 3, "1.5");
    edited.setText(3, 5, "fast"); // fHeadingChangeRate takes no word
    writeFile(dir / "pedstats.json", bytesOf(tables::gridFileText(edited, tables::GridFormat::Json)));
    const auto cells = allCells();

    importFrom(dir / "pedstats.json");
    EXPECT_EQ(allCells(), cells);
    EXPECT_EQ(session().undoStack().count(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error, wrong data, need to be fixed"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("row 5"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("column 3 ([fHeadingChangeRate])"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"fast\""))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("nothing changed"))) << messages[0].toStdString();
    // The grid's current cell is moved to the bad cell, column 3 and row 5, the same place the
    // message names.
    EXPECT_EQ(WindowTest::grid("GridPedstatsVCS")->currentCell(), (CellPosition{3, 5}));

    // A file of another shape is refused as a whole.
    writeFile(dir / "pedstats.json", bytesOf("[[\"[pedstat]\"]]"));
    // A one-cell array has a different shape from the pedstats table. It is refused before any
    // cell is checked, adding a second message that starts with the file name.
    importFrom(dir / "pedstats.json");
    EXPECT_EQ(allCells(), cells);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("pedstats.json: "))) << messages[1].toStdString();
}
