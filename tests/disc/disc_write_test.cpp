// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file into a plain image: every reader then sees the new bytes
// and every other file as it was, whether the file grew in place, shrank or
// moved to the end; what cannot be written is refused before a byte changes.
#include "disc/disc_error.h"
#include "disc/disc_write.h"
#include "disc/journal.h"

#include "support/disc_checks.h"

#include <set>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quill;
using namespace quill::disctest;

namespace {

constexpr std::size_t kSector = 2048;

// Reads a little-endian 32-bit value at byte `at`, with no bounds check, so `at + 3` must lie
// inside `b`. The top byte is widened to uint32 before the 24-bit shift so that a byte of 0x80 or
// more cannot reach an int's sign bit.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Compares byte by byte up to the longer of the two images. A byte present in only one of them
// counts as changed. For example, an image that grew from 10 to 12 sectors reports sectors 10 and
// 11 even where the new bytes are zero.
std::set<std::uint64_t> changedSectors(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    std::set<std::uint64_t> changed;
    for (std::size_t at = 0; at < std::max(before.size(), after.size()); ++at)
        if (at >= before.size() || at >= after.size() || before[at] != after[at])
            changed.insert(at / kSector);
    return changed;
}

// Checks the half-open byte range [from, to). The caller must keep `to` within the vector.
bool allZero(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to)
{
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to),
                       [](std::uint8_t b) { return b == 0; });
}

// Sorted, so comparing against an expected list does not depend on the order in which the
// directory is iterated.
std::vector<std::string> folderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// The UDF partition's end as its descriptors in the main sequence say, read apart from the library.
std::uint64_t udfPartitionEnd(const std::vector<std::uint8_t>& image)
{
    // Searches only sectors 32 to 63 and returns on the first sector whose 16-bit tag at its start
    // is 5. The result is the sum of the little-endian words at offsets 188 and 192 of that
    // sector.
    for (std::size_t sector = 32; sector < 64; ++sector) {
        const std::size_t at = sector * kSector;
        if ((image[at] | (image[at + 1] << 8)) == 5)
            return le32(image, at + 188) + le32(image, at + 192);
    }
    // After recording the failure it returns 0, so the caller's EXPECT_GE against the file's end
    // also fails instead of passing by accident.
    ADD_FAILURE() << "no UDF partition descriptor";
    return 0;
}

// Only DiscError is caught, and any other exception propagates out of the test. The "(no failure)"
// text makes a write that did not throw show up as a plain string mismatch in EXPECT_EQ.
std::string failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const disc::DiscError& error) {
        return error.what();
    }
    return "(no failure)";
}

} // namespace

