// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/layouts.h"

#include <algorithm>
#include <stdexcept>

namespace quill::tables {

// The layout is chosen by kind, then by game; any game other than Lcs gets the VCS layout.
const TableLayout& tableLayout(TableKind kind, Game game)
{
    const bool lcs = game == Game::Lcs;
    switch (kind) {
    case TableKind::Handling: return lcs ? kHandlingLcs : kHandlingVcs;
    case TableKind::Weapons: return lcs ? kWeaponsLcs : kWeaponsVcs;
    case TableKind::Particle: return lcs ? kParticleLcs : kParticleVcs;
    case TableKind::Pedstats: return lcs ? kPedstatsLcs : kPedstatsVcs;
    }
    // Reached only for a value outside the four kinds handled above.
    throw std::invalid_argument("unknown table kind");
}

std::uint64_t tablesEnd(dtz::WorkMode mode)
{
    // Returns before gameOf is asked about a mode that has no game.
    if (mode == dtz::WorkMode::None)
        return 0;
    std::uint64_t end = 0;
    for (const TableKind kind : kTableKinds) {
        const TableLayout& layout = tableLayout(kind, gameOf(mode));
        const auto list = layout.pieces(mode);
        // Widening to 64 bits before multiplying keeps offset plus records times record size from
        // overflowing. A piece at 328080 holding 81 records of 240 bytes ends at 347520, and the
        // largest such end over all kinds is returned.
        for (std::size_t piece = 0; piece < list.size(); ++piece)
            end = std::max<std::uint64_t>(end, std::uint64_t{list[piece].offset} +
                                                   std::uint64_t{layout.recordsInPiece(list, piece)} * layout.recordSize);
    }
    return end;
}

} // namespace quill::tables
