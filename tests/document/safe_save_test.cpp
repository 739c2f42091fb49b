// SPDX-License-Identifier: GPL-3.0-or-later
// What a save keeps of the file it replaces: a backup of the original, the
// file's owner and its other names; and how it meets a file changed or gone.
#include "document/document.h"

#include "support/english_texts.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quill::dtz;
using namespace quill::document;
using namespace quill::testsupport;

namespace {

namespace fs = std::filesystem;

// A game.dtz freshly written to a temporary folder and opened, with its bytes kept in original for
// later comparisons.
struct OpenGame {
    TempDir dir;
    fs::path file = dir / "game.dtz";
    std::vector<std::uint8_t> original = makeGameDtz(WorkMode::LcsPs2);
    Document document;

    OpenGame()
    {
        writeFile(file, original);
        EXPECT_TRUE(document.open(file).ok());
    }
    // An edit that reaches the file, different each time.
    void edit()
    {
        // Each call flips the lowest bit of byte 16 of the image, so each save differs from the
        // one before it.
        document.image().bytes()[16] ^= 0x01;
    }
    // The file a save of the document's image gives when nothing else was there.
    std::vector<std::uint8_t> stream() const { return zlibCompress(document.image().bytes()); }
    // Counts every entry in the temporary folder, so stray backups or leftover temporary files
    // show up.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
    }
};

void setTimeLater(const fs::path& path)
{
    // Only the modification time moves, by one second; the bytes stay the same.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

} // namespace

TEST(ChangedOnDisk, AChangeIsToldFromATouchAndAFileGone)
{
    OpenGame game;
    EXPECT_EQ(game.document.diskChange(), DiskChange::Unchanged);
    setTimeLater(game.file);
    // A touch alone is not a change, so more than the modification time is compared.
    EXPECT_EQ(game.document.diskChange(), DiskChange::Unchanged);

    // Another program writes other bytes of the same size.
    auto other = game.original;
    // Same size, last byte altered, and the time moved as well: this is reported as a change.
    other.back() ^= 0xFF;
    writeFile(game.file, other);
    setTimeLater(game.file);
    EXPECT_EQ(game.document.diskChange(), DiskChange::Changed);

    // The user chose to overwrite it: the saved file is the one known now.
    ASSERT_TRUE(game.document.save().fileWritten);
    // A save makes the written file the one the document knows.
    EXPECT_EQ(game.document.diskChange(), DiskChange::Unchanged);

    fs::remove(game.file);
    EXPECT_EQ(game.document.diskChange(), DiskChange::Gone);
}

TEST(ChangedOnDisk, AFileGoneIsWrittenAnewOnlyWhenAsked)
{
    OpenGame game;
    // The file is moved away rather than removed, so the test can later check that the moved file
    // is left untouched.
    fs::rename(game.file, game.dir / "moved.dtz");
    game.edit();
    // A default save refuses to recreate a file that is gone and reports a SaveFileError.
    SaveResult result = game.document.save();
    EXPECT_FALSE(result.fileWritten);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<SaveFileError>(result.events[0]));
    EXPECT_NE(result.texts()[0].english().find("deleted or moved away"), std::string::npos)
        << result.texts()[0].english();
    EXPECT_FALSE(fs::exists(game.file));

    // writeGoneFile lets the save create the file anew.
    result = game.document.save(OversizedDictionary::SaveTheRest, {.writeGoneFile = true});
    ASSERT_TRUE(result.fileWritten) << result.texts().front().english();
    EXPECT_TRUE(result.events.empty());
    // Just the new stream: the old file's bytes beyond it went with it; and nothing to back up.
    EXPECT_EQ(readFile(game.file), game.stream());
    // With no file left to copy, no backup is made.
    EXPECT_FALSE(fs::exists(backupPath(game.file)));
    EXPECT_EQ(game.document.diskChange(), DiskChange::Unchanged);
    // The moved file keeps the original bytes.
    EXPECT_EQ(readFile(game.dir / "moved.dtz"), game.original);
}

