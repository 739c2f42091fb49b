// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/char_text.h"
#include "tables/table_set.h"
#include "tables/layouts.h"

#include "dtz/endian.h"

#include "support/synth.h"
#include "support/synth_tables.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using namespace quill::tables;
using namespace quill::testsupport;
using quill::dtz::ByteStream;
using quill::dtz::WorkMode;

namespace {

// A synthesised image with the four tables of its game read into their grids.
struct OpenTables {
    // Keeps the untouched bytes in original and a ByteStream copy in image, which the writers
    // change. image is built from original, which works because original is declared before it.
    explicit OpenTables(WorkMode m, std::vector<std::uint8_t> bytes, const quill::settings::SettingsFile& settings = {})
        : mode(m), original(std::move(bytes)), image(original)
    {
        readGameTables(tables, {image.bytes(), mode, settings});
    }
    explicit OpenTables(WorkMode m) : OpenTables(m, makeImage(m)) {}

    Grid& grid(TableKind kind) { return tables.grid(kind, gameOf(mode)); }

    // Each call starts with a fresh WriteCheck and writes into the same image, so successive saves
    // build on one another.
    WriteCheck save(const SaveSwitches& switches = {})
    {
        WriteCheck check;
        WriterContext context{image, mode, check};
        writeGameTables(tables, context, switches);
        return check;
    }

    // Reads 32 bits at the record's offset plus the field offset, from the image as it stands now.
    std::uint32_t u32(TableKind kind, std::uint32_t record, std::uint32_t offset) const
    {
        return quill::dtz::readU32(image.bytes(), synthRecordOffset(kind, mode, record) + offset);
    }

    WorkMode mode;
    std::vector<std::uint8_t> original;
    ByteStream image;
    TableSet tables;
};

std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

std::string modeName(WorkMode mode)
{
    return std::string(quill::dtz::workModeText(mode));
}

// The bytes an unedited save is expected to produce for this mode.
std::vector<std::uint8_t> imageAfterUneditedSave(WorkMode mode)
{
    auto image = makeImage(mode);
    applyUneditedSave(image, mode);
    return image;
}

// Whether every record of `kind`'s table is the same in both images.
bool sameTable(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, TableKind kind, WorkMode mode)
{
    // Only the recordSize bytes of each record are compared, so the fill between pieces of a split
    // table is never compared.
    const SynthTable& table = synthTable(kind, gameOf(mode));
    for (std::uint32_t record = 0; record < table.recordCount; ++record) {
        const std::uint32_t offset = synthRecordOffset(kind, mode, record);
        if (!std::equal(a.begin() + offset, a.begin() + offset + table.recordSize, b.begin() + offset))
            return false;
    }
    return true;
}

// The caption a record gets when settings name none: "unknown" for LCS handling, a fixed suffix
// and the record number for VCS handling, the number for weapons, the full name bytes for
// particles, and for pedstats the name up to its first zero. Pedstats record 4 (LCS) or 16 (VCS)
// always shows "STAT_WOM".
std::string expectedRowCaption(TableKind kind, Game game, std::uint32_t record)
{
    switch (kind) {
    case TableKind::Handling: return game == Game::Lcs ? "unknown" : "unknown \xE2\x84\x96" + std::to_string(record);
    case TableKind::Weapons: return std::to_string(record);
    case TableKind::Particle: return bytesText(synthName(kind, game, record));
    case TableKind::Pedstats: {
        if (record == (game == Game::Lcs ? 4u : 16u))
            return "STAT_WOM";
        const auto name = synthName(kind, game, record);
        // find returns the end when the name has no zero, so a name filling its whole field is
        // kept entire.
        return bytesText(std::span(name).first(static_cast<std::size_t>(std::find(name.begin(), name.end(), 0) - name.begin())));
    }
    }
    return {};
}

} // namespace

