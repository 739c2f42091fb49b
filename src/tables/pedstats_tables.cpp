// SPDX-License-Identifier: GPL-3.0-or-later
// Pedestrian stats tables: 42 records of 52 bytes, lcs_pedstats_item and
// vcs_pedstats_item, in pieces in the PS2 images. Rows are named by the record's
// name up to its first zero byte; the writer stores the first 21 characters.
// One row shows "STAT_WOM" and always stores "STAT_PROSTITUTE", and btView is
// always stored as 5. The spare bytes (LCS padding at 50, VCS btZero at 21) have
// no column and are written as zero.
#include "tables/layouts.h"

namespace quill::tables {
namespace {

using enum FieldType;

constexpr Column kPedstatsLcsColumns[] = {
    {"iNumber", 0, Int32, Form::Int},
    {"fFleeDistance", 28, Float32, Form::Float},
    {"fHeadingChangeRate", 32, Float32, Form::Float},
    {"btFear", 36, Uint8, Form::Byte},
    {"btTemper", 37, Uint8, Form::Byte},
    {"btLawfullness", 38, Uint8, Form::Byte},
    {"btView", 39, Uint8, Form::Byte, 5},
    {"fAttackStrength", 40, Float32, Form::Float},
    {"fDefendWeakness", 44, Float32, Form::Float},
    {"btStatFlags", 48, Uint16, Form::Word},
};

constexpr Column kPedstatsVcsColumns[] = {
    {"iNumber", 0, Int32, Form::Int},
    {"fFleeDistance", 4, Float32, Form::Float},
    {"fHeadingChangeRate", 8, Float32, Form::Float},
    {"btFear", 22, Uint8, Form::Byte},
    {"btTemper", 23, Uint8, Form::Byte},
    {"btLawfullness", 24, Uint8, Form::Byte},
    {"btView", 25, Uint8, Form::Byte, 5},
    {"fAttackStrength", 12, Float32, Form::Float},
    {"fDefendWeakness", 16, Float32, Form::Float},
    {"btStatFlags", 20, Uint8, Form::Byte},
};

constexpr Piece kPedstatsLcsPsp[] = {{0, 3743136}};
constexpr Piece kPedstatsLcsPs2[] = {{0, 4843552}, {15, 4844488}, {33, 4856336}};
constexpr Piece kPedstatsVcsPsp[] = {{0, 3874576}};
constexpr Piece kPedstatsVcsPs2[] = {{0, 5013632}, {6, 5014568}};

} // namespace

constexpr TableLayout kPedstatsLcs{
    .kind = TableKind::Pedstats,
    .game = Game::Lcs,
    .gridName = "GridPedstatsLCS",
    .recordSize = 52,
    .recordCount = 42,
    .recordsWritten = 42,
    .columns = kPedstatsLcsColumns,
    .pspPieces = kPedstatsLcsPsp,
    .ps2Pieces = kPedstatsLcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::RecordName},
    .cornerCaption = "[pedstat]",
    .name = NameField{.field = "name", .offset = 4, .length = 24, .storedLength = 21, .endsAtZero = true},
    .fixedName = FixedNameRow{.record = 4, .caption = "STAT_WOM", .storedName = "STAT_PROSTITUTE"},
};

constexpr TableLayout kPedstatsVcs{
    .kind = TableKind::Pedstats,
    .game = Game::Vcs,
    .gridName = "GridPedstatsVCS",
    .recordSize = 52,
    .recordCount = 42,
    .recordsWritten = 42,
    .columns = kPedstatsVcsColumns,
    .pspPieces = kPedstatsVcsPsp,
    .ps2Pieces = kPedstatsVcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::RecordName},
    .cornerCaption = "[pedstat]",
    .name = NameField{.field = "name", .offset = 26, .length = 26, .storedLength = 21, .endsAtZero = true},
    .fixedName = FixedNameRow{.record = 16, .caption = "STAT_WOM", .storedName = "STAT_PROSTITUTE"},
};

} // namespace quill::tables
