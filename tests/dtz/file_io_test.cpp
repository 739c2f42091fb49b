// SPDX-License-Identifier: GPL-3.0-or-later
// Writing files safely: new files that never overwrite, writes in place for
// files with several names, and telling whether a file changed on disk.
#include "dtz/file_identity.h"
#include "dtz/file_io.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace quill::dtz;
using namespace quill::testsupport;

namespace {

namespace fs = std::filesystem;

// Copies a string's characters into a byte vector for writing and comparing files.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Stamps come from a coarse clock: a second apart they surely differ.
void setTimeLater(const fs::path& path)
{
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

} // namespace

TEST(NewFile, IsWrittenWithTheBytesAndThePermissionsOfTheFileItCopies)
{
    TempDir dir;
    writeFile(dir / "game.dtz", bytes("original"));
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir / "game.dtz", perms);

    // The third argument is the file whose permissions the new file takes; the result is a
    // separate file with one link, and the folder holds just the two files, so no temporary is
    // left.
    writeNewFileAtomically(dir / "game.dtz.bak", bytes("original"), dir / "game.dtz");
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), bytes("original"));
    EXPECT_EQ(fs::status(dir / "game.dtz.bak").permissions(), perms);
    EXPECT_EQ(fs::hard_link_count(dir / "game.dtz.bak"), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(NewFile, NeverTakesANameThatIsTaken)
{
    TempDir dir;
    writeFile(dir / "game.dtz", bytes("now"));
    writeFile(dir / "kept.bak", bytes("first"));
    // A dangling symbolic link counts as a taken name even though its target does not exist;
    // writing must not create that target.
    fs::create_symlink(dir / "nowhere", dir / "dangling.bak");
    for (const char* name : {"kept.bak", "dangling.bak"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(nameTaken(dir / name));
        try {
            writeNewFileAtomically(dir / name, bytes("second"), dir / "game.dtz");
            ADD_FAILURE() << "an existing name was written over";
        } catch (const FileError& error) {
            // The error carries the system's text for an existing name, checked as a substring.
            EXPECT_NE(std::string(error.what()).find("File exists"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(readFile(dir / "kept.bak"), bytes("first"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // Three entries remain, game.dtz, kept.bak and the link, so no temporary stays after a refused
    // write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(InPlace, EveryNameSeesTheNewBytesAndALongerFileKeepsItsTail)
{
    TempDir dir;
    writeFile(dir / "game.dtz", bytes("0123456789"));
    // A hard link makes game.dtz and deployed.dtz two names of one file, so a write in place
    // through either shows in both.
    fs::create_hard_link(dir / "game.dtz", dir / "deployed.dtz");

    const FileStamp stamp = overwriteFileInPlace(dir / "deployed.dtz", bytes("abc"));
    // Three bytes over a ten-byte file replace only its first three; the tail 3456789 stays.
    EXPECT_EQ(readFile(dir / "game.dtz"), bytes("abc3456789"));
    // The returned stamp matches the file as seen through its other name.
    EXPECT_EQ(stamp, fileStamp(dir / "game.dtz"));
    overwriteFileInPlace(dir / "game.dtz", bytes("ABCDEFGHIJKLMN"));
    EXPECT_EQ(readFile(dir / "deployed.dtz"), bytes("ABCDEFGHIJKLMN"));
    // After the longer write both names still share one file with two links.
    EXPECT_EQ(fs::hard_link_count(dir / "game.dtz"), 2u);
}

TEST(Replace, TellsTheStampOfTheFileItWrote)
{
    TempDir dir;
    writeFile(dir / "game.dtz", bytes("old"));
    const ReplacedFile written = replaceFileAtomically(dir / "game.dtz", bytes("newer"));
    EXPECT_EQ(written.stamp, fileStamp(dir / "game.dtz"));
    EXPECT_EQ(written.stamp.size, 5u);
    // ownerNote stays empty for this plain replacement.
    EXPECT_TRUE(written.ownerNote.empty());
}

TEST(DiskChange, SizeAndTimeFirstThenTheBytes)
{
    const struct {
        const char* what;
        void (*change)(const fs::path& file);
        DiskChange expected;
    } cases[] = {
        {"nothing", [](const fs::path&) {}, DiskChange::Unchanged},
        {"touched only", setTimeLater, DiskChange::Unchanged},
        {"the same bytes written again", [](const fs::path& file) {
             writeFile(file, bytes("original bytes"));
             setTimeLater(file);
         }, DiskChange::Unchanged},
        {"other bytes of the same size", [](const fs::path& file) {
             // Same length and a newer time, but other bytes: only comparing the bytes can tell
             // this from the same bytes written again.
             writeFile(file, bytes("ORIGINAL BYTES"));
             setTimeLater(file);
         }, DiskChange::Changed},
        {"another size", [](const fs::path& file) { writeFile(file, bytes("original bytes, longer")); },
         DiskChange::Changed},
        {"deleted", [](const fs::path& file) { fs::remove(file); }, DiskChange::Gone},
        {"moved away", [](const fs::path& file) { fs::rename(file, file.parent_path() / "moved.dtz"); },
         DiskChange::Gone},
        {"a folder in its place", [](const fs::path& file) {
             fs::remove(file);
             // A folder at the path counts as Changed, not Gone.
             fs::create_directory(file);
         }, DiskChange::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir / "game.dtz";
        writeFile(file, bytes("original bytes"));
        // known is not const because compareWithDisk may take the new time into its stamp, as
        // checked below.
        FileIdentity known = identityOf(*fileStamp(file), bytes("original bytes"));
        c.change(file);
        EXPECT_EQ(compareWithDisk(file, known), c.expected);
        if (c.expected == DiskChange::Unchanged) {
            // The new time is taken, so that the bytes are not read again.
            EXPECT_EQ(known.stamp, fileStamp(file));
        }
    }
}