// Every mode and table: there is one row per record plus the caption row. Each field shows
// fieldText of its form, and its unchanged value is the raw synthesised value. layout.columns is
// indexed column - 1 because grid column 0 holds the caption.
TEST(TableReaders, FillEveryGridOfEveryMode)
{
    for (const WorkMode mode : quill::dtz::kGameModes) {
        OpenTables open(mode);
        const Game game = gameOf(mode);
        for (const TableKind kind : kTableKinds) {
            SCOPED_TRACE(modeName(mode) + " " + std::string(tableKindText(kind)));
            const TableLayout& layout = tableLayout(kind, game);
            const Grid& grid = open.grid(kind);
            ASSERT_EQ(grid.rowCount(), static_cast<int>(layout.recordCount) + 1);
            for (std::uint32_t record = 0; record < layout.recordCount; ++record) {
                const int row = static_cast<int>(record) + 1;
                EXPECT_EQ(grid.text(0, row), expectedRowCaption(kind, game, record)) << "row " << row;
                for (int column = 1; column < layout.gridColumns(); ++column) {
                    const std::uint32_t value = synthFieldValue(kind, game, record, column);
                    const Form form = layout.columns[static_cast<std::size_t>(column) - 1].form;
                    ASSERT_EQ(grid.text(column, row), fieldText(form, value)) << "cell " << column << ", " << row;
                    ASSERT_EQ(grid.unchangedValue(column, row), value);
                }
            }
        }
    }
}

// Each plant writes value into size bytes at the record's offset plus offset and checks the shown
// text. The same 0x80000001 shows as 2147483649 in one column and -2147483647 in another, and hex
// shows as "$00000001" in one column but "$0" in another, so the text depends on each column's
// form.
TEST(TableReaders, ShowEachFieldFromItsOffset)
{
    const struct {
        WorkMode mode;
        TableKind kind;
        std::uint32_t record;
        std::uint32_t offset;
        std::size_t size;
        std::uint32_t value;
        int column;
        const char* text;
    } plants[] = {
        {WorkMode::LcsPs2, TableKind::Weapons, 3, 4, 4, bitsOf(1.23456f), 2, "1.235"},
        {WorkMode::LcsPs2, TableKind::Weapons, 3, 20, 4, 0xFFFFFFFBu, 6, "-5"},
        {WorkMode::LcsPsp, TableKind::Handling, 0, 208, 4, 1, 56, "$00000001"},
        {WorkMode::LcsPsp, TableKind::Handling, 80, 48, 4, 7, 13, "7"},
        {WorkMode::LcsPsp, TableKind::Handling, 2, 128, 1, 'Q', 33, "Q"},
        {WorkMode::LcsPsp, TableKind::Handling, 2, 221, 1, 0x99, 60, "153"},
        {WorkMode::VcsPs2, TableKind::Handling, 45, 0, 4, 0, 1, "$0"},
        {WorkMode::VcsPs2, TableKind::Handling, 44, 92, 4, 3000000000u, 24, "3000000000"},
        {WorkMode::VcsPsp, TableKind::Particle, 89, 124, 4, 0xFFFFFFFFu, 35, "$FFFFFFFF"},
        {WorkMode::VcsPsp, TableKind::Particle, 1, 92, 4, 0x80000001u, 25, "2147483649"},
        {WorkMode::LcsPs2, TableKind::Particle, 0, 108, 4, 0x80000001u, 30, "-2147483647"},
        {WorkMode::LcsPs2, TableKind::Particle, 5, 114, 2, 4464, 33, "4464"},
        {WorkMode::LcsPs2, TableKind::Pedstats, 33, 48, 2, 65535, 10, "65535"},
        {WorkMode::LcsPs2, TableKind::Pedstats, 15, 0, 4, 1515, 1, "1515"},
        {WorkMode::VcsPs2, TableKind::Pedstats, 6, 20, 1, 200, 10, "200"},
        {WorkMode::VcsPs2, TableKind::Pedstats, 6, 12, 4, bitsOf(-3.75f), 8, "-3.75"},
        {WorkMode::VcsPs2, TableKind::Weapons, 40, 100, 4, 0x10, 26, "$10"},
    };
    for (const auto& p : plants) {
        SCOPED_TRACE(modeName(p.mode) + " " + std::string(tableKindText(p.kind)) + " " + p.text);
        auto image = makeImage(p.mode);
        const std::uint32_t at = synthRecordOffset(p.kind, p.mode, p.record) + p.offset;
        for (std::size_t i = 0; i < p.size; ++i)
            image[at + i] = static_cast<std::uint8_t>(p.value >> (8 * i));
        OpenTables open(p.mode, image);
        EXPECT_EQ(open.grid(p.kind).text(p.column, static_cast<int>(p.record) + 1), p.text);
    }
}

