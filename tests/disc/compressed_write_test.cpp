// SPDX-License-Identifier: GPL-3.0-or-later
// Writing into a CSO or ZSO image: the new container holds the image a plain
// write would make, every block the write leaves alone stays as it was
// stored, and the changed ones are compressed as the image's own were.
#include "disc/disc_error.h"
#include "disc/disc_write.h"

#include "support/disc_checks.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace quill;
using namespace quill::disctest;
using testsupport::BlockFormat;

// Runs every pairing of two disc forms, four container settings and three writes, 24 in all; each
// container case carries its block size, index shift and compression level, and each write its
// size, its placement and the fit the plan must report.
TEST(CompressedWrite, TheContainerHoldsTheNewImageAndKeepsEveryUnchangedBlockAsStored)
{
    const struct {
        BlockFormat format;
        std::uint32_t blockSize;
        std::uint8_t shift;
        int level;
    } containers[] = {
        {BlockFormat::Cso, 2048, 0, 9},
        {BlockFormat::Cso, 16384, 4, 6},
        {BlockFormat::Zso, 2048, 0, 12},
        {BlockFormat::Zso, 8192, 2, 0},
    };
    const struct {
        const char* what;
        std::size_t newBytes;
        disc::Placement placement;
        disc::Fit fit;
    } writes[] = {
        {"grown in place", 10000 + 240 + 2 * 2048, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"shrunk", 4000, disc::Placement::InPlaceOnly, disc::Fit::InPlace},
        {"moved to the end", 50000, disc::Placement::MayMoveToEnd, disc::Fit::MovedToEnd},
    };
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        for (const auto& container : containers) {
            for (const auto& write : writes) {
                SCOPED_TRACE(std::string(formName(form)) + (container.format == BlockFormat::Cso ? ", CSO " : ", ZSO ") +
                             std::to_string(container.blockSize) + " shift " + std::to_string(container.shift) +
                             " level " + std::to_string(container.level) + ": " + write.what);
                // A fresh disc per run, so the plain write and the container start from the same
                // image.
                GameDisc disc(form, 10000, 2);
                const fs::path packed = disc.dir / "game.cso";
                testsupport::compressIso(disc.iso, packed, container.format, container.blockSize, container.shift, container.level);
                // The stored bytes of each block before the write, kept to count later how many
                // are left untouched.
                const auto storedBefore = testsupport::storedBlocks(packed);
                // Both writes use the same seeded content, so their results can be compared.
                const auto content = testsupport::randomBytes(write.newBytes, 11);

                // The same write into the plain image gives the image the container must now hold.
                {
                    disc::DiscImage plain(disc.iso);
                    disc::writeFile(plain, onlyFile(plain), content, write.placement);
                }
                // The progress callback must never go backwards, and its last call must reach the
                // total, which must be above zero.
                std::uint64_t lastDone = 0;
                std::uint64_t lastTotal = 0;
                {
                    disc::DiscImage image(packed);
                    const auto result = disc::writeFile(image, onlyFile(image), content, write.placement,
                                                        {.progress = [&](std::uint64_t done, std::uint64_t total) {
                                                            EXPECT_GE(done, lastDone);
                                                            lastDone = done;
                                                            lastTotal = total;
                                                        }});
                    EXPECT_EQ(result.plan.fit, write.fit);
                    // Reading the file back through the container gives the new content before the
                    // image is closed.
                    EXPECT_TRUE(image.read(result.file) == content);
                }
                EXPECT_EQ(lastDone, lastTotal);
                EXPECT_GT(lastTotal, 0u);
                const auto image = testsupport::decompressImage(packed);
                // The plain write's result is what the independent readers check in the plain image's tests.
                ASSERT_TRUE(image == testsupport::readImage(disc.iso));

                // Compressing the new image independently, at the level the
                // image was made with, gives the very same file: the
                // unchanged blocks were copied, the changed ones compressed alike.
                const fs::path again = disc.dir / "again.cso";
                // again.cso is compressed from the plainly written iso with the same settings, so
                // equal bytes show the container matches a fresh compression.
                testsupport::compressIso(disc.iso, again, container.format, container.blockSize, container.shift, container.level);
                EXPECT_TRUE(testsupport::readImage(again) == testsupport::readImage(packed));
                const auto storedAfter = testsupport::storedBlocks(packed);
                // Counts blocks whose stored bytes are equal at the same index before and after,
                // over the shorter of the two lists.
                std::size_t kept = 0;
                for (std::size_t block = 0; block < std::min(storedBefore.blocks.size(), storedAfter.blocks.size()); ++block)
                    kept += storedBefore.blocks[block] == storedAfter.blocks[block] ? 1 : 0;
                // Only the blocks the new bytes can reach, with 8192 bytes and 8 blocks of slack,
                // may change: for a 2048-byte CSO grown to 14336 bytes, (14336 + 8192) / 2048 =
                // 11, so all but 19 blocks must be kept.
                EXPECT_GE(kept, storedBefore.blocks.size() - (write.newBytes + 8192) / container.blockSize - 8);
                // The directory holds exactly three entries, so the write leaves no extra file
                // beside them.
                EXPECT_EQ(std::distance(fs::directory_iterator(disc.dir.path()), fs::directory_iterator()), 3);
            }
        }
    }
}