TEST(WriteRisks, EachSituationIsToldAndSaveRefusesWhatIsNotAgreedTo)
{
    // Backups are off only in the cases that use noBackup.
    const WriteOptions noBackup{.keepBackup = false};
    const struct {
        const char* what;
        std::function<void(const OpenGame&)> onDisk;
        WriteOptions options;
        std::vector<WriteRisk> risks;
        // The save's own refusal, for a risk it looks for; a change on disk is the caller's to ask about.
        std::optional<WriteRisk> refused;
    } cases[] = {
        {"as opened", [](const OpenGame&) {}, noBackup, {}, std::nullopt},
        {"changed", [](const OpenGame& game) { writeFile(game.file, game.stream()); }, {}, {WriteRisk::ChangedOnDisk},
         std::nullopt},
        {"gone", [](const OpenGame& game) { fs::remove(game.file); }, {}, {WriteRisk::Gone}, WriteRisk::Gone},
        {"gone, agreed", [](const OpenGame& game) { fs::remove(game.file); }, {.writeGoneFile = true}, {},
         std::nullopt},
        {"hard linked, backups on", [](const OpenGame& game) { fs::create_hard_link(game.file, game.dir / "b.dtz"); },
         {}, {}, std::nullopt},
        {"hard linked, backups off", [](const OpenGame& game) { fs::create_hard_link(game.file, game.dir / "b.dtz"); },
         noBackup, {WriteRisk::InPlaceWithoutBackup}, WriteRisk::InPlaceWithoutBackup},
        {"changed and hard linked, backups off",
         [](const OpenGame& game) {
             // The file's bytes change first, then a second name is linked to it, so both risks
             // apply.
             writeFile(game.file, game.stream());
             fs::create_hard_link(game.file, game.dir / "b.dtz");
         },
         noBackup, {WriteRisk::ChangedOnDisk, WriteRisk::InPlaceWithoutBackup}, WriteRisk::InPlaceWithoutBackup},
    };
    // Each case starts from a fresh OpenGame in its own folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGame game;
        c.onDisk(game);
        // writeRisks lists risks in the order the cases give. A change on disk is only reported:
        // save still writes, so it is the caller who must ask the user.
        EXPECT_EQ(game.document.writeRisks(c.options), c.risks);
        const SaveResult result = game.document.save(OversizedDictionary::SaveTheRest, c.options);
        // The save writes exactly when the case expects no refusal.
        EXPECT_EQ(result.fileWritten, !c.refused);
        if (c.refused) {
            // A refused save gives just one text, the refusal for its risk.
            EXPECT_EQ(result.texts(), std::vector{writeRefusalText(*c.refused, game.file)});
        }
    }
}

TEST(WriteRisks, OneTextForEachAndItsRefusal)
{
    const fs::path file = fs::path("games") / "game.dtz";
    EXPECT_EQ(writeRiskText(WriteRisk::ChangedOnDisk, file).english(),
              "game.dtz was changed by another program since it was opened.");
    EXPECT_EQ(writeRiskText(WriteRisk::Gone, file).english(),
              "game.dtz is no longer there: it was deleted or moved away since it was opened.");
    EXPECT_EQ(writeRiskText(WriteRisk::InPlaceWithoutBackup, file).english(),
              "game.dtz has other names (hard links), so it is written in place for every name to see the save. "
              "Backups are turned off, so no copy of the file is kept first, and an interrupted save could leave "
              "it damaged.");
    EXPECT_EQ(writeRefusalText(WriteRisk::Gone, file).english(),
              "game.dtz is no longer there: it was deleted or moved away since it was opened. Nothing was written.");
    // The extra text is appended after "Nothing was written;".
    EXPECT_EQ(writeRefusalText(WriteRisk::ChangedOnDisk, file, quill::text::UserText::verbatim("write a copy")).english(),
              "game.dtz was changed by another program since it was opened. Nothing was written; write a copy.");
}

TEST(Backup, TheFirstSaveKeepsTheOriginalAndNoSaveOverwritesIt)
{
    OpenGame game;
    // The backup is the file's name with .bak appended.
    EXPECT_EQ(backupPath(game.file), game.dir / "game.dtz.bak");
    ASSERT_TRUE(game.document.save().fileWritten);
    // The first save backs up the file as it was opened.
    EXPECT_EQ(readFile(game.dir / "game.dtz.bak"), game.original);
    const auto firstSave = readFile(game.file);

    game.edit();
    ASSERT_TRUE(game.document.save().fileWritten);
    EXPECT_NE(readFile(game.file), firstSave);
    // A later save leaves the existing backup alone.
    EXPECT_EQ(readFile(game.dir / "game.dtz.bak"), game.original);

    // Gone, a backup is made again of the file as it then is.
    fs::remove(game.dir / "game.dtz.bak");
    const auto secondSave = readFile(game.file);
    game.edit();
    ASSERT_TRUE(game.document.save().fileWritten);
    // Once the backup is removed, the next save backs up the file as it stood just before that
    // save.
    EXPECT_EQ(readFile(game.dir / "game.dtz.bak"), secondSave);
    // Only game.dtz and its backup remain; no temporary file is left behind.
    EXPECT_EQ(game.entries(), 2u);
}

