// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"
#include "settings/settings_file.h"
#include "tables/table_layout.h"

#include "dtz/byte_stream.h"
#include "dtz/work_mode.h"
#include "text/user_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

// What a writer shows when a cell of its grid does not parse.
text::UserText wrongDataText();

// What the readers work on.
struct ReaderContext {
    std::span<const std::uint8_t> image;
    dtz::WorkMode mode;
    const settings::SettingsFile& settings;
};

// A writer that stopped: the cell to show the user and whether that cell is the
// one that did not parse (a writer entered after an earlier failure parses
// nothing and names cell (1, 1)). Each one stands for one wrongDataText().
struct WriterFailure {
    TableKind kind;
    Game game;
    CellPosition cell;
    bool cellIsBad;
};

// The save's validity flag and the failures behind a false one.
struct WriteCheck {
    bool allWritten = true;
    std::vector<WriterFailure> failures;
};

// What the writers work on.
struct WriterContext {
    dtz::ByteStream& image;
    dtz::WorkMode mode;
    WriteCheck& check;
};

// The generic reader: fills `grid`'s record rows from the table's place in the
// image, for a mode of the table's game (other modes leave the grid alone).
// Throws std::out_of_range when the image ends inside the table.
void readTable(const TableLayout& layout, const ReaderContext& context, Grid& grid);

// The generic writer: parses rows 1 to recordsWritten into records and, when
// every cell parsed, copies them to the table's place. A bad cell, or allWritten
// already false on entry, records a WriterFailure naming the cell to show.
void writeTable(const TableLayout& layout, WriterContext& context, const Grid& grid);

// Whether the writer stores `cell` of `grid` without a fault when the cell
// shows `text`: a record's name takes any text, as does a field the writer
// stores as a fixed value and a row it never writes back; a cell given the
// text it was read with keeps the value it was read with; any other text must
// parse by the column's form. The cell must be one that maySetCell allows.
bool writerTakes(const TableLayout& layout, const Grid& grid, CellPosition cell, std::string_view text);

// The row caption a table that stores record names shows for record `record`
// once `text` was saved as its name: cut to the stored length, the rest of the
// field zero, and a fixed name row as fixed.
std::string savedRecordName(const TableLayout& layout, std::uint32_t record, std::string_view text);

} // namespace quill::tables
