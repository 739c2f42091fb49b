// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting and filtering a grid changes the view, never the file: edits made in
// a sorted or filtered view land on the records the command line's `change`
// gives the same record numbers.
#include "app/grids/column_chart.h"
#include "app/grids/grid_filter_bar.h"
#include "app/grids/grid_view_order.h"
#include "app/grids/table_grid.h"
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_application.h"

#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "tables/grid_json.h"

#include <QComboBox>
#include <QLineEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::tables::BulkOperation;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::TableKind;
using namespace quill::testsupport;

namespace {

// The LCS weapons grid, the same table that the command line's "weapons" argument names.
constexpr GridRef kWeapons{TableKind::Weapons, Game::Lcs};
constexpr int kDamage = 6; // the damage, an int column
constexpr int kRange = 2;  // the range, a float column

// The editor and the command line start from identical copies of one built game file: game.dtz for
// the session and cli.dtz for the command line. rows holds the table as the command line's table
// command prints it, parsed from JSON.
class GridViewOrderTest : public ::testing::Test {
protected:
    GridViewOrderTest()
    {
        writeFile(dir / "game.dtz", makeGameDtz(quill::dtz::WorkMode::LcsPs2));
        std::filesystem::copy_file(dir / "game.dtz", dir / "cli.dtz");
        // A failing status streams the command line's error output.
        const CliRun table = runCli({"table", (dir / "game.dtz").string(), "weapons"});
        EXPECT_EQ(table.status, 0) << table.err;
        rows = quill::tables::parseJsonRows(table.out);
        EXPECT_TRUE(session.open(fromPath(dir / "game.dtz")));
    }

    // Selects the cells of grid column `column` in the view rows `first` to `last`.
    void selectViewRows(int column, int first, int last)
    {
        // The view's model is the sorted and filtered one, so first and last are view rows. The
        // model leaves out the caption column 0, hence column - 1. ClearAndSelect replaces any
        // earlier selection.
        const QAbstractItemModel& shown = *view.model();
        view.selectionModel()->select(QItemSelection(shown.index(first, column - 1), shown.index(last, column - 1)),
                                      QItemSelectionModel::ClearAndSelect);
    }

