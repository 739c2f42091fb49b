// SPDX-License-Identifier: GPL-3.0-or-later
// Handling tables: one record per handling entry, lcs_handling_item and
// vcs_handling_item. Rows are named in Settings.ini.
#include "tables/layouts.h"
#include "tables/table_io.h"

namespace quill::tables {
namespace {

// Bytes 222 to 239 of an LCS record are padding: no column, written as zero.
constexpr Column kHandlingLcsColumns[] = {
    {"_f0", 0, Form::Float},
    {"_f4", 4, Form::Float},
    {"_f8", 8, Form::Float},
    {"_fC", 12, Form::Float},
    {"_f10", 16, Form::Uint},
    {"_f14", 20, Form::Float},
    {"_f18", 24, Form::Float},
    {"_f1C", 28, Form::Float},
    {"_f20", 32, Form::Float},
    {"_f24", 36, Form::Float},
    {"_f28", 40, Form::Float},
    {"_f2C", 44, Form::Float},
    {"_f30", 48, Form::IntAsFloat},
    {"_f34", 52, Form::Float},
    {"_f38", 56, Form::Float},
    {"_f3C", 60, Form::Float},
    {"_f40", 64, Form::Float},
    {"_f44", 68, Form::Float},
    {"_f48", 72, Form::Float},
    {"_f4C", 76, Form::Float},
    {"_f50", 80, Form::Float},
    {"_f54", 84, Form::Float},
    {"_f58", 88, Form::Float},
    {"_f5C", 92, Form::Float},
    {"_f60", 96, Form::Float},
    {"_f64", 100, Form::Float},
    {"_f68", 104, Form::Float},
    {"_f6C", 108, Form::Float},
    {"_f70", 112, Form::Float},
    {"_f74", 116, Form::Float},
    {"_f78", 120, Form::Float},
    {"_f7C", 124, Form::Float},
    {"_f80", 128, Form::Char},
    {"_f81", 129, Form::Char},
    {"_f82", 130, Form::Byte},
    {"_f83", 131, Form::Byte},
    {"_f84", 132, Form::Float},
    {"_f88", 136, Form::Float},
    {"_f8C", 140, Form::Float},
    {"_f90", 144, Form::Float},
    {"_f94", 148, Form::Float},
    {"_f98", 152, Form::Float},
    {"_f9C", 156, Form::Float},
    {"_fA0", 160, Form::Float},
    {"_fA4", 164, Form::Float},
    {"_fA8", 168, Form::Float},
    {"_fAC", 172, Form::Float},
    {"_fB0", 176, Form::Float},
    {"_fB4", 180, Form::Float},
    {"_fB8", 184, Form::Float},
    {"_fBC", 188, Form::Float},
    {"_fC0", 192, Form::Float},
    {"_fC4", 196, Form::Float},
    {"_fC8", 200, Form::Float},
    {"_fCC", 204, Form::Float},
    {"_fD0", 208, Form::Hex8},
    {"_fD4", 212, Form::Float},
    {"_fD8", 216, Form::Uint},
    {"_fDC", 220, Form::Byte},
    {"_fDD", 221, Form::Byte},
};

// Each name is its byte offset in hex, as _fDC sits at 220. The columns stand 4 bytes apart from 0
// to 220, so a 4-byte last column ends at 224, the record size, and unlike the LCS table no bytes
// are left over. The first column alone is shown as Hex.
constexpr Column kHandlingVcsColumns[] = {
    {"_f0", 0, Form::Hex},
    {"_f4", 4, Form::Float},
    {"_f8", 8, Form::Float},
    {"_fC", 12, Form::Float},
    {"_f10", 16, Form::Float},
    {"_f14", 20, Form::Float},
    {"_f18", 24, Form::Float},
    {"_f1C", 28, Form::Float},
    {"_f20", 32, Form::Float},
    {"_f24", 36, Form::Float},
    {"_f28", 40, Form::Float},
    {"_f2C", 44, Form::Float},
    {"_f30", 48, Form::Float},
    {"_f34", 52, Form::Float},
    {"_f38", 56, Form::Float},
    {"_f3C", 60, Form::Float},
    {"_f40", 64, Form::Float},
    {"_f44", 68, Form::Float},
    {"_f48", 72, Form::Float},
    {"_f4C", 76, Form::Float},
    {"_f50", 80, Form::Float},
    {"_f54", 84, Form::Float},
    {"_f58", 88, Form::Float},
    {"_f5C", 92, Form::Uint},
    {"_f60", 96, Form::Float},
    {"_f64", 100, Form::Float},
    {"_f68", 104, Form::Float},
    {"_f6C", 108, Form::Float},
    {"_f70", 112, Form::Float},
    {"_f74", 116, Form::Float},
    {"_f78", 120, Form::Float},
    {"_f7C", 124, Form::Float},
    {"_f80", 128, Form::Float},
    {"_f84", 132, Form::Float},
    {"_f88", 136, Form::Float},
    {"_f8C", 140, Form::Float},
    {"_f90", 144, Form::Uint},
    {"_f94", 148, Form::Uint},
    {"_f98", 152, Form::Float},
    {"_f9C", 156, Form::Float},
    {"_fA0", 160, Form::Float},
    {"_fA4", 164, Form::Float},
    {"_fA8", 168, Form::Float},
    {"_fAC", 172, Form::Float},
    {"_fB0", 176, Form::Uint},
    {"_fB4", 180, Form::Float},
    {"_fB8", 184, Form::Float},
    {"_fBC", 188, Form::Float},
    {"_fC0", 192, Form::Float},
    {"_fC4", 196, Form::Float},
    {"_fC8", 200, Form::Float},
    {"_fCC", 204, Form::Uint},
    {"_fD0", 208, Form::Uint},
    {"_fD4", 212, Form::Uint},
    {"_fD8", 216, Form::Uint},
    {"_fDC", 220, Form::Uint},
};

// One piece from record 0 at byte 328080; with 81 records of 240 bytes it reaches byte 347520.
constexpr Piece kHandlingLcsPsp[] = {{0, 328080}};
// The same 81 records of 240 bytes, from byte 1460128, reach byte 1479568.
constexpr Piece kHandlingLcsPs2[] = {{0, 1460128}};
// 53 records of 224 bytes from byte 3244192 reach byte 3256064.
constexpr Piece kHandlingVcsPsp[] = {{0, 3244192}};
// Records 46 to 53 of the PS2 table lie 304 bytes after the first 45.
constexpr Piece kHandlingVcsPs2[] = {{0, 4991504}, {45, 5001888}};

} // namespace

// Columns cover bytes 0 to 221 of each 240-byte record. keyFieldOffset 16 is the column _f10,
// which is read as Uint. If "[vehicle]" opens a CSV file, formatByContent sees 'v' after the '['
// and picks CSV.
constexpr TableLayout kHandlingLcs{
    .kind = TableKind::Handling,
    .game = Game::Lcs,
    .gridName = "GridHandlingLCS",
    .recordSize = 240,
    .recordCount = 81,
    .recordsWritten = 81,
    .columns = kHandlingLcsColumns,
    .pspPieces = kHandlingLcsPsp,
    .ps2Pieces = kHandlingLcsPs2,
    // Keyed by the record's _f10, so several rows can share a caption.
    .rowCaption = {.source = RowCaptionRule::Source::SettingsByFieldValue,
                   .section = "handling_lcs_id",
                   .keyFieldOffset = 16,
                   .defaultText = "unknown"},
    .cornerCaption = "[vehicle]",
    .captionSection = "handling_lcs_definitions",
};

// In the PS2 table the first piece holds records 0 to 44: 45 × 224 = 10080 bytes, running from
// 4991504 up to 5001584. The second piece starts 304 bytes later, at 5001888. Rows are captioned
// by record number, so no keyFieldOffset is given, and the default caption is numbered.
constexpr TableLayout kHandlingVcs{
    .kind = TableKind::Handling,
    .game = Game::Vcs,
    .gridName = "GridHandlingVCS",
    .recordSize = 224,
    .recordCount = 53,
    .recordsWritten = 53,
    .columns = kHandlingVcsColumns,
    .pspPieces = kHandlingVcsPsp,
    .ps2Pieces = kHandlingVcsPs2,
    .rowCaption = {.source = RowCaptionRule::Source::SettingsByRecord,
                   .section = "handling_vcs_id",
                   .defaultText = "unknown \xE2\x84\x96", // "unknown №" (U+2116), then the number
                   .defaultNumbered = true},
    .cornerCaption = "[vehicle]",
    .captionSection = "handling_vcs_definitions",
};

// Each reader only binds its layout to the shared readTable, with a read-only context.
void ReadHandlingLCS(const ReaderContext& context, Grid& grid) { readTable(kHandlingLcs, context, grid); }
void ReadHandlingVCS(const ReaderContext& context, Grid& grid) { readTable(kHandlingVcs, context, grid); }
// Writers pass a mutable context and the same layouts to writeTable.
void WriteHandlingLCS(WriterContext& context, Grid& grid) { writeTable(kHandlingLcs, context, grid); }
void WriteHandlingVCS(WriterContext& context, Grid& grid) { writeTable(kHandlingVcs, context, grid); }

} // namespace quill::tables
