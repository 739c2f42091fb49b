// SPDX-License-Identifier: GPL-3.0-or-later
// The largest table of each game in the editor window, offscreen: every cell
// changed at once (Edit > "Change selected cells…", -10 %) and that change
// undone, each one undo step through the session with the grid redrawn; and
// the view sorted by each of its columns, through a caption click and by the
// core's order alone. Goals: the change and its undo under 50 ms each, a sort
// under 10 ms.
#include "shown_editor.h"
#include "timing.h"

#include "app/grids/table_grid.h"
#include "app/main_window/main_window.h"
#include "app/session/editor_session.h"
#include "support/synth.h"
#include "tables/layouts.h"
#include "tables/view_order.h"

#include <QApplication>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace quill;

namespace {

constexpr int kRuns = 11;

// The grid of the most cells among a game's four tables.
tables::TableKind largestKind(const document::Document& document)
{
    tables::TableKind largest = tables::TableKind::Handling;
    long most = 0;
    for (const tables::TableKind kind : tables::kTableKinds) {
        const tables::Grid& grid = document.grid(kind);
        const long cells = static_cast<long>(grid.rowCount() - 1) * (grid.columnCount() - 1);
        if (cells > most) {
            most = cells;
            largest = kind;
        }
    }
    return largest;
}

void measure(const bench::ShownEditor& editor, dtz::WorkMode mode)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillmore_bench_bulk.dtz";
    testsupport::writeFile(path, testsupport::makeGameDtz(mode));
    editor.window().openFile(QString::fromStdString(path.string()));
    app::EditorSession& session = editor.session();
    const tables::TableKind kind = largestKind(session.document());
    const app::GridRef ref{kind, tables::gameOf(mode)};
    const tables::Grid& grid = session.document().grid(kind);
    std::vector<tables::CellPosition> cells;
    for (int row = 1; row < grid.rowCount(); ++row)
        for (int column = 1; column < grid.columnCount(); ++column)
            cells.push_back({column, row});

    std::printf("%s %s: %zu cells\n", std::string(dtz::workModeText(mode)).c_str(),
                std::string(tables::tableKindText(kind)).c_str(), cells.size());
    std::vector<double> changes, undos;
    std::size_t changed = 0;
    for (int run = 0; run < kRuns; ++run) {
        changes.push_back(bench::medianMilliseconds(1, [&] {
            changed = session.changeCellValues(ref, cells, {tables::BulkOperation::Percent, -10}).value_or(0);
        }));
        undos.push_back(bench::medianMilliseconds(1, [&] { session.undoStack().undo(); }));
    }

    std::printf("  change every cell: %.2f ms (%zu changed), its undo: %.2f ms (medians; goal < 50 each)\n",
                bench::median(changes), changed, bench::median(undos));

    auto* view = editor.window().findChild<app::TableGrid*>(app::gridName(ref));
    const tables::TableLayout& layout = tables::tableLayout(kind, ref.game);
    double slowestCaptionSort = 0;
    double slowestCore = 0;
    for (int column = 1; column < grid.columnCount(); ++column) {
        // Three clicks come back to the file's order; each is timed.
        slowestCaptionSort = std::max(slowestCaptionSort, bench::medianMilliseconds(kRuns, [&] { view->sortByCaption(column); }));
        slowestCore = std::max(slowestCore, bench::medianMilliseconds(kRuns, [&] {
            tables::sortedRows(layout, grid, column, tables::SortDirection::Descending);
        }));
    }
    std::filesystem::remove(path);

    std::printf("  sort by a column, slowest column: caption click %.2f ms, core order %.3f ms (goal < 10)\n",
                slowestCaptionSort, slowestCore);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bench::ShownEditor editor;
    for (const dtz::WorkMode mode : {dtz::WorkMode::LcsPs2, dtz::WorkMode::VcsPs2})
        measure(editor, mode);
    return 0;
}
