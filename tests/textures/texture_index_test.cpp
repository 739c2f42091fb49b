// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_index.h"

#include "dtz/endian.h"
#include "support/synth_textures.h"

#include <gtest/gtest.h>

#include <array>

using namespace quill;
using namespace quill::textures;
using dtz::WorkMode;

namespace {

// Offset of the dictionary head in the hand-built streams below; its link word lies 8 bytes
// further in.
constexpr std::size_t kHead = 0x20;

// A stream with a one-record dictionary at 0x20: record at 0x40, raster at 0xA0.
std::vector<std::uint8_t> oneRecord(std::span<const std::uint8_t> raster, std::string_view name = "tex")
{
    std::vector<std::uint8_t> stream(0x100, 0);
    // Links point at a record's link field, 8 bytes into the record, not at its start. The record
    // at 0x40 is therefore reached through 0x48.
    dtz::writeU32(stream, kHead + 8, 0x48);  // head -> the record's link field
    // A record's first word locates its raster.
    dtz::writeU32(stream, 0x40, 0xA0);       // raster pointer
    dtz::writeU32(stream, 0x48, kHead + 8);  // back to the head
    // The name starts 16 bytes into the record (0x40 + 0x10). The zero-filled stream ends it
    // unless the caller passes 80 bytes or more.
    std::copy(name.begin(), name.end(), stream.begin() + 0x50);
    // The raster must fit into the 0x60 bytes that remain between 0xA0 and the end of the
    // 0x100-byte stream.
    std::copy(raster.begin(), raster.end(), stream.begin() + 0xA0);
    return stream;
}

// Expects a closed walk with exactly one entry. If there is none it returns a default entry, so
// the caller's checks fail instead of indexing an empty vector.
TextureEntry onlyEntry(std::span<const std::uint8_t> raster, WorkMode mode)
{
    const auto stream = oneRecord(raster);
    const TextureIndex index = readTextureIndex(stream, mode, kHead);
    EXPECT_EQ(index.end, WalkEnd::Head);
    EXPECT_EQ(index.entries.size(), 1u);
    return index.entries.empty() ? TextureEntry{} : index.entries[0];
}

// Builds the 16-byte PSP raster: the texel offset is the word at byte 4, and bytes 10 to 13 hold
// the raw width, height, bit-depth and mip codes. The table below shows how each code is listed.
std::array<std::uint8_t, 16> pspRaster(std::uint8_t width, std::uint8_t height, std::uint8_t bpp, std::uint8_t mips)
{
    std::array<std::uint8_t, 16> raster{};
    dtz::writeU32(raster, 4, 0x1234);
    raster[10] = width;
    raster[11] = height;
    raster[12] = bpp;
    raster[13] = mips;
    return raster;
}

} // namespace

TEST(TextureIndex, Ps2RasterForms)
{
    // 8-byte form: the first field is the texel pointer.
    const std::uint8_t shortForm[] = {0x00, 0x20, 0x00, 0x00, 0x87, 0x81, 0x40, 0x01};
    // Read little-endian, the first word 00 20 00 00 gives the data offset 0x2000.
    TextureEntry entry = onlyEntry(shortForm, WorkMode::LcsPs2);
    EXPECT_EQ(entry.width, 128u);
    EXPECT_EQ(entry.height, 64u);
    EXPECT_EQ(entry.bitsPerPixel, 8u);
    EXPECT_EQ(entry.mipMaps, 4u);
    EXPECT_EQ(entry.dataOffset, 0x2000);
    // The offset text is bare hexadecimal with no prefix, in capitals, as "ABC" below also shows.
    EXPECT_EQ(dataOffsetText(entry), "2000");

    // 16-byte form: first field 0, the pointer in the third; 2 bits per pixel is listed as 4.
    const std::uint8_t longForm[] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC, 0x0A, 0x00, 0x00, 0x45, 0x21, 0x10, 0x00};
    entry = onlyEntry(longForm, WorkMode::VcsPs2);
    EXPECT_EQ(entry.width, 32u);
    EXPECT_EQ(entry.height, 32u);
    EXPECT_EQ(entry.bitsPerPixel, 4u);
    EXPECT_EQ(entry.mipMaps, 1u);
    // Here the first word is 0, so the offset comes from the third word, BC 0A 00 00, which is
    // 0xABC.
    EXPECT_EQ(dataOffsetText(entry), "ABC");
    EXPECT_FALSE(entry.swizzled);
}