TEST(DiscWrite, EveryReaderSeesTheNewFileAndEveryOtherFileAsItWas)
{
    // Each case gives the original file's size, the free sectors left after it, the new content's
    // size, what the write may do and the fit it must report. A 10000-byte file holds 5 sectors
    // (10240 bytes), so 10240 bytes fits exactly. With 3 free sectors after it, 10240 + 6144 fills
    // 8 sectors. 30000 bytes needs 15 sectors, more than the 7 available, so it moves.
    const struct {
        const char* what;
        std::size_t gameBytes;
        std::uint64_t gapSectors;
        std::size_t newBytes;
        disc::Placement placement;
        disc::Fit fit;
    } cases[] = {
        {"grown into the rest of its last sector", 10000, 0, 10240, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"grown into the free sectors after it", 10000, 3, 10240 + 3 * kSector, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"shrunk", 10000, 0, 3000, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"shrunk to nothing", 10000, 0, 0, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"the same size", 10000, 0, 10000, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"moved to the end", 10000, 2, 30000, disc::Placement::MayMoveToEnd, disc::Fit::MovedToEnd},
    };
    // Each case runs on both forms. The Ps2 form also carries UDF entries that must follow the
    // file.
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(formName(form)) + ": " + c.what);
            // A fresh disc per case, so one write cannot affect the image the next case starts
            // from.
            GameDisc disc(form, c.gameBytes, c.gapSectors);
            const auto before = testsupport::readImage(disc.iso);
            // The fixed seed makes the content, and so any failure, reproducible.
            const auto content = testsupport::randomBytes(c.newBytes, 99);
            disc::DiscImage image(disc.iso);
            const disc::DiscFile game = onlyFile(image);
            // The backup path is new for every disc, so each write is expected to create it.
            const auto result = disc::writeFile(image, game, content, c.placement, {.backup = disc.dir / "game.iso.GAME.DTZ.bak"});
            EXPECT_EQ(result.plan.fit, c.fit);
            EXPECT_TRUE(result.backupWritten);

            // What every reader must see: all files as built, except the target with its new
            // content.
            auto expected = disc.files;
            expected["DATA/GAME.DTZ"] = content;
            expectReadersSee(disc.iso, form, expected);
            // The image is opened again from disk, so these checks rest on what was written and
            // not on state cached by the first DiscImage. Comparing with result.file shows that
            // the returned description matches a fresh parse.
            disc::DiscImage again(disc.iso);
            const disc::DiscFile now = onlyFile(again);
            EXPECT_EQ(now, result.file);
            EXPECT_EQ(now.size, c.newBytes);
            EXPECT_TRUE(again.read(now) == content);
            // The backup holds the old bytes of the one file, not a copy of the whole image.
            EXPECT_EQ(testsupport::readImage(disc.dir / "game.iso.GAME.DTZ.bak"), disc.game());
            // Only the image and the backup remain, so the write left no journal or other side
            // file behind.
            EXPECT_EQ(folderNames(disc.dir.path()), (std::vector<std::string>{"game.iso", "game.iso.GAME.DTZ.bak"}));

            const auto after = testsupport::readImage(disc.iso);
            const std::uint64_t oldFirst = game.firstSector();
            // Rounds up to whole sectors: 10000 bytes gives 5.
            const std::uint64_t oldSectors = (c.gameBytes + kSector - 1) / kSector;
            // Nothing changed but the data and the records that describe the file and the volume.
            std::set<std::uint64_t> allowed;
            // Both the old and the new extent are allowed over the longer of the two sector
            // counts. This covers growing into the free sectors, clearing after a shrink and both
            // places of a move.
            for (std::uint64_t s = 0; s < std::max<std::uint64_t>(oldSectors, now.sectors()); ++s)
                allowed.insert({oldFirst + s, now.firstSector() + s});
            // The sectors holding the file's directory records and UDF entries may change, because
            // they carry its size and location.
            for (const auto& record : game.isoRecords)
                allowed.insert(record.sector);
            for (const auto& entry : game.udfEntries)
                allowed.insert(entry.sector);
            if (c.fit == disc::Fit::MovedToEnd) {
                // The volume descriptors, the UDF partition descriptors and integrity descriptor, the new anchor.
                allowed.insert({16, 34, 50, 64, after.size() / kSector - 1});
                // A moved file is appended, so its first sector is the old image's sector count.
                EXPECT_EQ(now.firstSector(), before.size() / kSector);
                // An independent reader must see the volume size grown to the new sector count.
                EXPECT_EQ(testsupport::isoinfoVolumeSectors(disc.iso), after.size() / kSector);
                EXPECT_TRUE(allZero(after, oldFirst * kSector, (oldFirst + oldSectors) * kSector)) << "the old sectors are cleared";
                if (form == DiscForm::Ps2) {
                    // Byte offset of the image's last sector.
                    const std::size_t last = after.size() - kSector;
                    EXPECT_EQ(after[last] | (after[last + 1] << 8), 2) << "an anchor at the volume's end";
                    // The anchor's tag must record its own sector number at offset 12.
                    EXPECT_EQ(le32(after, last + 12), last / kSector);
                    // The partition has to reach past the moved file, or UDF readers would not
                    // find it inside the partition.
                    EXPECT_GE(udfPartitionEnd(after), now.firstSector() + now.sectors());
                }
            } else {
                EXPECT_EQ(after.size(), before.size());
                EXPECT_EQ(now.firstSector(), oldFirst);
                // Everything from the end of the new content to the end of the longer extent must
                // be zero. For example, shrinking to 3000 bytes clears bytes 3000 to 10240 of the
                // extent. Shrinking to nothing clears all 5 old sectors.
                EXPECT_TRUE(allZero(after, oldFirst * kSector + c.newBytes, (oldFirst + std::max(oldSectors, now.sectors())) * kSector))
                    << "what the new content does not use is cleared";
            }
            // Any sector that differs and is not in `allowed` means the write touched something
            // unrelated to this file.
            for (const std::uint64_t sector : changedSectors(before, after))
                EXPECT_TRUE(allowed.contains(sector)) << "sector " << sector << " changed";
        }
    }
}

