// SPDX-License-Identifier: GPL-3.0-or-later
// Room on disc: a file may grow into the rest of its last sector and the free
// sectors after it, and no further; what does not fit is moved only when allowed.
#include "disc/disc_error.h"
#include "disc/write_plan.h"

#include "support/disc_checks.h"

using namespace quill;
using namespace quill::disctest;

// Each case's room is the unused tail of the file's last 2048-byte sector plus every free sector
// after it; for example, 10000 bytes take 5 sectors (10240 bytes), which leaves 240, and 3 free
// sectors add 6144. A file of 8192 bytes fills exactly 4 sectors, so with no free sectors its room
// is 0.
TEST(RoomOnDisc, IsTheRestOfTheLastSectorAndTheFreeSectorsAfterIt)
{
    const struct {
        DiscForm form;
        std::size_t gameBytes;
        std::uint64_t gapSectors;
        std::uint64_t room;
    } cases[] = {
        {DiscForm::Psp, 10000, 0, 240},
        {DiscForm::Psp, 10000, 3, 240 + 3 * 2048},
        {DiscForm::Ps2, 10000, 0, 240},
        {DiscForm::Ps2, 10000, 7, 240 + 7 * 2048},
        {DiscForm::Psp, 8192, 0, 0},
        {DiscForm::Ps2, 8192, 1, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(formName(c.form)) + ", " + std::to_string(c.gameBytes) + " bytes, " +
                     std::to_string(c.gapSectors) + " free sectors");
        // The last constructor argument is how many free sectors the built image leaves right
        // after the game file's data.
        GameDisc disc(c.form, c.gameBytes, c.gapSectors);
        disc::DiscImage image(disc.iso);
        // onlyFile with no name looks up the game file, which is the only one these cases resize.
        EXPECT_EQ(image.roomAfter(onlyFile(image)), c.room);
    }
}

TEST(RoomOnDisc, AfterTheLastFileIsThePaddingOnlyWhereNoUdfAnchorStandsInIt)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        testsupport::DiscContents contents = testsupport::gameDisc(form, testsupport::randomBytes(10000, 1));
        // GAME.DTZ's data comes last; genisoimage pads 150 sectors after it,
        // with zeros on the PSP form and with UDF anchors on the PS2 form.
        std::erase(contents.order, "DATA/GAME.DTZ");
        // Putting the name back at the end of the order makes its data the last on the disc, so
        // the room after it reaches into the padding.
        contents.order.push_back("DATA/GAME.DTZ");
        GameDisc disc(contents);
        disc::DiscImage image(disc.iso);
        // On the PSP form the 240-byte tail and all 150 zeroed padding sectors count. On the PS2
        // form only the tail counts, because the padding holds UDF anchors.
        EXPECT_EQ(image.roomAfter(onlyFile(image)), form == DiscForm::Psp ? 240u + 150 * 2048 : 240u);
    }
}

TEST(RoomOnDisc, IsSaidWithItsThousands)
{
    // 14336 is 7 whole sectors. The number is grouped in threes with commas, and the file name is
    // kept in the case the caller gave.
    EXPECT_EQ(disc::roomOnDiscText(14336, "game.dtz").english(), "Room on disc: 14,336 bytes free after game.dtz");
    EXPECT_EQ(disc::roomOnDiscText(0, "GAME.DTZ").english(), "Room on disc: 0 bytes free after GAME.DTZ");
    EXPECT_EQ(disc::roomOnDiscText(1234567, "game.dtz").english(), "Room on disc: 1,234,567 bytes free after game.dtz");
}

TEST(WritePlan, FitsInPlaceDoesNotFitOrMovesToTheEndWhenAllowed)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        GameDisc disc(form, 10000, 2);
        disc::DiscImage image(disc.iso);
        const auto game = onlyFile(image);
        // The whole image's length in sectors, which an in-place write must leave unchanged.
        const std::uint64_t sectors = fs::file_size(disc.iso) / 2048;
        // 10000 bytes plus the 240-byte tail of their fifth sector plus the 2 free sectors, which
        // is 14336 bytes.
        const std::uint64_t available = 10000 + 240 + 2 * 2048;

        const auto fits = disc::planWrite(image, game, available, disc::Placement::InPlaceOnly);
        // An exact fit keeps the file's first sector and the image's sector count, and both byte
        // values equal the room.
        EXPECT_EQ(fits, (disc::WritePlan{disc::Fit::InPlace, available, available, game.firstSector(), sectors}));

        // One byte over the room is enough to refuse when moving is not allowed, and the message
        // gives both numbers grouped.
        const auto tooLong = disc::planWrite(image, game, available + 1, disc::Placement::InPlaceOnly);
        EXPECT_EQ(tooLong.fit, disc::Fit::DoesNotFit);
        EXPECT_EQ(disc::doesNotFitText(game, tooLong).english(),
                  "DATA/GAME.DTZ needs 14,337 bytes, but only 14,336 fit where it lies on the disc; nothing was written.");

        // After the last sector, and on the PS2 form one more for the UDF anchor at the volume's end.
        const auto moved = disc::planWrite(image, game, 30000, disc::Placement::MayMoveToEnd);
        // 30000 bytes need 15 sectors (30720 bytes), placed from the old end of the image; the
        // plan still carries the room the file had in place.
        EXPECT_EQ(moved, (disc::WritePlan{disc::Fit::MovedToEnd, 30000, available, sectors,
                                          sectors + 15 + (form == DiscForm::Ps2 ? 1u : 0u)}));
    }
}