// A grid that held 100 rows is cut to 38, the 37 LCS weapons plus the caption row.
TEST(TableReaders, LeaveExactlyOneRowPerRecordAndTheCaptionRow)
{
    ByteStream image(makeImage(WorkMode::LcsPs2));
    Grid grid(tableLayout(TableKind::Weapons, Game::Lcs).gridColumns());
    grid.setRowCount(100);
    readTable(kWeaponsLcs, {image.bytes(), WorkMode::LcsPs2, quill::settings::SettingsFile()}, grid);
    EXPECT_EQ(grid.rowCount(), 38);
    // A reader of the other game leaves the grid alone.
    readTable(kWeaponsVcs, {image.bytes(), WorkMode::LcsPs2, quill::settings::SettingsFile()}, grid);
    EXPECT_EQ(grid.rowCount(), 38);
}

// The image is cut 100 bytes past 5014568, the start of the second VCS pedstats piece, so reading
// that piece fails with out_of_range.
TEST(TableReaders, RefuseAnImageThatEndsInsideATable)
{
    auto bytes = makeImage(WorkMode::VcsPs2);
    bytes.resize(5014568 + 100);
    Grid grid(11);
    EXPECT_THROW(readTable(kPedstatsVcs, {bytes, WorkMode::VcsPs2, quill::settings::SettingsFile()}, grid),
                 std::out_of_range);
}

// Section names match in any case. LCS handling captions come from the 32-bit value at offset 16
// of each record, not from the record number. So records 0 and 2 both get "Landstalker", 91 has no
// key and gets "unknown", and 0xFFFFFFFF matches "4294967295" but not "-1". Weapons are keyed by
// record number, so key 3 names row 4. The particle section is ignored.
TEST(TableReaders, TakeRowCaptionsFromSettings)
{
    TempDir dir;
    const std::string ini = "[Handling_LCS_ID]\n90=Landstalker\n4294967295=Top\n-1=Signed\n[handling_vcs_id]\n0=Cheetah\n"
                            "[weapons_lcs_id]\n3=Colt\n[weapons_vcs_id]\n40=Last\n[particle_lcs_id]\n0=Nope\n";
    writeFile(dir / "Settings.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
    const quill::settings::SettingsFile settings(dir / "Settings.ini");

    auto lcs = makeImage(WorkMode::LcsPsp);
    quill::dtz::writeU32(lcs, synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 0) + 16, 90);
    quill::dtz::writeU32(lcs, synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 1) + 16, 91);
    quill::dtz::writeU32(lcs, synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 2) + 16, 90);
    quill::dtz::writeU32(lcs, synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 3) + 16, 0xFFFFFFFFu);
    OpenTables lcsTables(WorkMode::LcsPsp, lcs, settings);
    EXPECT_EQ(lcsTables.grid(TableKind::Handling).text(0, 1), "Landstalker");
    EXPECT_EQ(lcsTables.grid(TableKind::Handling).text(0, 2), "unknown");
    EXPECT_EQ(lcsTables.grid(TableKind::Handling).text(0, 3), "Landstalker");
    EXPECT_EQ(lcsTables.grid(TableKind::Handling).text(0, 4), "Top"); // the key is unsigned
    EXPECT_EQ(lcsTables.grid(TableKind::Weapons).text(0, 4), "Colt");
    EXPECT_EQ(lcsTables.grid(TableKind::Weapons).text(0, 1), "0");
    EXPECT_EQ(lcsTables.grid(TableKind::Particle).text(0, 1), expectedRowCaption(TableKind::Particle, Game::Lcs, 0));

    OpenTables vcsTables(WorkMode::VcsPs2, makeImage(WorkMode::VcsPs2), settings);
    EXPECT_EQ(vcsTables.grid(TableKind::Handling).text(0, 1), "Cheetah");
    EXPECT_EQ(vcsTables.grid(TableKind::Handling).text(0, 53), "unknown \xE2\x84\x96" "52");
    EXPECT_EQ(vcsTables.grid(TableKind::Weapons).text(0, 41), "Last");
}

