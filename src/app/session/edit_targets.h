// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"
#include "tables/table_layout.h"
#include "textures/dictionary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quill::app {

// One of the eight grids: a kind of table in one game's layout.
struct GridRef {
    tables::TableKind kind = tables::TableKind::Handling;
    tables::Game game = tables::Game::Lcs;
    bool operator==(const GridRef&) const = default;
};

// One cell's text before and after a change, byte for byte.
struct CellChange {
    tables::CellPosition cell;
    std::string before;
    std::string after;
};

// What an import changes in the stream of its dictionary: the texture's
// bytes, from its first texel to the end of its palette, before and after.
struct TextureBytesChange {
    textures::Dictionary dictionary = textures::Dictionary::Hud;
    // The texture's row in its dictionary's list.
    int row = 0;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

// Which texts or bytes of a change an undo step puts back.
enum class ChangeSide { Before, After };

// What undo steps change the document through: the editing session, which
// tells the views what changed.
class DocumentEditor {
public:
    // Puts one side of `changes` into the cells of `grid`; cells the grid no
    // longer has (it was read again since) are left alone.
    virtual void putCellTexts(GridRef grid, const std::vector<CellChange>& changes, ChangeSide side) = 0;
    // Puts one side of an import's bytes into its dictionary's stream.
    virtual void putTextureBytes(const TextureBytesChange& change, ChangeSide side) = 0;

protected:
    ~DocumentEditor() = default;
};

} // namespace quill::app