    // The same records changed by the command line: `apply` of the table
    // with `value` in `column` of the record rows given.
    void changeByCli(const std::vector<int>& recordRows, int column, const std::string& value)
    {
        // rows keeps the caption row and caption column, so record row numbers and grid column
        // numbers index it directly. The edited rows are written as JSON and applied to cli.dtz.
        quill::tables::TextRows edited = rows;
        for (const int row : recordRows)
            edited[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
        const std::string json = quill::tables::jsonRows(edited);
        writeFile(dir / "edits.json", std::vector<std::uint8_t>(json.begin(), json.end()));
        const CliRun run = runCli({"apply", (dir / "cli.dtz").string(), "weapons", (dir / "edits.json").string(),
                                   "--no-backup"});
        ASSERT_EQ(run.status, 0) << run.err;
    }

    TempDir dir;
    quill::tables::TextRows rows; // the table as the file holds it, captions included
    RecordingChannel channel;
    EditorSession session{channel};
    TableGrid view{session, kWeapons};
};

} // namespace

TEST_F(GridViewOrderTest, CaptionClicksSortByNumberThenReverseThenRestoreTheFilesOrder)
{
    // Reads the damage column from top to bottom as the view shows it.
    const auto shownColumn = [&] {
        std::vector<std::string> shown;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            shown.push_back(view.model()->index(row, kDamage - 1).data().toString().toStdString());
        return shown;
    };
    std::vector<std::string> fileOrder;
    for (std::size_t row = 1; row < rows.size(); ++row)
        fileOrder.push_back(rows[row][kDamage]);
    // Compares as numbers, so 9 sorts before 10, where text order would put it after.
    const auto byNumber = [](const std::string& a, const std::string& b) { return std::stoll(a) < std::stoll(b); };

    view.sortByCaption(kDamage);
    std::vector<std::string> ascending = fileOrder;
    // stable_sort keeps records with equal damage in file order, and the view is expected to do
    // the same.
    std::stable_sort(ascending.begin(), ascending.end(), byNumber);
    EXPECT_EQ(shownColumn(), ascending);
    view.sortByCaption(kDamage);
    std::vector<std::string> descending = fileOrder;
    std::stable_sort(descending.begin(), descending.end(), [&](auto& a, auto& b) { return byNumber(b, a); });
    EXPECT_EQ(shownColumn(), descending);
    // A third click on the same caption drops the sort and shows the file's order again.
    view.sortByCaption(kDamage);
    EXPECT_EQ(shownColumn(), fileOrder);
}

TEST_F(GridViewOrderTest, EditsInASortedViewLandOnTheRecordsShown)
{
    view.sortByCaption(kDamage);
    view.sortByCaption(kDamage); // largest first
    // The three records with the largest damage, equal ones in file order.
    std::vector<int> records(rows.size() - 1);
    // Record numbers 1 to n are sorted by damage, largest first with ties in file order, so the
    // first three are the records shown in view rows 0 to 2.
    std::iota(records.begin(), records.end(), 1);
    std::stable_sort(records.begin(), records.end(), [&](int a, int b) {
        return std::stoll(rows[static_cast<std::size_t>(a)][kDamage]) >
               std::stoll(rows[static_cast<std::size_t>(b)][kDamage]);
    });
    records.resize(3);

    selectViewRows(kRange, 0, 2);
    // Sets the range to 5 in the three shown rows. The save, compared with the same change made by
    // the command line, must give byte-identical files, which shows the edit reached those
    // records.
    view.changeSelectedCells({BulkOperation::Set, 5});
    ASSERT_EQ(session.undoStack().count(), 1);
    ASSERT_TRUE(session.save().fileWritten);
    changeByCli(records, kRange, "5");
    EXPECT_EQ(readFile(dir / "game.dtz"), readFile(dir / "cli.dtz"));
}

TEST_F(GridViewOrderTest, EditsInAFilteredViewLandOnTheMatchingRecords)
{
    // The box index chosen equals the grid column number of damage.
    view.filterBar()->columnBox()->setCurrentIndex(kDamage);
    view.filterBar()->textEdit()->setText(QStringLiteral("42"));
    // The filter keeps records whose damage text contains 42 anywhere, such as 142 or 420, and
    // this list is built the same way.
    std::vector<int> records;
    for (std::size_t row = 1; row < rows.size(); ++row)
        if (rows[row][kDamage].find("42") != std::string::npos)
            records.push_back(static_cast<int>(row));
    ASSERT_FALSE(records.empty());
    // The view shows exactly as many rows as there are matching records.
    ASSERT_EQ(view.model()->rowCount(), static_cast<int>(records.size()));

    selectViewRows(kRange, 0, view.model()->rowCount() - 1);
    view.changeSelectedCells({BulkOperation::Set, 7});
    ASSERT_TRUE(session.save().fileWritten);
    changeByCli(records, kRange, "7");
    EXPECT_EQ(readFile(dir / "game.dtz"), readFile(dir / "cli.dtz"));

    view.filterBar()->textEdit()->clear();
    // Clearing the text brings back every record row.
    EXPECT_EQ(view.model()->rowCount(), static_cast<int>(rows.size()) - 1);
}

TEST_F(GridViewOrderTest, AChartedColumnFollowsEditsAndUndo)
{
    ColumnChart* bars = view.chartColumn(kRange);
    // One value per record, counted from the cells whose text reads as a number.
    const int values = bars->shownValues();
    EXPECT_EQ(values, static_cast<int>(rows.size()) - 1);
    // A text that is not a number drops out of the chart, and undo brings it back.
    session.changeCells(kWeapons, {{{kRange, 1}, {}, "no number"}}, QStringLiteral("Paste"));
    EXPECT_EQ(bars->shownValues(), values - 1);
    session.undoStack().undo();
    EXPECT_EQ(bars->shownValues(), values);

    // With one damage cell selected, the range column is still charted as bars, titled by its
    // caption.
    selectViewRows(kDamage, 0, 0); // one cell of another column: still bars
    EXPECT_EQ(view.chartColumn(kRange)->windowTitle().toStdString(), rows[0][kRange]);
    // Two selected damage cells make the chart plot damage against range, with both captions in
    // the title.
    selectViewRows(kDamage, 0, 1);
    ColumnChart* points = view.chartColumn(kRange);
    EXPECT_EQ(points->windowTitle().toStdString(), rows[0][kDamage] + " against " + rows[0][kRange]);
}
