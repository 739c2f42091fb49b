// SPDX-License-Identifier: GPL-3.0-or-later
// The open file set against another file of its work mode: what differs, and
// taking the other file's texts.
#pragma once

#include "document/document.h"
#include "document/patch.h"
#include "tables/editable_cells.h"
#include "tables/table_layout.h"
#include "textures/dictionary.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace quill::document {

// What the other file holds where it differs from the open one: exactly what
// diff lists with the open file as the original. Each CellChange's oldText is
// the open file's text, its newText the other file's. It keeps only texts, so
// the other file need not stay open; it does not follow later edits.
class Comparison {
public:
    Comparison() = default; // nothing compared
    explicit Comparison(Patch differences);

    const std::vector<CellChange>& cells() const { return differences_.cells; }
    // The texture levels that differ, without their TM2 files.
    const std::vector<LevelChange>& levels() const { return differences_.levels; }

    // The difference at a cell of `kind`'s grid; nullptr where the files agree.
    const CellChange* cell(tables::TableKind kind, tables::CellPosition cell) const;
    // Whether any page of the texture at `index` of `dictionary`'s list differs.
    bool textureDiffers(textures::Dictionary dictionary, std::uint32_t index) const;

    // The edits that give the chosen cells of `kind`'s grid the other file's
    // text: those that differ and that a user may set, each with the text the
    // open document's cell shows now (one undo step's worth).
    std::vector<tables::CellEdit> takeFromOther(const Document& open, tables::TableKind kind,
                                                std::span<const tables::CellPosition> chosen) const;

private:
    Patch differences_;
    std::map<std::tuple<tables::TableKind, int, int>, std::size_t> cellIndex_;
    std::set<std::pair<textures::Dictionary, std::uint32_t>> textures_;
};

// Compares the open document with `other`, a file of the same work mode opened
// read-only for it, by the code of diff. Throws PatchError with diff's
// messages when a file is not open, they are of different work modes, or a
// dictionary lists other textures in the two or opens in only one.
Comparison compareWith(Document& open, Document& other);

} // namespace quill::document