// Particle names show every byte of their 20-byte field, including the zeros and whatever follows
// the first zero. Pedstats names stop at the first zero, and a name with no zero shows whole: 24
// characters in LCS, 26 in VCS.
TEST(TableReaders, ShowNamesAsTheirBytes)
{
    OpenTables open(WorkMode::LcsPsp);
    EXPECT_EQ(open.grid(TableKind::Particle).text(0, 1), std::string("P00_SMOKE\0\x01\x7F", 12) + std::string(8, '\0'));
    EXPECT_EQ(open.grid(TableKind::Particle).text(0, 3), std::string("P02_\xC3\xA9\xC3\xBFX", 9) + std::string(13, '\0'));
    EXPECT_EQ(open.grid(TableKind::Pedstats).text(0, 1), "PED00_LONG_PEDESTRIAN_");
    EXPECT_EQ(open.grid(TableKind::Pedstats).text(0, 5), "STAT_WOM");
    EXPECT_EQ(open.grid(TableKind::Pedstats).text(0, 9), "PED08_LONG_PEDESTRIAN_NA"); // 24, no zero
    EXPECT_EQ(open.grid(TableKind::Pedstats).text(0, 2), "PED01");
    OpenTables vcs(WorkMode::VcsPsp);
    EXPECT_EQ(vcs.grid(TableKind::Pedstats).text(0, 17), "STAT_WOM");
    EXPECT_EQ(vcs.grid(TableKind::Pedstats).text(0, 37), "PED36_LONG_PEDESTRIAN_NAME"); // 26, no zero
}

// Without edits every table writes and none fails. The image ends equal to the expected unedited
// save, and the stream position is left at 0.
TEST(TableWriters, UneditedSaveRewritesOnlyWhatTheyAlwaysRewrite)
{
    for (const WorkMode mode : quill::dtz::kGameModes) {
        SCOPED_TRACE(modeName(mode));
        OpenTables open(mode);
        const WriteCheck check = open.save();
        EXPECT_TRUE(check.allWritten);
        EXPECT_TRUE(check.failures.empty());
        EXPECT_EQ(open.image.vector(), imageAfterUneditedSave(mode));
        EXPECT_EQ(open.image.position(), 0u);
    }
}