TEST(DiscWrite, WhatDoesNotFitIsRefusedAndTheImageStaysByteIdentical)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        GameDisc disc(form, 10000, 1);
        const auto before = testsupport::readImage(disc.iso);
        disc::DiscImage image(disc.iso);
        // 12289 bytes: the file's 5 sectors plus its 1 free sector hold 12288, so the content is
        // exactly one byte too many.
        const auto content = testsupport::randomBytes(10000 + 240 + kSector + 1, 5);
        EXPECT_EQ(failureOf([&] {
                      disc::writeFile(image, onlyFile(image), content, disc::Placement::InPlaceOnly,
                                      {.backup = disc.dir / "game.iso.GAME.DTZ.bak"});
                  }),
                  "DATA/GAME.DTZ needs 12,289 bytes, but only 12,288 fit where it lies on the disc; nothing was written.");
        // A refusal leaves the image byte-identical.
        EXPECT_EQ(testsupport::readImage(disc.iso), before);
        // No backup exists either, so the refusal happens before the backup is made.
        EXPECT_EQ(folderNames(disc.dir.path()), std::vector<std::string>{"game.iso"});
    }
}

TEST(DiscWrite, TheBackupIsKeptOnceAndNeverOverwritten)
{
    GameDisc disc(DiscForm::Ps2, 10000, 1);
    // The backup's name is built from the image's name and the file's last name component.
    const fs::path backup = disc::backupPathFor(disc.iso, disc::DiscFile{"DATA/GAME.DTZ"});
    EXPECT_EQ(backup, disc.dir / "game.iso.GAME.DTZ.bak");
    disc::DiscImage image(disc.iso);
    const auto first = testsupport::randomBytes(11000, 1);
    const auto second = testsupport::randomBytes(9000, 2);
    // 11000 bytes fits in the 5 sectors plus 1 free sector. The first write creates the backup.
    EXPECT_TRUE(disc::writeFile(image, onlyFile(image), first, disc::Placement::InPlaceOnly, {.backup = backup}).backupWritten);
    // The second write finds the backup already there, leaves it alone and reports that it wrote
    // none.
    EXPECT_FALSE(disc::writeFile(image, onlyFile(image), second, disc::Placement::InPlaceOnly, {.backup = backup}).backupWritten);
    // The backup still holds the disc's original file, not the content of the first write.
    EXPECT_EQ(testsupport::readImage(backup), disc.game());
    EXPECT_TRUE(image.read(onlyFile(image)) == second);
    // With backups off nothing is left beside the image.
    fs::remove(backup);
    // With no backup option given, no backup is made even though none exists.
    EXPECT_FALSE(disc::writeFile(image, onlyFile(image), first, disc::Placement::InPlaceOnly).backupWritten);
    EXPECT_EQ(folderNames(disc.dir.path()), std::vector<std::string>{"game.iso"});
    EXPECT_TRUE(image.read(onlyFile(image)) == first);
}

TEST(DiscWrite, AnImageChangedSinceItWasOpenedIsRefused)
{
    GameDisc disc(DiscForm::Psp, 10000);
    disc::DiscImage image(disc.iso);
    // Only the timestamp moves and the bytes stay the same, yet the write is still refused.
    fs::last_write_time(disc.iso, fs::last_write_time(disc.iso) + std::chrono::seconds(2));
    const auto before = testsupport::readImage(disc.iso);
    EXPECT_EQ(failureOf([&] { disc::writeFile(image, onlyFile(image), testsupport::randomBytes(100, 1), disc::Placement::InPlaceOnly); }),
              "game.iso was changed by another program since it was opened; nothing was written. Open it again to write it.");
    EXPECT_EQ(testsupport::readImage(disc.iso), before);
    // Opening again takes in the current state of the file, after which the same write goes
    // through.
    image.reopen();
    EXPECT_NO_THROW(disc::writeFile(image, onlyFile(image), testsupport::randomBytes(100, 1), disc::Placement::InPlaceOnly));
}