// Two kinds of input are refused by throwing DiscError before any plan is made: a file with no
// sectors, and a size beyond what one file record can hold.
TEST(WritePlan, AFileThisProgramCannotRewriteIsSaidSo)
{
    testsupport::DiscContents contents;
    // EMPTY.BIN has no data, so it owns no sector that could be rewritten or moved.
    contents.files = {{"EMPTY.BIN", {}}, {"DATA/GAME.DTZ", testsupport::randomBytes(100, 1)}};
    GameDisc disc(contents);
    disc::DiscImage image(disc.iso);
    try {
        disc::planWrite(image, onlyFile(image, "EMPTY.BIN"), 10, disc::Placement::MayMoveToEnd);
        ADD_FAILURE() << "an empty file was planned";
    } catch (const disc::DiscError& error) {
        EXPECT_STREQ(error.what(), "EMPTY.BIN is empty on the disc, so it has no place to be rewritten in.");
    }
    try {
        // 5 << 30 is 5 GiB, more than 4,294,967,295, the largest value an unsigned 32-bit size
        // field holds.
        disc::planWrite(image, onlyFile(image), std::uint64_t{5} << 30, disc::Placement::MayMoveToEnd);
        ADD_FAILURE() << "5 GiB were planned";
    } catch (const disc::DiscError& error) {
        EXPECT_STREQ(error.what(), "5,368,709,120 bytes are more than one file on this disc can hold (4,294,967,295).");
    }
}

TEST(WritePlan, AFileWhoseSectorsAnotherRecordClaimsIsNotWritten)
{
    // The image is patched by hand so that SYSTEM.CNF's record claims a sector that the root
    // directory already uses.
    GameDisc disc(DiscForm::Psp, 10000);
    auto bytes = testsupport::readImage(disc.iso);
    // SYSTEM.CNF's record now points at the root directory's own sector.
    const auto le32 = [&](std::size_t at) {
        // Reads a little-endian 32-bit value.
        return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24));
    };
    // In ISO 9660 the primary volume descriptor sits in sector 16, and its root directory record
    // starts at byte 156. The record's extent location starts 2 bytes into the record, which gives
    // byte 158.
    const std::size_t root = le32(16 * 2048 + 158);
    const std::string name = "SYSTEM.CNF;1";
    // The search covers only the first sector of the root directory, where SYSTEM.CNF's record is
    // expected.
    const auto found = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(root * 2048),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(root * 2048 + 2048), name.begin(), name.end());
    // A directory record's file identifier starts at byte 33, so stepping back 33 bytes reaches
    // the start of the record.
    const std::size_t record = static_cast<std::size_t>(found - bytes.begin()) - 33;
    // ISO 9660 stores the extent both ways: little-endian in bytes 2 to 5 and big-endian in bytes
    // 6 to 9. Both copies are set so that any reader sees the same sector.
    for (int i = 0; i < 4; ++i) {
        bytes[record + 2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(root >> (8 * i));
        bytes[record + 9 - static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(root >> (8 * i));
    }
    testsupport::writeFile(disc.iso, bytes);
    disc::DiscImage image(disc.iso);
    const auto system = onlyFile(image, "SYSTEM.CNF");
    // Sectors shared with another record give no room to grow.
    EXPECT_EQ(image.roomAfter(system), 0u);
    try {
        // Even with moving allowed, the plan is refused.
        disc::planWrite(image, system, 10, disc::Placement::MayMoveToEnd);
        ADD_FAILURE() << "a file sharing the root directory's sector was planned";
    } catch (const disc::DiscError& error) {
        EXPECT_STREQ(error.what(), "SYSTEM.CNF shares its sectors with another file or a directory, which this program cannot rewrite.");
    }
}
