// SPDX-License-Identifier: GPL-3.0-or-later
// The eight record layouts, each defined in the unit of its kind of table.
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

} // namespace quill::tables