// The width and height codes are powers of two, so 6 and 5 list as 64 x 32. If either code would
// give more than 512 (10, 40 or 255), both sides are listed as 256. The bit-depth and mip codes
// are clamped as each row's comment says. The data offset is always the word at byte 4.
TEST(TextureIndex, PspRasterCases)
{
    const struct {
        std::uint8_t width, height, bpp, mips;
        std::uint32_t listedWidth, listedHeight, listedBpp, listedMips;
    } cases[] = {
        {6, 5, 8, 0xC1, 64, 32, 8, 1},  // 0xC1 means one level
        {6, 5, 8, 9, 64, 32, 8, 8},     // above 7 means 8
        {6, 5, 4, 5, 64, 32, 4, 5},
        {4, 4, 4, 1, 32, 16, 4, 1},     // 16 x 16 at 4 bits is listed 32 wide
        {4, 4, 8, 1, 16, 16, 8, 1},
        {10, 8, 8, 1, 256, 256, 8, 1},  // the width takes the height first
        {8, 10, 8, 1, 256, 256, 8, 1},
        {40, 8, 8, 1, 256, 256, 8, 1},  // 2^40 is above 512 too
        {8, 255, 8, 1, 256, 256, 8, 1},
        {5, 5, 9, 0, 32, 32, 4, 0},     // above 8 bits means 4
        {5, 5, 2, 0, 32, 32, 2, 0},     // 0 to 8 pass unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.width) << "/" << int(c.height) << "/" << int(c.bpp) << "/" << int(c.mips));
        const TextureEntry entry = onlyEntry(pspRaster(c.width, c.height, c.bpp, c.mips), WorkMode::VcsPsp);
        EXPECT_EQ(entry.width, c.listedWidth);
        EXPECT_EQ(entry.height, c.listedHeight);
        EXPECT_EQ(entry.bitsPerPixel, c.listedBpp);
        EXPECT_EQ(entry.mipMaps, c.listedMips);
        EXPECT_EQ(entry.dataOffset, 0x1234);
    }
}

// swizzleText shows "0" for a plain texture and "-1" for a swizzled one. An excluded name yields
// no entry at all. The name rules are exact and case-sensitive: "font31" and "Font3" are swizzled
// on LCS PS2 while "font3" is not, and "bloodsplat" and "blood2" are kept while "blood" is
// dropped.
TEST(TextureIndex, NamesAndSwizzleFlags)
{
    const struct {
        WorkMode mode;
        const char* name;
        bool excluded;
        std::string_view flag;
    } cases[] = {
        {WorkMode::LcsPs2, "font3", false, "0"},
        {WorkMode::LcsPs2, "gta3_pause_map", false, "0"},
        {WorkMode::LcsPs2, "font31", false, "-1"},
        {WorkMode::LcsPs2, "Font3", false, "-1"},
        {WorkMode::LcsPsp, "font3", false, "-1"},
        {WorkMode::VcsPsp, "radar", false, "-1"},
        {WorkMode::VcsPs2, "radar", false, "0"},
        {WorkMode::LcsPs2, "blood", true, ""},
        {WorkMode::VcsPsp, "newspaper02_64", true, ""},
        {WorkMode::LcsPsp, "bloodsplat", false, "-1"},
        {WorkMode::LcsPsp, "blood2", false, "-1"},
    };
    const auto raster = pspRaster(5, 5, 8, 1);
    const std::uint8_t ps2Raster[] = {0x00, 0x20, 0, 0, 0x45, 0x81, 0x10, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // PS2 modes are given the 8-byte PS2 raster form and PSP modes the 16-byte PSP form.
        const auto stream = dtz::isPs2(c.mode) ? oneRecord(ps2Raster, c.name) : oneRecord(raster, c.name);
        const TextureIndex index = readTextureIndex(stream, c.mode, kHead);
        ASSERT_EQ(index.entries.size(), c.excluded ? 0u : 1u);
        if (!c.excluded) {
            EXPECT_EQ(index.entries[0].name, c.name);
            EXPECT_EQ(swizzleText(index.entries[0]), c.flag);
        }
    }
}

