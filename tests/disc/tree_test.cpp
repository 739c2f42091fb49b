// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a disc's trees: every file the independent readers list is found
// with its bytes, in both forms, by name anywhere in the tree.
#include "disc/disc_error.h"
#include "disc/disc_image.h"

#include "support/disc_checks.h"

#include <functional>
#include <map>
#include <string>

using namespace quill;
using namespace quill::disctest;

namespace {

// Reads a little-endian 32-bit value at byte `at`. The top byte is widened first so its shift
// cannot reach an int's sign bit.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// The places a file keeps hold what describes it: each ISO 9660 record its
// first sector, size and name, each UDF entry an allocation descriptor that
// points at the same sector.
void expectRecordsDescribe(const std::vector<std::uint8_t>& image, const disc::DiscFile& file)
{
    for (const auto& place : file.isoRecords) {
        // The record's little-endian extent is at +2 and its data length at +10. The name length
        // is at +32 and the name at +33. The text from ';' on is cut before the name is compared
        // with the path's last component.
        const std::size_t at = place.sector * 2048 + place.offset;
        EXPECT_EQ(le32(image, at + 2), file.firstSector()) << file.path;
        EXPECT_EQ(le32(image, at + 10), file.size) << file.path;
        const std::string name(image.begin() + static_cast<std::ptrdiff_t>(at + 33),
                               image.begin() + static_cast<std::ptrdiff_t>(at + 33 + image[at + 32]));
        EXPECT_EQ(name.substr(0, name.find(';')), file.path.substr(file.path.rfind('/') + 1)) << file.path;
    }
    for (const auto& entry : file.udfEntries) {
        // The sector must begin with tag 261. At allocationOffset lie the extent's length and then
        // its position relative to partitionStart.
        const std::size_t at = entry.sector * 2048;
        EXPECT_EQ(image[at] | (image[at + 1] << 8), 261) << file.path;
        EXPECT_EQ(le32(image, at + entry.allocationOffset), file.size) << file.path;
        EXPECT_EQ(entry.partitionStart + le32(image, at + entry.allocationOffset + 4), file.firstSector()) << file.path;
    }
}

} // namespace

TEST(DiscTree, EveryFileReadsAsTheIndependentReadersSeeIt)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        GameDisc disc(form, 10000);
        // Independent readers must list the same files with the same bytes before the library's
        // own view is checked against them.
        expectReadersSee(disc.iso, form, disc.files);
        disc::DiscImage image(disc.iso);
        EXPECT_EQ(image.tree().files.size(), disc.files.size());
        for (const auto& [path, bytes] : disc.files) {
            // Each full path must match exactly one file. Ps2 files carry one UDF entry and Psp
            // files none.
            const auto found = image.findFiles(path);
            ASSERT_EQ(found.size(), 1u) << path;
            EXPECT_EQ(found.front().path, path);
            EXPECT_TRUE(image.read(found.front()) == bytes) << path;
            EXPECT_EQ(found.front().isoRecords.size(), 1u) << path;
            EXPECT_EQ(found.front().udfEntries.size(), form == DiscForm::Ps2 ? 1u : 0u) << path;
            expectRecordsDescribe(testsupport::readImage(disc.iso), found.front());
        }
    }
}

TEST(DiscTree, SeveralFilesOfTheNameAreAllFoundWithTheirPaths)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        testsupport::DiscContents contents;
        contents.form = form;
        contents.files = {{"DATA/GAME.DTZ", testsupport::randomBytes(3000, 1)},
                      {"BACKUP/OLD/GAME.DTZ", testsupport::randomBytes(2000, 2)},
                      {"GAME.DTZ", testsupport::randomBytes(1000, 3)},
                      {"DATA/GAME.BIN", testsupport::randomBytes(500, 4)}};
        GameDisc disc(contents);
        disc::DiscImage image(disc.iso);
        std::vector<std::string> paths;
        // A bare name matches every file of that name in any folder, regardless of case. Results
        // come back sorted by path, so "BACKUP/OLD/GAME.DTZ" sorts before "DATA/GAME.DTZ" and
        // "GAME.DTZ".
        for (const auto& file : image.findFiles("game.dtz"))
            paths.push_back(file.path);
        EXPECT_EQ(paths, (std::vector<std::string>{"BACKUP/OLD/GAME.DTZ", "DATA/GAME.DTZ", "GAME.DTZ"}));
        // A path starting with '/' matches only that path, still regardless of case.
        const auto byPath = image.findFiles("/backup/old/Game.Dtz");
        ASSERT_EQ(byPath.size(), 1u);
        EXPECT_TRUE(image.read(byPath.front()) == disc.files.at("BACKUP/OLD/GAME.DTZ"));
        // Part of a name matches nothing, and neither does a folder-qualified path without the
        // leading '/'.
        EXPECT_TRUE(image.findFiles("GAME").empty());
        EXPECT_TRUE(image.findFiles("OLD/GAME.DTZ").empty());
    }
}

