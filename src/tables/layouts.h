// SPDX-License-Identifier: GPL-3.0-or-later
// The eight record layouts, each defined in the unit of its kind of table, and the lookup of one.
#pragma once

#include "tables/table_layout.h"

namespace quill::tables {

extern const TableLayout kHandlingLcs;
extern const TableLayout kHandlingVcs;
extern const TableLayout kWeaponsLcs;
extern const TableLayout kWeaponsVcs;
extern const TableLayout kParticleLcs;
extern const TableLayout kParticleVcs;
extern const TableLayout kPedstatsLcs;
extern const TableLayout kPedstatsVcs;

// The layout of `kind` in `game`'s records.
const TableLayout& tableLayout(TableKind kind, Game game);

// The end of the last table byte of `mode`'s game; 0 for a mode without tables.
std::uint64_t tablesEnd(dtz::WorkMode mode);

} // namespace quill::tables