TEST(TextureIndex, EveryExcludedAndEveryPlainLcsPs2Name)
{
    for (const char* name : {"outline_64", "outline3_64", "outline2_64", "newspaper02_64", "bloodsplat2",
                             "bloodpool_64", "blood"})
        EXPECT_TRUE(isExcludedName(name)) << name;
    // Exclusion needs an exact match: a missing suffix, a capital letter or a trailing space is
    // enough to keep a name.
    for (const char* name : {"outline", "bloodpool", "Blood", "blood "})
        EXPECT_FALSE(isExcludedName(name)) << name;

    // On LCS PS2 only these exact names are plain. The related name bar_inside3, checked
    // afterwards, is swizzled.
    for (const char* name : {"bar_inside2dark", "bar_inside1dark", "bar_inside1", "bar_inside2", "bar_outline", "font3",
                             "gta3_pause_map"}) {
        EXPECT_FALSE(isSwizzled(WorkMode::LcsPs2, name)) << name;
        EXPECT_TRUE(isSwizzled(WorkMode::LcsPsp, name)) << name;
        EXPECT_TRUE(isSwizzled(WorkMode::VcsPsp, name)) << name;
        EXPECT_FALSE(isSwizzled(WorkMode::VcsPs2, name)) << name;
    }
    EXPECT_TRUE(isSwizzled(WorkMode::LcsPs2, "bar_inside3"));
}

TEST(TextureIndex, NameOfEightyCharactersIsTakenWhole)
{
    auto stream = oneRecord(pspRaster(5, 5, 8, 1));
    // Eighty name bytes with no terminator fill the whole name field.
    std::fill_n(stream.begin() + 0x50, 80, std::uint8_t{'n'});
    // This byte lies past the 80-byte field, so it must not be appended to the name.
    stream[0x50 + 80] = 'X'; // beyond the field
    const TextureIndex index = readTextureIndex(stream, WorkMode::LcsPsp, kHead);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.entries[0].name, std::string(80, 'n'));
}

TEST(TextureIndex, SynthesisedDictionariesListInOrder)
{
    for (WorkMode mode : dtz::kGameModes) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        std::vector<std::uint8_t> stream(0x40, 0);
        const auto textures = quill::testsupport::synthTextures(mode, Dictionary::Hud);
        quill::testsupport::writeDictionary(stream, mode, 0x10, 0x40, textures);
        // The head is at 0x10 here, not kHead, so the reader must follow whatever head offset it
        // is given.
        const TextureIndex index = readTextureIndex(stream, mode, 0x10);
        EXPECT_EQ(index.end, WalkEnd::Head);
        const auto listed = quill::testsupport::listedSynthTextures(mode, Dictionary::Hud);
        ASSERT_EQ(index.entries.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            TextureEntry expected = quill::testsupport::expectedEntry(listed[i], mode);
            expected.dataOffset = index.entries[i].dataOffset;
            EXPECT_EQ(index.entries[i].name, expected.name);
            EXPECT_EQ(index.entries[i].width, expected.width);
            EXPECT_EQ(index.entries[i].height, expected.height);
            EXPECT_EQ(index.entries[i].bitsPerPixel, expected.bitsPerPixel);
            EXPECT_EQ(index.entries[i].mipMaps, expected.mipMaps);
            EXPECT_EQ(index.entries[i].swizzled, expected.swizzled);
        }
    }
}

// Three records share one raster at 0x180 and are named 'a' + record / 0x60: 0x40 gives 'a', 0xA0
// gives 'b' and 0x100 gives 'c'. Their links run 0x48, 0xA8, 0x108 and back to the head. Damaging
// one link must stop the walk with the right end reason, keeping the entries read before the
// damage.
TEST(TextureIndex, DamagedListsStopTheWalk)
{
    const std::uint8_t raster[] = {0x00, 0x20, 0, 0, 0x45, 0x81, 0x10, 0};
    // Three records at 0x40, 0xA0 and 0x100, their link fields 8 bytes in.
    auto threeRecords = [&] {
        std::vector<std::uint8_t> stream(0x200, 0);
        dtz::writeU32(stream, kHead + 8, 0x48);
        for (std::uint32_t record : {0x40u, 0xA0u, 0x100u}) {
            dtz::writeU32(stream, record, 0x180);
            stream[record + 16] = static_cast<std::uint8_t>('a' + record / 0x60);
        }
        dtz::writeU32(stream, 0x48, 0xA8);
        dtz::writeU32(stream, 0xA8, 0x108);
        dtz::writeU32(stream, 0x108, kHead + 8);
        std::copy(std::begin(raster), std::end(raster), stream.begin() + 0x180);
        return stream;
    };
    auto sound = threeRecords();
    EXPECT_EQ(readTextureIndex(sound, WorkMode::LcsPs2, kHead).entries.size(), 3u);

    auto cycle = threeRecords();
    dtz::writeU32(cycle, 0x108, 0xA8); // the third links back to the second
    TextureIndex index = readTextureIndex(cycle, WorkMode::LcsPs2, kHead);
    EXPECT_EQ(index.end, WalkEnd::RecordMetTwice);
    // The record met again is not listed a second time, so all three remain.
    EXPECT_EQ(index.entries.size(), 3u);

    auto outside = threeRecords();
    dtz::writeU32(outside, 0xA8, 0xFFFFFFF0); // the second links beyond the stream
    index = readTextureIndex(outside, WorkMode::LcsPs2, kHead);
    EXPECT_EQ(index.end, WalkEnd::OutsideStream);
    // Only the two records read before the bad link are kept.
    EXPECT_EQ(index.entries.size(), 2u);

    auto self = threeRecords();
    dtz::writeU32(self, 0xA8, 0xA8); // the second links to itself
    index = readTextureIndex(self, WorkMode::LcsPs2, kHead);
    EXPECT_EQ(index.end, WalkEnd::RecordMetTwice);
    // A record linking to itself counts as a record met twice, and it is still listed only once.
    EXPECT_EQ(index.entries.size(), 2u);

    // With the head at 0x1FC, its link word at 0x204 lies past the 0x200-byte stream, so the walk
    // ends before any record is read.
    EXPECT_EQ(readTextureIndex(sound, WorkMode::LcsPs2, 0x1FC).end, WalkEnd::OutsideStream);
}

