// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/compare.h"

#include "tables/layouts.h"

namespace quill::document {

// Builds two lookups: each cell's (kind, row, column) to its place in differences_.cells, and the
// set of (dictionary, index) of textures that differ. For a repeated cell key, emplace keeps the
// first change.
Comparison::Comparison(Patch differences) : differences_(std::move(differences))
{
    for (std::size_t i = 0; i < differences_.cells.size(); ++i) {
        const CellChange& change = differences_.cells[i];
        cellIndex_.emplace(std::tuple(change.kind, change.row, change.column), i);
    }
    for (const LevelChange& level : differences_.levels)
        textures_.emplace(level.dictionary, level.index);
}

const CellChange* Comparison::cell(tables::TableKind kind, tables::CellPosition cell) const
{
    const auto found = cellIndex_.find(std::tuple(kind, cell.row, cell.column));
    return found == cellIndex_.end() ? nullptr : &differences_.cells[found->second];
}

bool Comparison::textureDiffers(textures::Dictionary dictionary, std::uint32_t index) const
{
    return textures_.contains({dictionary, index});
}

std::vector<tables::CellEdit> Comparison::takeFromOther(const Document& open, tables::TableKind kind,
                                                        std::span<const tables::CellPosition> chosen) const
{
    std::vector<tables::CellEdit> edits;
    // A closed document, or one of another work mode than the comparison, gets no edits.
    if (!open.isOpen() || open.workMode() != differences_.mode)
        return edits;
    const tables::Grid& grid = open.grid(kind);
    const tables::TableLayout& layout = tables::tableLayout(kind, tables::gameOf(open.workMode()));
    for (const tables::CellPosition position : chosen) {
        const CellChange* change = cell(kind, position);
        // Skips cells where the files agree and cells the layout does not let a user set.
        if (!change || !tables::maySetCell(layout, grid, position))
            continue;
        const std::string& shown = grid.text(position.column, position.row);
        // A cell that already shows the other file's text gives no edit, so taking the same cells
        // twice yields nothing the second time.
        if (shown != change->newText)
            edits.push_back({position, shown, change->newText});
    }
    return edits;
}

Comparison compareWith(Document& open, Document& other)
{
    // The open document is passed first, as the original, so each oldText is its text.
    return Comparison(differences(open, other, LevelDetail::Place));
}

} // namespace quill::document