// Each text is stored by its column's form. "FR" in a char column stores only 'F' and leaves the
// next byte as it was. "256" in a byte column stores 0. "70000" as a 16-bit word stores 70000 -
// 65536 = 4464. "1e-50" as a float stores 0. "65536" in the 16-bit btStatFlags stores 0, and
// btView is stored as 5 whatever it shows.
TEST(TableWriters, StoreEditedCellsByTheirForms)
{
    OpenTables open(WorkMode::LcsPsp);
    Grid& weapons = open.grid(TableKind::Weapons);
    weapons.setText(2, 4, "1.2350"); // fRange, shown "1.235" or whatever it held
    weapons.setText(6, 4, "-5");     // "iDamage"
    Grid& handling = open.grid(TableKind::Handling);
    handling.setText(5, 1, "4294967295"); // uint, as shown for FFFFFFFF
    handling.setText(5, 2, "-1");
    handling.setText(56, 1, "$1F");  // hex8
    handling.setText(33, 1, "FR");   // char
    handling.setText(35, 1, "256");  // byte
    handling.setText(13, 1, " 12");  // int as float
    open.grid(TableKind::Particle).setText(5, 3, "70000");  // word
    open.grid(TableKind::Particle).setText(2, 3, "1e-50");  // float too small: zero
    Grid& pedstats = open.grid(TableKind::Pedstats);
    pedstats.setText(10, 1, "65536"); // btStatFlags, 16 bits in LCS
    pedstats.setText(7, 1, "abc");    // btView is never parsed

    const WriteCheck check = open.save();
    ASSERT_TRUE(check.allWritten);
    EXPECT_EQ(open.u32(TableKind::Weapons, 3, 4), bitsOf(1.235f));
    EXPECT_EQ(open.u32(TableKind::Weapons, 3, 20), 0xFFFFFFFBu);
    EXPECT_EQ(open.u32(TableKind::Handling, 0, 16), 0xFFFFFFFFu);
    EXPECT_EQ(open.u32(TableKind::Handling, 1, 16), 0xFFFFFFFFu);
    EXPECT_EQ(open.u32(TableKind::Handling, 0, 208), 0x1Fu);
    EXPECT_EQ(open.u32(TableKind::Handling, 0, 128) & 0xFFFF, (synthFieldValue(TableKind::Handling, Game::Lcs, 0, 34) << 8) | 'F');
    EXPECT_EQ(open.u32(TableKind::Handling, 0, 48), 12u);
    EXPECT_EQ(open.u32(TableKind::Particle, 2, 36) & 0xFFFF, 4464u);
    EXPECT_EQ(open.u32(TableKind::Particle, 2, 24), 0u);
    const std::uint32_t pedstats0 = synthRecordOffset(TableKind::Pedstats, WorkMode::LcsPsp, 0);
    EXPECT_EQ(quill::dtz::readU16(open.image.bytes(), pedstats0 + 48), 0u);
    EXPECT_EQ(open.image.bytes()[pedstats0 + 39], 5);
    EXPECT_EQ(open.image.bytes()[synthRecordOffset(TableKind::Handling, WorkMode::LcsPsp, 0) + 130], 0);
    // The grid keeps the user's text.
    EXPECT_EQ(weapons.text(2, 4), "1.2350");
}

// A NaN with payload 0x7FC00001 shows "NAN", and 0.0001f shows "0" after rounding to three
// decimals. Neither text would parse back to those bits, yet an unedited save keeps both, because
// a text equal to what was read writes the value that was read.
TEST(TableWriters, KeepTheBitsOfUntouchedValuesNoTextCanHold)
{
    auto bytes = makeImage(WorkMode::VcsPsp);
    const std::uint32_t range = synthRecordOffset(TableKind::Weapons, WorkMode::VcsPsp, 0) + 8;
    quill::dtz::writeU32(bytes, range, 0x7FC00001u); // a NaN
    quill::dtz::writeU32(bytes, range + 112, bitsOf(0.0001f));
    OpenTables open(WorkMode::VcsPsp, bytes);
    EXPECT_EQ(open.grid(TableKind::Weapons).text(3, 1), "NAN");
    EXPECT_EQ(open.grid(TableKind::Weapons).text(3, 2), "0");
    ASSERT_TRUE(open.save().allWritten);
    EXPECT_EQ(open.u32(TableKind::Weapons, 0, 8), 0x7FC00001u);
    EXPECT_EQ(open.u32(TableKind::Weapons, 1, 8), bitsOf(0.0001f));

    // Typed, the same texts are parsed: "NAN" is not a number.
    open.grid(TableKind::Weapons).setText(3, 2, "0 ");
    open.grid(TableKind::Weapons).setText(3, 3, "NAN");
    const WriteCheck check = open.save();
    EXPECT_FALSE(check.allWritten);
    ASSERT_EQ(check.failures.size(), 3u);
    EXPECT_EQ(check.failures[0].cell, (CellPosition{3, 3}));
}

