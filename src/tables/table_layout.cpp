// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_layout.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace quill::tables {

std::string_view tableKindText(TableKind kind)
{
    switch (kind) {
    case TableKind::Handling: return "handling";
    case TableKind::Weapons: return "weapons";
    case TableKind::Particle: return "particle";
    case TableKind::Pedstats: return "pedstats";
    }
    // This is reached only by a value outside the enumerators, as is the empty result in
    // fieldTypeName.
    return {};
}

std::optional<TableKind> tableKindFromText(std::string_view text)
{
    // The match is exact and case-sensitive, so "Handling" gives nothing.
    for (const TableKind kind : kTableKinds)
        if (tableKindText(kind) == text)
            return kind;
    return std::nullopt;
}

std::string_view gameText(Game game)
{
    // Every value that is not Lcs reads as "VCS".
    return game == Game::Lcs ? "LCS" : "VCS";
}

Game gameOf(dtz::WorkMode mode)
{
    if (dtz::isLcs(mode))
        return Game::Lcs;
    if (dtz::isVcs(mode))
        return Game::Vcs;
    // WorkMode::None, and any mode that is neither LCS nor VCS, throws.
    throw std::invalid_argument("no game without a work mode");
}

std::string_view fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Float32: return "float32";
    case FieldType::Int32: return "int32";
    case FieldType::Uint32: return "uint32";
    case FieldType::Uint16: return "uint16";
    case FieldType::Uint8: return "uint8";
    case FieldType::Char: return "char";
    }
    return {};
}

std::size_t fieldSize(FieldType type)
{
    switch (type) {
    case FieldType::Uint8:
    case FieldType::Char: return 1;
    case FieldType::Uint16: return 2;
    // Float32, Int32 and Uint32 fall through to 4 bytes.
    default: return 4;
    }
}

std::span<const Piece> TableLayout::pieces(dtz::WorkMode mode) const
{
    // None is tested first because gameOf would throw on it.
    if (mode == dtz::WorkMode::None || gameOf(mode) != game)
        return {};
    return dtz::isPs2(mode) ? ps2Pieces : pspPieces;
}

std::uint32_t TableLayout::recordsInPiece(std::span<const Piece> list, std::size_t piece) const
{
    // The last piece runs to recordCount. For example, with 42 records and pieces at 0 and 6, the
    // counts are 6 and 36.
    const std::uint32_t end = piece + 1 < list.size() ? list[piece + 1].firstRecord : recordCount;
    return end - list[piece].firstRecord;
}

std::string captionKey(const Column& column)
{
    char key[16];
    // Offset 120 gives "_f78". The largest 16-bit offset needs only "_fFFFF" plus its terminator,
    // which fits in 16 bytes.
    std::snprintf(key, sizeof key, "_f%X", static_cast<unsigned>(column.offset));
    return key;
}

} // namespace quill::tables
