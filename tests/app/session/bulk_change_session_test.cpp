// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > "Change selected cells…" through the session, against the command
// line's `change` and `apply` of the same cell texts.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"

#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "tables/bulk_change.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::tables::BulkOperation;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::TableKind;
using namespace quill::testsupport;

namespace {

// Every change in this file goes to the LCS weapons grid.
constexpr GridRef kWeapons{TableKind::Weapons, Game::Lcs};

// Rows run from firstRow to lastRow inclusive in one column; `option` and `operand` become the
// command line's arguments for the same change.
struct SessionCase {
    const char* what;
    int column; // of the LCS weapons grid
    int firstRow;
    int lastRow;
    BulkOperation operation;
    const char* option; // the command line's
    const char* operand;
};

class BulkChangeSession : public ::testing::Test {
protected:
    // Three copies of one file: the session edits and saves game.dtz, `change` edits cli.dtz, and
    // `apply` writes applied.dtz. Each case builds on the one before it in all three files, so the
    // bytes stay comparable.
    BulkChangeSession()
    {
        writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPs2));
        std::filesystem::copy_file(dir / "game.dtz", dir / "cli.dtz");
        std::filesystem::copy_file(dir / "game.dtz", dir / "applied.dtz");
        EXPECT_TRUE(session.open(fromPath(dir / "game.dtz")));
    }

    const quill::tables::Grid& grid() const { return session.document().tables().grid(kWeapons.kind, kWeapons.game); }

    // Includes the caption row and column, so any change anywhere in the grid shows.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (int row = 0; row < grid().rowCount(); ++row)
            for (int column = 0; column < grid().columnCount(); ++column)
                all.push_back(grid().text(column, row));
        return all;
    }

    // Example: rows 3 to 9 of column 7 give seven cells. The operand is taken as always parsing.
    std::optional<std::size_t> changeInSession(const SessionCase& c)
    {
        std::vector<CellPosition> cells;
        for (int row = c.firstRow; row <= c.lastRow; ++row)
            cells.push_back({c.column, row});
        return session.changeCellValues(kWeapons, cells,
                                        {c.operation, *quill::tables::parseBulkOperand(c.operand)});
    }

    CliRun changeByCli(const SessionCase& c) const
    {
        // The same cells as the session, written as --rows "3-9" for that example.
        return runCli({"change", (dir / "cli.dtz").string(), "weapons", "--column", std::to_string(c.column), "--rows",
                       std::to_string(c.firstRow) + "-" + std::to_string(c.lastRow), c.option, c.operand,
                       "--no-backup"});
    }

    TempDir dir;
    RecordingChannel channel;
    EditorSession session{channel};
};

} // namespace

// Each case must make one named undo step that undoes and redoes exactly, report the same cell
// count the command line prints, and save the same bytes as `change`. Exporting the table as text
// and running `apply` on it must also give those bytes.
TEST_F(BulkChangeSession, OneUndoStepAndTheBytesOfTheCommandLineAndOfApply)
{
    // The fixture's values reach to their fields' limits: these operations stay inside them.
    const SessionCase cases[] = {
        {"float, per cent", 2, 1, 37, BulkOperation::Percent, "--percent", "-10"},
        {"float, add", 7, 3, 9, BulkOperation::Add, "--add", "-0.5"},
        {"int, multiply, rounded", 3, 1, 37, BulkOperation::Multiply, "--multiply", "0.5"},
        {"hex, set", 11, 2, 2, BulkOperation::Set, "--set", "4096"},
        {"uint, multiply", 17, 1, 20, BulkOperation::Multiply, "--multiply", "0.25"},
        {"float, set", 8, 5, 6, BulkOperation::Set, "--set", "0.12345"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = texts();
        const int steps = session.undoStack().count();
        const auto changed = changeInSession(c);
        ASSERT_TRUE(changed.has_value()) << channel.messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(*changed, 0u);
        EXPECT_EQ(session.undoStack().count(), steps + 1);
        EXPECT_EQ(session.undoStack().undoText(), "Change weapons cells");
        const std::vector<std::string> after = texts();
        session.undoStack().undo();
        EXPECT_EQ(texts(), before);
        session.undoStack().redo();
        EXPECT_EQ(texts(), after);
        ASSERT_TRUE(session.save().fileWritten);

        const CliRun cli = changeByCli(c);
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.out, quill::tables::changedCellsText(*changed).english() + "\n");
        EXPECT_EQ(readFile(dir / "cli.dtz"), readFile(dir / "game.dtz"));

        // What the cells show is what was stored: their texts applied give the same bytes.
        const CliRun table = runCli({"table", (dir / "cli.dtz").string(), "weapons"});
        ASSERT_EQ(table.status, 0) << table.err;
        // The `table` output is written as the file `apply` reads.
        writeFile(dir / "weapons.json", std::vector<std::uint8_t>(table.out.begin(), table.out.end()));
        const CliRun applied = runCli({"apply", (dir / "applied.dtz").string(), "weapons",
                                       (dir / "weapons.json").string(), "--no-backup"});
        ASSERT_EQ(applied.status, 0) << applied.err;
        EXPECT_EQ(readFile(dir / "applied.dtz"), readFile(dir / "game.dtz"));
    }
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}

// Multiplying by 1e38 is expected to be refused. The session changes nothing and records one
// message; the command line exits with 1, prints the same text on stderr and leaves its file
// untouched.
TEST_F(BulkChangeSession, ARefusalChangesNothingAndReadsTheSameInBoth)
{
    const SessionCase tooLarge{"", 2, 1, 37, BulkOperation::Multiply, "--multiply", "1e38"};
    const std::vector<std::string> before = texts();
    EXPECT_FALSE(changeInSession(tooLarge).has_value());
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(session.undoStack().count(), 0);
    ASSERT_EQ(channel.messages.size(), 1);
    EXPECT_TRUE(channel.messages[0].endsWith("Nothing was changed.")) << channel.messages[0].toStdString();

    const std::vector<std::uint8_t> file = readFile(dir / "cli.dtz");
    const CliRun cli = changeByCli(tooLarge);
    EXPECT_EQ(cli.status, 1);
    EXPECT_EQ(cli.err, channel.messages[0].toStdString() + "\n");
    EXPECT_EQ(readFile(dir / "cli.dtz"), file);
}
