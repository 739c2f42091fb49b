// SPDX-License-Identifier: GPL-3.0-or-later
// Weapon tables: one 112-byte record per weapon, lcs_weapon_item and
// vcs_weapon_item. Rows are named in Settings.ini.
#include "tables/layouts.h"

namespace quill::tables {
namespace {

using enum FieldType;

// 28 four-byte fields at offsets 0 to 108, which fill the 112-byte record exactly. Layout column i
// is grid column i + 1. The Form decides how a cell is shown, parsed, sorted and matched by value:
// the Hex columns take and show "$"-prefixed hex, and dwAnim_id, dwweapon_slot and dwFlags show
// plain unsigned numbers.
constexpr Column kWeaponsLcsColumns[] = {
    {"iFireType", 0, Int32, Form::Int},
    {"fRange", 4, Float32, Form::Float},
    {"iFiringRate", 8, Int32, Form::Int},
    {"iReload", 12, Int32, Form::Int},
    {"iAmountOfAmmunition", 16, Int32, Form::Int},
    {"iDamage", 20, Int32, Form::Int},
    {"fSpeed", 24, Float32, Form::Float},
    {"fRadius", 28, Float32, Form::Float},
    {"fLifeSpan", 32, Float32, Form::Float},
    {"fSpread", 36, Float32, Form::Float},
    {"dwPadding1", 40, Uint32, Form::Hex},
    {"dwPadding2", 44, Uint32, Form::Hex},
    {"vFireOffset_x", 48, Float32, Form::Float},
    {"vFireOffset_y", 52, Float32, Form::Float},
    {"vFireOffset_z", 56, Float32, Form::Float},
    {"dwZero", 60, Uint32, Form::Hex},
    {"dwAnim_id", 64, Uint32, Form::Uint},
    {"vTimeStrc_1_a", 68, Float32, Form::Float},
    {"vTimeStrc_1_b", 72, Float32, Form::Float},
    {"vTimeStrc_1_c", 76, Float32, Form::Float},
    {"vTimeStrc_2_a", 80, Float32, Form::Float},
    {"vTimeStrc_2_b", 84, Float32, Form::Float},
    {"vTimeStrc_2_c", 88, Float32, Form::Float},
    {"_f5C", 92, Float32, Form::Float},
    {"dwModelID", 96, Uint32, Form::Hex},
    {"dwModelID2", 100, Uint32, Form::Hex},
    {"dwweapon_slot", 104, Uint32, Form::Uint},
    {"dwFlags", 108, Uint32, Form::Uint},
};

// The leading dwType moves the fields shared with LCS up by four bytes as far as fSpread at 40.
// This array also has 28 fields ending at offset 108, and it adds _f48 and _f6C. Here
// dwweapon_slot has the Hex form, so its cells read and show "$"-prefixed hex, unlike the uint
// form it has for LCS.
constexpr Column kWeaponsVcsColumns[] = {
    {"dwType", 0, Uint32, Form::Uint},
    {"iFireType", 4, Int32, Form::Int},
    {"fRange", 8, Float32, Form::Float},
    {"iFiringRate", 12, Int32, Form::Int},
    {"iReload", 16, Int32, Form::Int},
    {"iAmountOfAmmunition", 20, Int32, Form::Int},
    {"iDamage", 24, Int32, Form::Int},
    {"fSpeed", 28, Float32, Form::Float},
    {"fRadius", 32, Float32, Form::Float},
    {"fLifeSpan", 36, Float32, Form::Float},
    {"fSpread", 40, Float32, Form::Float},
    {"dwPadding", 44, Uint32, Form::Hex},
    {"vFireOffset_x", 48, Float32, Form::Float},
    {"vFireOffset_y", 52, Float32, Form::Float},
    {"vFireOffset_z", 56, Float32, Form::Float},
    {"dwZero", 60, Uint32, Form::Hex},
    {"dwAnim_id", 64, Uint32, Form::Uint},
    {"_f48", 68, Uint32, Form::Hex},
    {"vTimeStrc_1_a", 72, Float32, Form::Float},
    {"vTimeStrc_1_b", 76, Float32, Form::Float},
    {"vTimeStrc_1_c", 80, Float32, Form::Float},
    {"vTimeStrc_2_a", 84, Float32, Form::Float},
    {"vTimeStrc_2_b", 88, Float32, Form::Float},
    {"vTimeStrc_2_c", 92, Float32, Form::Float},
    {"dwModelID", 96, Uint32, Form::Hex},
    {"dwweapon_slot", 100, Uint32, Form::Hex},
    {"dwFlags", 104, Uint32, Form::Uint},
    {"_f6C", 108, Uint32, Form::Hex},
};

// One piece each for PSP and PS2, for each game; the layouts below take them as pspPieces and
// ps2Pieces.
constexpr Piece kWeaponsLcsPsp[] = {{0, 3148416}};
constexpr Piece kWeaponsLcsPs2[] = {{0, 4237696}};
constexpr Piece kWeaponsVcsPsp[] = {{0, 3050336}};
constexpr Piece kWeaponsVcsPs2[] = {{0, 4027696}};

} // namespace

// 37 records of 112 bytes, matching the column offsets above, and all 37 are written back. Row
// captions are looked up by record in the weapons_lcs_id section, and captionSection names the
// section for this grid's column captions.
constexpr TableLayout kWeaponsLcs{
    .kind = TableKind::Weapons,
    .game = Game::Lcs,
    .gridName = "GridWeaponsLCS",
    .recordSize = 112,
    .recordCount = 37,
    .recordsWritten = 37,
    .columns = kWeaponsLcsColumns,
    .pspPieces = kWeaponsLcsPsp,
    .ps2Pieces = kWeaponsLcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::SettingsByRecord,
                   .section = "weapons_lcs_id",
                   .defaultNumbered = true},
    .cornerCaption = "[weapon]",
    .captionSection = "weapons_lcs_definitions",
};

// The grid shows 41 records; the 41st is never written back.
constexpr TableLayout kWeaponsVcs{
    .kind = TableKind::Weapons,
    .game = Game::Vcs,
    .gridName = "GridWeaponsVCS",
    .recordSize = 112,
    .recordCount = 41,
    .recordsWritten = 40,
    .columns = kWeaponsVcsColumns,
    .pspPieces = kWeaponsVcsPsp,
    .ps2Pieces = kWeaponsVcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::SettingsByRecord,
                   .section = "weapons_vcs_id",
                   .defaultNumbered = true},
    .cornerCaption = "[weapon]",
    .captionSection = "weapons_vcs_definitions",
};

} // namespace quill::tables