// One bad cell in each table in turn. Failures start at that table, at the bad cell, and then list
// every later table at {1, 1} with cellIsBad false. Those tables keep their original bytes, while
// earlier tables match the unedited save.
TEST(TableWriters, ABadCellStopsItsTableAndEveryLaterOne)
{
    for (const WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPs2}) {
        for (const TableKind bad : kTableKinds) {
            SCOPED_TRACE(modeName(mode) + " bad " + std::string(tableKindText(bad)));
            OpenTables open(mode);
            open.grid(bad).setText(2, 3, "1,5");
            const WriteCheck check = open.save();
            EXPECT_FALSE(check.allWritten);

            std::vector<WriterFailure> expected;
            const auto afterBad = std::find(std::begin(kTableKinds), std::end(kTableKinds), bad);
            for (auto kind = afterBad; kind != std::end(kTableKinds); ++kind) {
                const bool isBad = *kind == bad;
                expected.push_back({*kind, gameOf(mode), isBad ? CellPosition{2, 3} : CellPosition{1, 1}, isBad});
                EXPECT_TRUE(sameTable(open.image.bytes(), open.original, *kind, mode));
            }
            ASSERT_EQ(check.failures.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(check.failures[i].kind, expected[i].kind);
                EXPECT_EQ(check.failures[i].cell, expected[i].cell);
                EXPECT_EQ(check.failures[i].cellIsBad, expected[i].cellIsBad);
            }
            const auto saved = imageAfterUneditedSave(mode);
            for (auto kind = std::begin(kTableKinds); kind != afterBad; ++kind)
                EXPECT_TRUE(sameTable(open.image.bytes(), saved, *kind, mode));
        }
    }
}

// With every writer switched off, nothing is parsed or written: the bad handling text is ignored
// and the image stays equal to original. With only pedstats on, pedstats changes (an unedited save
// rewrites it) while handling stays original.
TEST(TableWriters, SwitchedOffWritersAreSkipped)
{
    OpenTables open(WorkMode::LcsPs2);
    open.grid(TableKind::Handling).setText(2, 1, "bad");
    const WriteCheck check = open.save({.dontSaveHandling = true, .dontSaveWeapons = true,
                                        .dontSaveParticle = true, .dontSavePedstats = true});
    EXPECT_TRUE(check.allWritten);
    EXPECT_EQ(open.image.vector(), open.original);

    const WriteCheck onlyPedstats = open.save({.dontSaveHandling = true, .dontSaveWeapons = true,
                                               .dontSaveParticle = true});
    EXPECT_TRUE(onlyPedstats.allWritten);
    EXPECT_FALSE(sameTable(open.image.bytes(), open.original, TableKind::Pedstats, WorkMode::LcsPs2));
    EXPECT_TRUE(sameTable(open.image.bytes(), open.original, TableKind::Handling, WorkMode::LcsPs2));
}

// A writer entered with allWritten already false records one failure at {1, 1}, not marked bad,
// and writes nothing, not even the valid "2.5".
TEST(TableWriters, AWriterEnteredAfterAFailureParsesNothing)
{
    OpenTables open(WorkMode::LcsPsp);
    open.grid(TableKind::Weapons).setText(2, 1, "2.5");
    WriteCheck check;
    check.allWritten = false;
    WriterContext context{open.image, open.mode, check};
    writeTable(kWeaponsLcs, context, open.grid(TableKind::Weapons));
    ASSERT_EQ(check.failures.size(), 1u);
    EXPECT_EQ(check.failures[0].cell, (CellPosition{1, 1}));
    EXPECT_FALSE(check.failures[0].cellIsBad);
    EXPECT_EQ(open.image.vector(), open.original);
}