TEST(TextureIndex, EmptyListsAndRastersOutsideTheStream)
{
    std::vector<std::uint8_t> stream(0x40, 0);
    // An all-zero stream has a head link of 0, which is read as an empty list that closed
    // normally.
    TextureIndex index = readTextureIndex(stream, WorkMode::VcsPsp, kHead); // head link 0
    EXPECT_TRUE(index.entries.empty());
    EXPECT_EQ(index.end, WalkEnd::Head);

    auto record = oneRecord(pspRaster(5, 5, 8, 1));
    // A raster pointer outside the stream still lists the record, but marks its raster as not in
    // the stream.
    dtz::writeU32(record, 0x40, 0x7FFFFFFF);
    index = readTextureIndex(record, WorkMode::VcsPsp, kHead);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_FALSE(index.entries[0].rasterInStream);
}

TEST(TextureIndex, WalkStopsAfter4096Records)
{
    // 5000 records in one long chain that never returns to its head.
    constexpr std::uint32_t kRecords = 5000, kSize = 32, kFirst = 0x40;
    // Room for 5000 records of 32 bytes each, followed by the 16 bytes that hold the shared
    // raster.
    std::vector<std::uint8_t> stream(kFirst + kRecords * kSize + 16, 0);
    dtz::writeU32(stream, kHead + 8, kFirst + 8);
    const std::uint32_t raster = kFirst + kRecords * kSize;
    const std::uint8_t ps2Raster[] = {0x00, 0x20, 0, 0, 0x45, 0x81, 0x10, 0};
    std::copy(std::begin(ps2Raster), std::end(ps2Raster), stream.begin() + raster);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        const std::uint32_t record = kFirst + i * kSize;
        dtz::writeU32(stream, record, raster);
        // Each record links to the next one's link field, 8 bytes into it, so the chain never
        // returns to the head.
        dtz::writeU32(stream, record + 8, record + kSize + 8);
        stream[record + 16] = 'r';
    }
    const TextureIndex index = readTextureIndex(stream, WorkMode::LcsPs2, kHead);
    EXPECT_EQ(index.end, WalkEnd::RecordLimit);
    // The walk keeps exactly the limit's number of entries, then ends with RecordLimit.
    EXPECT_EQ(index.entries.size(), kMaxDictionaryRecords);
}

// A range is inside when it starts at or after 0 and ends at or before the size. An empty range at
// the very end (100, 0) is inside, but one past it (101, 0) is not. A negative start is outside
// even when empty. A count of UINT64_MAX must not wrap around into a passing result.
TEST(TextureIndex, RangesInsideTheStream)
{
    struct Case {
        std::int64_t position;
        std::uint64_t count;
        bool inside;
    };
    constexpr std::uint64_t kSize = 100;
    const Case cases[] = {
        {0, 100, true},  {96, 4, true},   {100, 0, true},  {97, 4, false},
        {101, 0, false}, {-1, 1, false},  {-1, 0, false},  {0, UINT64_MAX, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(liesInStream(c.position, c.count, kSize), c.inside) << c.position << " + " << c.count;
}
