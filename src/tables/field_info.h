// SPDX-License-Identifier: GPL-3.0-or-later
// What a grid column and a cell stand for in the file, taken from the record
// layouts: the field's name, type, text form and place, and a cell's bytes.
#pragma once

#include "tables/grid.h"
#include "tables/table_layout.h"

#include "dtz/work_mode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::tables {

// One grid column. Column 0 holds the row captions: in the particle and
// pedstats tables they are the records' own names, a field like any other
// (named, typed and placed, but with no caption key, as Settings.ini never
// names it); elsewhere they come from Settings.ini and are no part of the
// record, so field, key, type and place stay empty.
struct FieldInfo {
    int column = 0;
    std::string caption; // row 0's text: "[fRange]"
    std::string field;   // the layout's name: "fRange"; "Name" or "name" for a record's name
    std::string key;     // the caption key: "_f4"; empty in column 0
    std::string type;    // "float32", "int32", "uint32", "uint16", "uint8", "char"; "char[24]" for a name
    std::string form;    // the text form: "float", "int as float", ...; "row caption" in column 0
    std::optional<std::uint32_t> recordOffset; // the field's offset in its record
    std::uint32_t size = 0;                    // the field's bytes
};

// One record cell.
struct CellInfo {
    FieldInfo field;
    int row = 0;
    std::uint32_t record = 0; // numbered from 0: row 1 shows record 0
    // Where the field lies in the inflated image of the open work mode, and
    // its bytes there now (as last opened or saved); nothing for a row caption
    // from Settings.ini.
    std::optional<std::uint64_t> imageOffset;
    std::vector<std::uint8_t> storedBytes;
    std::string text;
    // For a changed cell, the text as it was read.
    std::optional<std::string> readText;
    // What every save stores here whatever the cell shows: "5" for btView,
    // "STAT_PROSTITUTE" for the name of the row that shows "STAT_WOM". Told
    // because the cell itself shows something else, or may be edited in vain.
    std::optional<std::string> writtenAs;
    // False for a record shown but never written back.
    bool saved = true;
};

// The column of `grid`, the grid of `layout`; nothing outside the grid.
std::optional<FieldInfo> fieldInfo(const TableLayout& layout, const Grid& grid, int column);
// Every column of the grid, in order.
std::vector<FieldInfo> fieldInfos(const TableLayout& layout, const Grid& grid);

// A cell of a record row (1 to the last); nothing for row 0, which holds the
// column captions (fieldInfo tells what they stand for), and outside the grid.
// `image` and `mode` are those of the open file.
std::optional<CellInfo> cellInfo(const TableLayout& layout, const Grid& grid, std::span<const std::uint8_t> image,
                                 dtz::WorkMode mode, CellPosition cell);

// An offset as the layouts write it: "0x" and upper-case hex digits, "0x40A998".
std::string hexOffsetText(std::uint64_t offset);
// Bytes as upper-case hex pairs with a space between: "00 00 F0 41".
std::string hexBytesText(std::span<const std::uint8_t> bytes);

} // namespace quill::tables