TEST(DiscWrite, AReadOnlyImageIsRefusedBeforeAnythingIsWritten)
{
    GameDisc disc(DiscForm::Ps2, 10000);
    // The image becomes read-only for everyone, while its folder is fully open. The refusal must
    // therefore come from the image itself, and a backup could have been created yet must not be.
    fs::permissions(disc.iso, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(disc.dir.path(), fs::perms::all);
    const auto before = testsupport::readImage(disc.iso);
    // The image is opened inside the lambda too, so a refusal at open or at write both produce the
    // message compared below.
    const std::string message = failureInChild(becomeOrdinaryUser, [&] {
        disc::DiscImage image(disc.iso);
        disc::writeFile(image, onlyFile(image), testsupport::randomBytes(100, 1), disc::Placement::InPlaceOnly,
                        {.backup = disc.dir / "game.iso.GAME.DTZ.bak"});
    });
    EXPECT_EQ(message, "Cannot write " + disc.iso.string() + ": Permission denied. Nothing was written to game.iso.");
    EXPECT_EQ(testsupport::readImage(disc.iso), before);
    EXPECT_EQ(folderNames(disc.dir.path()), std::vector<std::string>{"game.iso"});
}

TEST(DiscWrite, AFullDiskIsRefusedBeforeAnythingIsWritten)
{
    // Mounting needs an effective user id of 0, so other users skip the test.
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system to fill needs root; not tested as an ordinary user";
    GameDisc disc(DiscForm::Ps2, 10000);
    const fs::path folder = disc.dir / "disk";
    fs::create_directory(folder);
    const auto before = testsupport::readImage(disc.iso);
    // Room for the image and a little more: not for a moved file of 200 KiB.
    const std::string size = std::to_string((before.size() / 4096 + 16) * 4096);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
        GTEST_SKIP() << "this system does not let the test mount a small file system";
    const fs::path iso = folder / "game.iso";
    // The image is copied into the small file system, so the write runs out of room there.
    fs::copy_file(disc.iso, iso);
    std::string message;
    {
        // The DiscImage lives only in this block, so its handle on the file is closed before the
        // file system is unmounted.
        disc::DiscImage image(iso);
        message = failureOf([&] {
            disc::writeFile(image, onlyFile(image), testsupport::randomBytes(200000, 1), disc::Placement::MayMoveToEnd,
                            {.backup = folder / "game.iso.GAME.DTZ.bak"});
        });
    }
    // Read before umount, since the image and the folder's listing vanish with the file system.
    const auto after = testsupport::readImage(iso);
    const auto names = folderNames(folder);
    umount(folder.c_str());
    EXPECT_EQ(message, "Cannot write " + iso.string() + ": No space left on device. Nothing was written to game.iso.");
    EXPECT_EQ(after, before);
    // Neither a backup nor a partial file is left in the full file system.
    EXPECT_EQ(names, std::vector<std::string>{"game.iso"});
}

TEST(DiscWrite, JolietRecordsFollowTheFileToo)
{
    testsupport::DiscContents contents = testsupport::gameDisc(DiscForm::Psp, testsupport::randomBytes(10000, 1));
    // Adds a second directory tree whose records must be updated along with the primary ones.
    contents.joliet = true;
    GameDisc disc(contents);
    disc::DiscImage image(disc.iso);
    const auto content = testsupport::randomBytes(25000, 2);
    // 25000 bytes needs 13 sectors, more than the 5 the file holds, so this write moves it.
    disc::writeFile(image, onlyFile(image), content, disc::Placement::MayMoveToEnd);
    // 7z reads the Joliet tree when there is one, isoinfo and libiso9660 the primary one.
    auto expected = disc.files;
    expected["DATA/GAME.DTZ"] = content;
    expectReadersSee(disc.iso, DiscForm::Psp, expected);
}