TEST(Backup, NoneWithTheOptionOffOrForACopy)
{
    const std::vector<std::uint8_t> older{'o', 'l', 'd', 'e', 'r'};
    const struct {
        const char* what;
        bool bakThere;
        bool copy;
        WriteOptions options;
        std::size_t entries;
    } cases[] = {
        {"an existing backup", true, false, {}, 2},
        {"backups off", false, false, {.keepBackup = false}, 1},
        {"a copy", false, true, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenGame game;
        // A backup already there is planted with other bytes, to show that a save leaves it alone.
        if (c.bakThere)
            writeFile(backupPath(game.file), older);
        const SaveResult result = c.copy ? game.document.saveCopyAs(game.dir / "copy.dtz")
                                         : game.document.save(OversizedDictionary::SaveTheRest, c.options);
        ASSERT_TRUE(result.fileWritten);
        EXPECT_EQ(fs::exists(backupPath(game.file)), c.bakThere);
        if (c.bakThere) {
            EXPECT_EQ(readFile(backupPath(game.file)), older);
        }
        EXPECT_FALSE(fs::exists(game.dir / "copy.dtz.bak"));
        // An existing backup gives game.dtz and .bak; backups off gives game.dtz alone; a copy
        // gives game.dtz and copy.dtz.
        EXPECT_EQ(game.entries(), c.entries);
    }
}

TEST(HardLinks, EveryNameSeesTheSaveOnceTheBackupIsOnDisk)
{
    OpenGame game;
    fs::create_hard_link(game.file, game.dir / "deployed.dtz");
    game.edit();
    // With backups on, a hard-linked file carries no risk.
    EXPECT_TRUE(game.document.writeRisks({}).empty());
    const SaveResult result = game.document.save();
    ASSERT_TRUE(result.fileWritten);
    EXPECT_TRUE(result.events.empty());

    const auto saved = readFile(game.file);
    EXPECT_NE(saved, game.original);
    EXPECT_EQ(readFile(game.dir / "deployed.dtz"), saved);
    // The same file is still behind both names, so it was written in place.
    EXPECT_TRUE(fs::equivalent(game.file, game.dir / "deployed.dtz"));
    EXPECT_EQ(readFile(backupPath(game.file)), game.original);
    // The backup is its own copy, not another link to the file.
    EXPECT_EQ(fs::hard_link_count(backupPath(game.file)), 1u);
    EXPECT_EQ(game.document.diskChange(), DiskChange::Unchanged);
}

TEST(HardLinks, WithoutABackupOnlyWhenTheCallerAgreed)
{
    OpenGame game;
    fs::create_hard_link(game.file, game.dir / "deployed.dtz");
    game.edit();
    const WriteOptions noBackup{.keepBackup = false};
    // Writing in place without a backup is a risk here, and save refuses it.
    EXPECT_EQ(game.document.writeRisks(noBackup), std::vector{WriteRisk::InPlaceWithoutBackup});
    SaveResult result = game.document.save(OversizedDictionary::SaveTheRest, noBackup);
    EXPECT_FALSE(result.fileWritten);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<SaveFileError>(result.events[0]));
    // After the refusal, both names still show the original bytes.
    EXPECT_EQ(readFile(game.file), game.original);
    EXPECT_EQ(readFile(game.dir / "deployed.dtz"), game.original);

    // writeLinkedFileInPlace accepts that risk, so the save writes in place with no backup.
    const WriteOptions agreed{.keepBackup = false, .writeLinkedFileInPlace = true};
    EXPECT_TRUE(game.document.writeRisks(agreed).empty());
    result = game.document.save(OversizedDictionary::SaveTheRest, agreed);
    ASSERT_TRUE(result.fileWritten);
    EXPECT_NE(readFile(game.file), game.original);
    EXPECT_EQ(readFile(game.dir / "deployed.dtz"), readFile(game.file));
    EXPECT_FALSE(fs::exists(backupPath(game.file)));
}

#ifndef _WIN32
TEST(Owner, AFileOfAnotherUserAndGroupKeepsThem)
{
    // Giving a file to another user needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr uid_t kNobody = 65534;
    OpenGame game;
    // The file is given to another user and group before the save.
    ASSERT_EQ(chown(game.file.c_str(), kNobody, kNobody), 0);
    game.edit();
    const SaveResult result = game.document.save();
    ASSERT_TRUE(result.fileWritten);
    EXPECT_TRUE(result.events.empty()) << result.texts().front().english();
    // Both the saved file and its backup keep that owner and group.
    for (const fs::path& file : {game.file, backupPath(game.file)}) {
        SCOPED_TRACE(file.filename().string());
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNobody);
    }
}
#endif