TEST(DiscTree, JolietAndUdfRecordsArePairedWithTheIso9660OnesByWhereTheDataLies)
{
    testsupport::DiscContents contents = testsupport::gameDisc(DiscForm::Ps2, testsupport::randomBytes(10000, 1));
    contents.joliet = true;
    GameDisc disc(contents);
    disc::DiscImage image(disc.iso);
    const auto game = onlyFile(image);
    // The Joliet record and the UDF entry point at the same data, so they join the primary record
    // in one DiscFile instead of making a second file.
    EXPECT_EQ(game.isoRecords.size(), 2u);
    EXPECT_EQ(game.udfEntries.size(), 1u);
    EXPECT_EQ(game.path, "DATA/GAME.DTZ");
    EXPECT_TRUE(image.read(game) == disc.game());
}

TEST(DiscTree, ReadsStartAndEndAnywhereInTheFile)
{
    GameDisc disc(DiscForm::Psp, 10000);
    disc::DiscImage image(disc.iso);
    const auto game = onlyFile(image);
    for (const auto& [offset, size] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 10000}, {0, 1}, {2047, 2}, {2048, 4096}, {100, 9900}, {9999, 1}, {10000, 0}}) {
        std::vector<std::uint8_t> part(size);
        image.read(game, offset, part);
        EXPECT_TRUE(std::equal(part.begin(), part.end(), disc.game().begin() + static_cast<std::ptrdiff_t>(offset)))
            << offset << "+" << size;
    }
    std::vector<std::uint8_t> beyond(2);
    // Two bytes from 9999 run one byte past the file's end and must throw.
    EXPECT_THROW(image.read(game, 9999, beyond), disc::DiscError);
}

namespace {

void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Byte offset of sector 16, from which the changes below address the volume descriptor's fields.
constexpr std::size_t kPvd = 16 * 2048;

// The sector of the UDF File Entry (tag 261) that records `size` bytes.
std::size_t udfEntryOf(const std::vector<std::uint8_t>& image, std::uint64_t size)
{
    // Scans every whole sector for tag 261 with the 32-bit value 10000 at +56. It returns the byte
    // offset of that sector's start, or 0 after recording a failure.
    for (std::size_t at = 0; at + 2048 <= image.size(); at += 2048)
        if ((image[at] | (image[at + 1] << 8)) == 261 && le32(image, at + 56) == size)
            return at;
    ADD_FAILURE() << "no UDF entry of " << size << " bytes";
    return 0;
}

// A changed UDF descriptor made valid again: the CRC-ITU-T of its body and
// the tag's checksum, computed here apart from the library.
void sealUdfTag(std::vector<std::uint8_t>& b, std::size_t at)
{
    // The CRC covers the number of body bytes given at +10, starting just after the 16-byte tag.
    // It is computed bit by bit, from the most significant bit, with polynomial 0x1021 and a
    // starting value of 0.
    const std::size_t length = b[at + 10] | (b[at + 11] << 8);
    std::uint32_t crc = 0;
    for (std::size_t i = at + 16; i < at + 16 + length; ++i)
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) ^ (b[i] >> bit)) & 1;
            crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021u : 0u);
        }
    b[at + 8] = static_cast<std::uint8_t>(crc);
    b[at + 9] = static_cast<std::uint8_t>(crc >> 8);
    // The checksum adds tag bytes 0 to 15, skipping byte 4 where it is stored, modulo 256. It must
    // be computed after the CRC, because the CRC's bytes at 8 and 9 are part of the sum.
    unsigned sum = 0;
    for (std::size_t i = 0; i < 16; ++i)
        sum += i == 4 ? 0 : b[at + i];
    b[at + 4] = static_cast<std::uint8_t>(sum);
}

} // namespace