TEST(CompressedWrite, ABlockCompressedByAnotherProgramKeepsItsBytesWhenUnchanged)
{
    // Level 1 is what the image was made with; a block the write changes is
    // compressed at that level too, found from its neighbours.
    GameDisc disc(DiscForm::Psp, 10000);
    const fs::path packed = disc.dir / "game.cso";
    testsupport::compressIso(disc.iso, packed, BlockFormat::Cso, 2048, 0, 1);
    const auto content = testsupport::randomBytes(10100, 3);
    {
        disc::DiscImage image(packed);
        disc::writeFile(image, onlyFile(image), content, disc::Placement::InPlaceOnly);
    }
    // The written container is decompressed over disc.iso, so again.cso is a level-1 compression
    // of the same image; equal bytes show the changed blocks were compressed at level 1 too.
    testsupport::writeFile(disc.iso, testsupport::decompressImage(packed));
    const fs::path again = disc.dir / "again.cso";
    testsupport::compressIso(disc.iso, again, BlockFormat::Cso, 2048, 0, 1);
    EXPECT_TRUE(testsupport::readImage(again) == testsupport::readImage(packed));
}

TEST(CompressedWrite, AWriteKilledBeforeTheRenameLeavesTheImageAsItWas)
{
    GameDisc disc(DiscForm::Ps2, 10000);
    const fs::path packed = disc.dir / "game.zso";
    testsupport::compressIso(disc.iso, packed, BlockFormat::Zso, 2048);
    const auto before = testsupport::readImage(packed);
    // The child's hook exits with 0 right after the CopyWritten step, skipping destructors and
    // every later step; if the write returns without reaching it the child exits 1, so a status of
    // 0 shows the hook fired.
    const pid_t child = fork();
    if (child == 0) {
        disc::DiscImage image(packed);
        disc::writeFile(image, onlyFile(image), testsupport::randomBytes(30000, 1), disc::Placement::MayMoveToEnd,
                        {.backup = disc.dir / "game.zso.GAME.DTZ.bak", .afterStep = [](disc::WriteStep step) {
                             if (step == disc::WriteStep::CopyWritten)
                                 _exit(0);
                         }});
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The container's bytes are as before, it still reads the original game file, and the backup
    // written during the write holds that file too.
    EXPECT_TRUE(testsupport::readImage(packed) == before);
    disc::DiscImage image(packed);
    EXPECT_TRUE(image.read(onlyFile(image)) == disc.game());
    EXPECT_EQ(testsupport::readImage(disc.dir / "game.zso.GAME.DTZ.bak"), disc.game());
}

TEST(CompressedWrite, AReadOnlyContainerIsRefusedBeforeAnythingIsWritten)
{
    GameDisc disc(DiscForm::Psp, 10000);
    const fs::path packed = disc.dir / "game.cso";
    testsupport::compressIso(disc.iso, packed, BlockFormat::Cso, 2048);
    // The container is made read-only while its directory stays writable, so only the container's
    // own permission can stop the write.
    fs::permissions(packed, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(disc.dir.path(), fs::perms::all);
    const auto before = testsupport::readImage(packed);
    // The write runs in a child that first becomes an ordinary user, since permission bits do not
    // bind a superuser; failureInChild returns the error text the child met.
    const std::string message = failureInChild(becomeOrdinaryUser, [&] {
        disc::DiscImage image(packed);
        disc::writeFile(image, onlyFile(image), testsupport::randomBytes(100, 1), disc::Placement::InPlaceOnly);
    });
    EXPECT_EQ(message, "Cannot write " + packed.string() + ": Permission denied. Nothing was written to game.cso.");
    // The refused write leaves the container byte for byte unchanged.
    EXPECT_TRUE(testsupport::readImage(packed) == before);
}
