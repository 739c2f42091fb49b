// SPDX-License-Identifier: GPL-3.0-or-later
// Particle tables: one record per particle kind, lcs_particle_item and
// vcs_particle_item. Each row is named by the record's 20-byte Name (offset 4),
// shown with all its bytes, zeros included, so it comes back byte for byte.
#include "tables/layouts.h"

namespace quill::tables {
namespace {

using enum FieldType;

// LCS particle fields, one grid column each in this order, so dwID is grid column 1. Bytes 4 to 23
// are the record name and have no column. The offsets cover every byte of the 148-byte record,
// from 0 to 147, with no gap: 144 + 4 = 148. The unnamed fields take their caption key from
// captionKey, so offset 120 (hex 78) becomes "_f78" and 140 becomes "_f8C".
constexpr Column kParticleLcsColumns[] = {
    {"dwID", 0, Uint32, Form::Uint},
    {"fCreateRange", 24, Float32, Form::Float},
    {"fDefInitRadius", 28, Float32, Form::Float},
    {"fExpRate", 32, Float32, Form::Float},
    {"wInitAngle", 36, Uint16, Form::Word},
    {"wChangeTimeA", 38, Uint16, Form::Word},
    {"wAngleChangeAmount", 40, Uint16, Form::Word},
    {"wInitZRadius", 42, Uint16, Form::Word},
    {"fChangeTimeZ", 44, Float32, Form::Float},
    {"fZRadiusChangeAmount", 48, Float32, Form::Float},
    {"wFadeTime", 52, Uint16, Form::Word},
    {"wInitInten", 54, Uint16, Form::Word},
    {"wFadeAmount", 56, Uint16, Form::Word},
    {"wInitIntenA", 58, Uint16, Form::Word},
    {"wFadeTimeA", 60, Uint16, Form::Word},
    {"wFadeAmountA", 62, Uint16, Form::Word},
    {"bStartAnimFr", 64, Uint8, Form::Byte},
    {"bFinalAnimFr", 65, Uint8, Form::Byte},
    {"wAnimSpeed", 66, Uint16, Form::Word},
    {"iRotSpeed", 68, Int32, Form::Int},
    {"fGravitAccel", 72, Float32, Form::Float},
    {"iDragFrictDeccel", 76, Int32, Form::Int},
    {"iDefLifeSpan", 80, Int32, Form::Int},
    {"fPosRandomError", 84, Float32, Form::Float},
    {"fVelRandomError", 88, Float32, Form::Float},
    {"fExpRateError", 92, Float32, Form::Float},
    {"iRotRateError", 96, Int32, Form::Int},
    {"iLSErrorShape", 100, Int32, Form::Int},
    {"fTrailLengthMult", 104, Float32, Form::Float},
    {"dwFlags", 108, Int32, Form::Int},
    {"bColourR", 112, Uint8, Form::Byte},
    {"bColourG", 113, Uint8, Form::Byte},
    {"wColourB", 114, Uint16, Form::Word},
    {"bInitColourVar", 116, Uint8, Form::Byte},
    {"bFadeColourR", 117, Uint8, Form::Byte},
    {"bFadeColourG", 118, Uint8, Form::Byte},
    {"bFadeColourB", 119, Uint8, Form::Byte},
    {"_f78", 120, Uint32, Form::Uint},
    {"iColourFadeTime", 124, Int32, Form::Int},
    {"fStretchTexX", 128, Float32, Form::Float},
    {"fStretchTexY", 132, Float32, Form::Float},
    {"fWindFactor", 136, Float32, Form::Float},
    {"_f8C", 140, Float32, Form::Float},
    {"_f90", 144, Float32, Form::Float},
};

// VCS particle fields for the 132-byte record. As in LCS, bytes 4 to 23 hold the name, and the
// columns run without a gap from 24 to 131 (128 + 4 = 132). Several fields sit at other offsets
// than in LCS, for example wFadeTime at 36 instead of 52, so the two column lists cannot be
// shared.
constexpr Column kParticleVcsColumns[] = {
    {"dwID", 0, Uint32, Form::Uint},
    {"fCreateRange", 24, Float32, Form::Float},
    {"fDefInitRadius", 28, Float32, Form::Float},
    {"fExpRate", 32, Float32, Form::Float},
    {"wFadeTime", 36, Uint16, Form::Word},
    {"wInitInten", 38, Uint16, Form::Word},
    {"wFadeAmount", 40, Uint16, Form::Word},
    {"wInitIntenA", 42, Uint16, Form::Word},
    {"wFadeTimeA", 44, Uint16, Form::Word},
    {"wFadeAmountA", 46, Uint16, Form::Word},
    {"bInitColourVar", 48, Uint8, Form::Byte},
    {"bFadeColourR", 49, Uint8, Form::Byte},
    {"bFadeColourG", 50, Uint8, Form::Byte},
    {"bFadeColourB", 51, Uint8, Form::Byte},
    {"iRotSpeed", 52, Int32, Form::Int},
    {"fGravitAccel", 56, Float32, Form::Float},
    {"iDragFrictDeccel", 60, Int32, Form::Int},
    {"iDefLifeSpan", 64, Int32, Form::Int},
    {"fPosRandomError", 68, Float32, Form::Float},
    {"fVelRandomError", 72, Float32, Form::Float},
    {"fExpRateError", 76, Float32, Form::Float},
    {"iRotRateError", 80, Int32, Form::Int},
    {"iLSErrorShape", 84, Int32, Form::Int},
    {"fTrailLengthMult", 88, Float32, Form::Float},
    {"dwFlags", 92, Uint32, Form::Uint},
    {"ColourR", 96, Uint8, Form::Byte},
    {"ColourG", 97, Uint8, Form::Byte},
    {"ColourB", 98, Uint16, Form::Word},
    {"_f64", 100, Float32, Form::Float},
    {"_f68", 104, Float32, Form::Float},
    {"fChangeTimeZ", 108, Float32, Form::Float},
    {"fStretchTexX", 112, Float32, Form::Float},
    {"fStretchTexY", 116, Float32, Form::Float},
    {"fWindFactor", 120, Float32, Form::Float},
    {"_f7C", 124, Int32, Form::Hex},
    {"dwZero", 128, Uint32, Form::Uint},
};

// Each game and platform has one piece that starts at record 0, so recordsInPiece gives the whole
// recordCount. LCS PSP then spans 37 × 148 = 5476 bytes from this image offset, and the image must
// hold all of them.
constexpr Piece kParticleLcsPsp[] = {{0, 2567032}};
constexpr Piece kParticleLcsPs2[] = {{0, 3741648}};
constexpr Piece kParticleVcsPsp[] = {{0, 2429616}};
// VCS PS2: 90 × 132 = 11880 bytes from its offset.
constexpr Piece kParticleVcsPs2[] = {{0, 3880544}};

// Both games keep the name at the same place, so one NameField serves both. Because endsAtZero is
// false, nameText shows all 20 bytes. Because storedLength equals length, storeName can write back
// all 20.
constexpr NameField kParticleName{.field = "Name", .offset = 4, .length = 20, .storedLength = 20, .endsAtZero = false};

} // namespace

// recordsWritten equals recordCount, so all 37 shown rows are saved. The grid gets 38 rows (the
// caption row plus the records) and 45 columns (the caption column plus 44 fields).
constexpr TableLayout kParticleLcs{
    .kind = TableKind::Particle,
    .game = Game::Lcs,
    .gridName = "GridParticleLCS",
    .recordSize = 148,
    .recordCount = 37,
    .recordsWritten = 37,
    .columns = kParticleLcsColumns,
    .pspPieces = kParticleLcsPsp,
    .ps2Pieces = kParticleLcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::RecordName},
    .cornerCaption = "[particle]",
    .captionSection = "particle_lcs_definitions",
    .name = kParticleName,
};

// 90 records shown and saved; the grid has 91 rows and 37 columns (the caption column plus 36
// fields).
constexpr TableLayout kParticleVcs{
    .kind = TableKind::Particle,
    .game = Game::Vcs,
    .gridName = "GridParticleVCS",
    .recordSize = 132,
    .recordCount = 90,
    .recordsWritten = 90,
    .columns = kParticleVcsColumns,
    .pspPieces = kParticleVcsPsp,
    .ps2Pieces = kParticleVcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::RecordName},
    .cornerCaption = "[particle]",
    .captionSection = "particle_vcs_definitions",
    .name = kParticleName,
};

} // namespace quill::tables