// VCS handling records 0 to 44 sit at 4991504, 224 bytes each, so the first piece ends at 4991504
// + 45 * 224 = 5001584. Record 45 starts the second piece at 5001888, and the gap between is
// filled with kPieceGapFill. Pedstats records are 52 bytes: six fit in the first piece at 5013632,
// and the seventh starts at 5014568.
TEST(TableWriters, SplitTablesGoToTheirPiecesWholeOrNotAtAll)
{
    OpenTables open(WorkMode::VcsPs2);
    Grid& handling = open.grid(TableKind::Handling);
    handling.setText(2, 45, "1.5"); // last record of the first piece
    handling.setText(2, 46, "2.5"); // first record of the second piece
    Grid& pedstats = open.grid(TableKind::Pedstats);
    pedstats.setText(1, 6, "66");
    pedstats.setText(1, 7, "77");
    ASSERT_TRUE(open.save().allWritten);
    const auto bytes = open.image.bytes();
    EXPECT_EQ(quill::dtz::readU32(bytes, 4991504 + 44 * 224 + 4), bitsOf(1.5f));
    EXPECT_EQ(quill::dtz::readU32(bytes, 5001888 + 4), bitsOf(2.5f));
    EXPECT_EQ(quill::dtz::readU32(bytes, 5013632 + 5 * 52), 66u);
    EXPECT_EQ(quill::dtz::readU32(bytes, 5014568), 77u);
    for (std::uint32_t gap = 5001584; gap < 5001888; ++gap)
        ASSERT_EQ(bytes[gap], kPieceGapFill);
    for (std::uint32_t gap = 5013632 + 6 * 52; gap < 5014568; ++gap)
        ASSERT_EQ(bytes[gap], kPieceGapFill);

    // A bad cell in row 50 keeps both pieces as they were, rows 1 to 45 included.
    const std::vector<std::uint8_t> before = open.image.vector();
    handling.setText(2, 1, "9");
    handling.setText(3, 50, "x");
    EXPECT_FALSE(open.save().allWritten);
    EXPECT_TRUE(sameTable(open.image.bytes(), before, TableKind::Handling, WorkMode::VcsPs2));
}

// Row 16 (record 15) lands in the second LCS PS2 pedstats piece at 4844488, and row 34 (record 33)
// at 4856336. No other byte differs from an unedited save.
TEST(TableWriters, LcsPedstatsPiecesInThePs2Image)
{
    OpenTables open(WorkMode::LcsPs2);
    open.grid(TableKind::Pedstats).setText(1, 16, "150");
    open.grid(TableKind::Pedstats).setText(1, 34, "330");
    ASSERT_TRUE(open.save().allWritten);
    EXPECT_EQ(quill::dtz::readU32(open.image.bytes(), 4844488), 150u);
    EXPECT_EQ(quill::dtz::readU32(open.image.bytes(), 4856336), 330u);
    EXPECT_EQ(open.image.vector(), [&] {
        auto expected = imageAfterUneditedSave(WorkMode::LcsPs2);
        quill::dtz::writeU32(expected, 4844488, 150);
        quill::dtz::writeU32(expected, 4856336, 330);
        return expected;
    }());
}

// VCS weapons shows 42 rows, 41 records plus the caption row. Edits to row 41, parsable or not,
// are never written.
TEST(TableWriters, VcsWeaponsRow41IsShownButNeverWritten)
{
    for (const WorkMode mode : {WorkMode::VcsPsp, WorkMode::VcsPs2}) {
        OpenTables open(mode);
        Grid& weapons = open.grid(TableKind::Weapons);
        ASSERT_EQ(weapons.rowCount(), 42);
        weapons.setText(2, 41, "not a number");
        weapons.setText(3, 41, "5");
        const WriteCheck check = open.save();
        EXPECT_TRUE(check.allWritten);
        EXPECT_EQ(open.image.vector(), imageAfterUneditedSave(mode));
    }
}

// Record 4 always stores "STAT_PROSTITUTE" padded with zeros, whatever its caption says. Record
// 0's 22-character caption is stored as its first 21 characters followed by three zeros in the
// 24-byte field. The grid keeps the typed caption.
TEST(TableWriters, PedstatsStoreTheFixedNameAndCutTheOthers)
{
    OpenTables open(WorkMode::LcsPsp);
    Grid& pedstats = open.grid(TableKind::Pedstats);
    pedstats.setText(0, 5, "ANYTHING");
    ASSERT_TRUE(open.save().allWritten);
    const auto name = [&](std::uint32_t record) {
        const auto bytes = open.image.bytes().subspan(synthRecordOffset(TableKind::Pedstats, open.mode, record) + 4, 24);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(name(4), std::string("STAT_PROSTITUTE") + std::string(9, '\0'));
    EXPECT_EQ(name(0), std::string("PED00_LONG_PEDESTRIAN") + std::string(3, '\0'));
    EXPECT_EQ(name(1), std::string("PED01") + std::string(19, '\0'));
    EXPECT_EQ(pedstats.text(0, 5), "ANYTHING");
}
