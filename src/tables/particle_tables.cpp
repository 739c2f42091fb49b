// SPDX-License-Identifier: GPL-3.0-or-later
// Particle tables: one record per particle kind, lcs_particle_item and
// vcs_particle_item. Each row is named by the record's 20-byte Name (offset 4),
// shown with all its bytes, zeros included, so it comes back byte for byte.
#include "tables/layouts.h"

namespace quill::tables {
namespace {

constexpr Column kParticleLcsColumns[] = {
    {"dwID", 0, Form::Uint},
    {"fCreateRange", 24, Form::Float},
    {"fDefInitRadius", 28, Form::Float},
    {"fExpRate", 32, Form::Float},
    {"wInitAngle", 36, Form::Word},
    {"wChangeTimeA", 38, Form::Word},
    {"wAngleChangeAmount", 40, Form::Word},
    {"wInitZRadius", 42, Form::Word},
    {"fChangeTimeZ", 44, Form::Float},
    {"fZRadiusChangeAmount", 48, Form::Float},
    {"wFadeTime", 52, Form::Word},
    {"wInitInten", 54, Form::Word},
    {"wFadeAmount", 56, Form::Word},
    {"wInitIntenA", 58, Form::Word},
    {"wFadeTimeA", 60, Form::Word},
    {"wFadeAmountA", 62, Form::Word},
    {"bStartAnimFr", 64, Form::Byte},
    {"bFinalAnimFr", 65, Form::Byte},
    {"wAnimSpeed", 66, Form::Word},
    {"iRotSpeed", 68, Form::Int},
    {"fGravitAccel", 72, Form::Float},
    {"iDragFrictDeccel", 76, Form::Int},
    {"iDefLifeSpan", 80, Form::Int},
    {"fPosRandomError", 84, Form::Float},
    {"fVelRandomError", 88, Form::Float},
    {"fExpRateError", 92, Form::Float},
    {"iRotRateError", 96, Form::Int},
    {"iLSErrorShape", 100, Form::Int},
    {"fTrailLengthMult", 104, Form::Float},
    {"dwFlags", 108, Form::Int},
    {"bColourR", 112, Form::Byte},
    {"bColourG", 113, Form::Byte},
    {"wColourB", 114, Form::Word},
    {"bInitColourVar", 116, Form::Byte},
    {"bFadeColourR", 117, Form::Byte},
    {"bFadeColourG", 118, Form::Byte},
    {"bFadeColourB", 119, Form::Byte},
    {"_f78", 120, Form::Uint},
    {"iColourFadeTime", 124, Form::Int},
    {"fStretchTexX", 128, Form::Float},
    {"fStretchTexY", 132, Form::Float},
    {"fWindFactor", 136, Form::Float},
    {"_f8C", 140, Form::Float},
    {"_f90", 144, Form::Float},
};

constexpr Column kParticleVcsColumns[] = {
    {"dwID", 0, Form::Uint},
    {"fCreateRange", 24, Form::Float},
    {"fDefInitRadius", 28, Form::Float},
    {"fExpRate", 32, Form::Float},
    {"wFadeTime", 36, Form::Word},
    {"wInitInten", 38, Form::Word},
    {"wFadeAmount", 40, Form::Word},
    {"wInitIntenA", 42, Form::Word},
    {"wFadeTimeA", 44, Form::Word},
    {"wFadeAmountA", 46, Form::Word},
    {"bInitColourVar", 48, Form::Byte},
    {"bFadeColourR", 49, Form::Byte},
    {"bFadeColourG", 50, Form::Byte},
    {"bFadeColourB", 51, Form::Byte},
    {"iRotSpeed", 52, Form::Int},
    {"fGravitAccel", 56, Form::Float},
    {"iDragFrictDeccel", 60, Form::Int},
    {"iDefLifeSpan", 64, Form::Int},
    {"fPosRandomError", 68, Form::Float},
    {"fVelRandomError", 72, Form::Float},
    {"fExpRateError", 76, Form::Float},
    {"iRotRateError", 80, Form::Int},
    {"iLSErrorShape", 84, Form::Int},
    {"fTrailLengthMult", 88, Form::Float},
    {"dwFlags", 92, Form::Uint},
    {"ColourR", 96, Form::Byte},
    {"ColourG", 97, Form::Byte},
    {"ColourB", 98, Form::Word},
    {"_f64", 100, Form::Float},
    {"_f68", 104, Form::Float},
    {"fChangeTimeZ", 108, Form::Float},
    {"fStretchTexX", 112, Form::Float},
    {"fStretchTexY", 116, Form::Float},
    {"fWindFactor", 120, Form::Float},
    {"_f7C", 124, Form::Hex},
    {"dwZero", 128, Form::Uint},
};

constexpr Piece kParticleLcsPsp[] = {{0, 2567032}};
constexpr Piece kParticleLcsPs2[] = {{0, 3741648}};
constexpr Piece kParticleVcsPsp[] = {{0, 2429616}};
constexpr Piece kParticleVcsPs2[] = {{0, 3880544}};

constexpr NameField kParticleName{.field = "Name", .offset = 4, .length = 20, .storedLength = 20, .endsAtZero = false};

} // namespace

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