TEST(DiscTree, ADamagedTreeIsNamedAndNothingIsReadPastTheImage)
{
    using Change = std::function<void(std::vector<std::uint8_t>&)>;
    const struct {
        const char* what;
        DiscForm form;
        Change change;
        const char* says;
    } cases[] = {
        {"root directory past the end", DiscForm::Psp, [](auto& b) { putLe32(b, kPvd + 158, 0x00FFFFFF); },
         "game.iso is damaged: its directory / lies past the end of the image."},
        {"a directory record too short", DiscForm::Psp, [](auto& b) { b[le32(b, kPvd + 158) * 2048] = 20; },
         "game.iso is damaged: a record of its directory / is damaged."},
        {"a name longer than its record", DiscForm::Psp,
         [](auto& b) { b[le32(b, kPvd + 158) * 2048 + 34 + 34 + 32] = 200; }, "a record of its directory / is damaged."},
        {"a path table of 2 GiB", DiscForm::Psp, [](auto& b) { putLe32(b, kPvd + 132, 0x7FFFFFFF); },
         "game.iso is damaged: its path table is 2147483647 bytes long."},
        {"a path table past the end", DiscForm::Psp, [](auto& b) { putLe32(b, kPvd + 140, 0x00FFFFFF); },
         "game.iso is damaged: its path table lies past the end of the image."},
        {"a path table entry naming a later parent", DiscForm::Psp,
         [](auto& b) { b[le32(b, kPvd + 140) * 2048 + 6] = 9; }, "game.iso is damaged: entry 1 of its path table is damaged."},
        {"512-byte blocks", DiscForm::Psp, [](auto& b) { b[kPvd + 128] = 0; b[kPvd + 129] = 2; },
         "game.iso is damaged: its ISO 9660 logical block size is 512 bytes instead of 2048."},
        {"no UDF anchor", DiscForm::Ps2, [](auto& b) {
             // Both anchors are spoiled, so none is found. The message names sector 256.
             b[256 * 2048 + 20] ^= 1;
             b[b.size() - 2048 + 20] ^= 1;
         },
         "game.iso is damaged: its UDF anchor at sector 256 is missing."},
        {"the UDF entry of a file", DiscForm::Ps2, [](auto& b) { b[udfEntryOf(b, 10000) + 100] ^= 1; },
         "game.iso is damaged: the UDF entry of DATA/GAME.DTZ is damaged."},
        {"a UDF extent past the end", DiscForm::Ps2, [](auto& b) {
             const std::size_t entry = udfEntryOf(b, 10000);
             putLe32(b, entry + 176 + 4, 0x00FFFFFF);
             sealUdfTag(b, entry);
         },
         "game.iso is damaged: DATA/GAME.DTZ lies past the end of the image."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh disc. The message is matched as a substring, because the case
        // on a long name gives only the message's tail.
        GameDisc disc(c.form, 10000);
        auto bytes = testsupport::readImage(disc.iso);
        c.change(bytes);
        testsupport::writeFile(disc.iso, bytes);
        try {
            disc::DiscImage image(disc.iso);
            ADD_FAILURE() << "a damaged image opened";
        } catch (const disc::DiscError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// The damage is told as one sentence with the damaged part nested in it, so
// that each goes into the user's language whole before the names go in.
TEST(DiscTree, ADamagedTreeIsToldInTheUsersLanguage)
{
    GameDisc disc(DiscForm::Psp, 10000);
    auto bytes = testsupport::readImage(disc.iso);
    putLe32(bytes, kPvd + 140, 0x00FFFFFF);
    testsupport::writeFile(disc.iso, bytes);
    // Keys are the English texts as given, with their %1 and %2 markers, so a missing key shows as
    // "untranslated:" in the result.
    const std::map<std::string, std::string> german{
        {"%1 is damaged: %2.", "%1 ist beschädigt: %2."},
        {"%1 lies past the end of the image", "%1 liegt hinter dem Ende des Images"},
        {"its path table", "seine Pfadtabelle"},
    };
    const auto translate = [&](const char* context, const char* text) {
        EXPECT_STREQ(context, "disc");
        const auto found = german.find(text);
        return found == german.end() ? std::string("untranslated: ") + text : found->second;
    };
    try {
        disc::DiscImage image(disc.iso);
        ADD_FAILURE() << "a damaged image opened";
    } catch (const disc::DiscError& error) {
        // The inner phrase is translated, the translated "its path table" goes into it, and the
        // whole then goes into the outer sentence before the file's name does. what() stays in
        // English.
        EXPECT_EQ(error.text().shown(translate), "game.iso ist beschädigt: seine Pfadtabelle liegt hinter dem Ende des Images.");
        EXPECT_STREQ(error.what(), "game.iso is damaged: its path table lies past the end of the image.");
    }
}

TEST(DiscTree, ADirectoryThatHoldsItsParentIsReadOnce)
{
    GameDisc disc(DiscForm::Psp, 10000);
    auto bytes = testsupport::readImage(disc.iso);
    // Root's records: ".", "..", then DATA: it now points back at the root.
    const std::size_t root = le32(bytes, kPvd + 158);
    // "." and ".." are 34 bytes each, so the third record, DATA, begins at byte 68 of the root's
    // sector.
    const std::size_t data = root * 2048 + 34 + 34;
    // Guards the layout assumption before the record is changed.
    ASSERT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(data + 33), bytes.begin() + static_cast<std::ptrdiff_t>(data + 37)), "DATA");
    // DATA's extent now points at the root, so following it would come back to the root again.
    putLe32(bytes, data + 2, static_cast<std::uint32_t>(root));
    testsupport::writeFile(disc.iso, bytes);
    disc::DiscImage image(disc.iso);
    // DATA's old contents are no longer reachable, and the root's own file is still found exactly
    // once, so the loop was read once and not repeated.
    EXPECT_TRUE(image.findFiles("GAME.DTZ").empty());
    EXPECT_EQ(image.findFiles("INTRO.PSS").size(), 1u);
}
