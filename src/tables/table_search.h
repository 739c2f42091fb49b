// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a text or a value in the tables of the open game.
#pragma once

#include "tables/table_layout.h"
#include "tables/table_set.h"

#include <string>
#include <vector>

namespace quill::tables {

enum class FindMatch {
    PartOfText, // the text anywhere in a cell's text, letter case aside
    WholeCell,  // the cell's whole text, letter case aside
    Value,      // the number the text stands for, whatever the text form of either
};

struct FindQuery {
    std::string text;
    FindMatch match = FindMatch::PartOfText;
};

struct FoundCell {
    TableKind kind;
    Game game;
    int row;
    int column;
    std::string rowCaption;
    std::string columnCaption;
    std::string text;

    bool operator==(const FoundCell&) const = default;
};

// The cells of `game`'s four tables that the query meets, in table, row and
// column order. Only the cells a user may set are searched, the ones a found
// cell can be made current in. Letter case is set aside as foldCase does.
//
// By value, the query and the cell are read as numbers by the column's own
// parsers: a float column reads the query as a float ("30", "30.0", "3e1"),
// else as an integer ("0x1E"); an integer column as an integer ("30", "0x1E",
// "$1E"), else as a float with no fraction ("30.0"), and meets the cell that
// stores that number (an int cell "-1" meets "$FFFFFFFF"). A char column and a
// cell whose text does not parse never meet a value. An empty query meets nothing.
std::vector<FoundCell> findInTables(const TableSet& tables, Game game, const FindQuery& query);

} // namespace quill::tables
