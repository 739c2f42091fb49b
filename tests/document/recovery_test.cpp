// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved edits kept as a patch for after a crash: written, read back, applied,
// and refused when the file changed meanwhile.
#include "document/recovery.h"

#include "dtz/file_name.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/tm2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace quill;
using namespace quill::document;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::TableKind;

namespace {

namespace fs = std::filesystem;

// typeCell edits only this column of the weapons grid, so the row number is what tells one edit
// from another in a patch.
constexpr int kColumn = 4;

// An editor's open game.dtz with its application-data folder.
struct Editor {
    // Declared first on purpose: file and data are built from dir, and members are initialised in
    // declaration order.
    TempDir dir;
    fs::path file = dir / "game.dtz";
    // Nothing is created here; recoveryFilePath puts its Recovery folder under this path.
    fs::path data = dir / "data";
    Document document;

    Editor()
    {
        // The game is written to disk before opening, so the file on disk matches what the
        // document first read. A failed open is only recorded by EXPECT, and the test goes on.
        writeFile(file, makeGameDtz(WorkMode::LcsPs2));
        EXPECT_TRUE(document.open(file).ok());
    }
    // Where keepUnsavedEdits writes, and readRecoveryFile reads, the recovery of this editor's
    // file.
    fs::path recoveryFile() const { return recoveryFilePath(data, file); }
};

// A weapons cell takes the text another row shows, as a user might type it.
void typeCell(Document& document, int row, int fromRow)
{
    tables::Grid& grid = document.grid(TableKind::Weapons);
    // The two rows must differ, or setText would change nothing and there would be no unsaved edit
    // to keep.
    ASSERT_NE(grid.text(kColumn, fromRow), grid.text(kColumn, row));
    grid.setText(kColumn, row, grid.text(kColumn, fromRow));
}

// A page of a hud texture changed as an import changes it.
void changePicture(Document& document)
{
    const auto& entries = document.textures().index.entries;
    // The hud texture is found by its name in the texture index; the ASSERT below stops the helper
    // if it is absent.
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.name == "radar_disc"; });
    ASSERT_NE(entry, entries.end());
    // The full-size level is exported to TM2 bytes, with the entry's own swizzle flag, so that it
    // can be imported back the same way.
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), WorkMode::LcsPs2, *entry, textures::kFullSizeLevel, entry->swizzled);
    // Bits are flipped in the first byte after the TM2 header, which changes the picture. A
    // recovery patch then carries one changed texture level.
    tm2[textures::kTm2HeaderSize] ^= 0x05;
    textures::importTm2(document.textureStream().bytes(), tm2, WorkMode::LcsPs2, *entry, textures::kFullSizeLevel, entry->swizzled);
}

// The time is floored to whole seconds to match recovery->written. For example, at 12.7 s this
// gives 12 s, so a note written in that same second (12 s) still passes EXPECT_GE; an unfloored
// 12.7 would not.
std::chrono::sys_seconds now()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

} // namespace

TEST(Recovery, TheFileIsNamedAfterTheAbsolutePath)
{
    TempDir dir;
    const fs::path data = dir / "data";
    const fs::path path = recoveryFilePath(data, dir / "one" / "game.dtz");
    EXPECT_EQ(path.parent_path(), data / "Recovery");
    EXPECT_TRUE(path.filename().string().ends_with("-game.dtz.json")) << path;
    // The name is 16 characters, then a dash and the file's own name with .json.
    EXPECT_EQ(path.filename().string().size(), 16 + std::string("-game.dtz.json").size());
    // A "." in the path and a relative path both give the same name as the absolute path, while
    // another folder gives another name.
    EXPECT_EQ(recoveryFilePath(data, dir / "one" / "." / "game.dtz"), path);
    EXPECT_EQ(recoveryFilePath(data, fs::relative(dir / "one" / "game.dtz")), path);
    EXPECT_NE(recoveryFilePath(data, dir / "two" / "game.dtz"), path);

    // A long name is cut between characters, short enough for any file system.
    std::string longName;
    // 120 two-byte characters make a 240-byte name, longer than the recovery name may keep.
    for (int i = 0; i < 120; ++i)
        longName += "\xC3\xA9"; // é
    const std::string name = recoveryFilePath(data, dir / fs::path(std::u8string(longName.begin(), longName.end())))
                                 .filename()
                                 .string();
    // At most a 16-character prefix, a dash, 100 bytes of the name and ".json".
    EXPECT_LE(name.size(), 16u + 1 + 100 + 5);
    // The name must end on a whole two-byte character, so the cut never splits one.
    EXPECT_EQ(name.substr(name.size() - 7), "\xC3\xA9.json");
}

TEST(Recovery, UnsavedEditsAreKeptReadBackAndAppliedAfterACrash)
{
    Editor editor;
    // With no edits, nothing is written and any earlier recovery file is removed.
    EXPECT_EQ(keepUnsavedEdits(editor.document, editor.data).kept, RecoveryKept::Removed);
    EXPECT_FALSE(fs::exists(editor.recoveryFile()));

    // One cell and one texture level are edited, so the patch should hold one of each.
    typeCell(editor.document, 3, 1);
    changePicture(editor.document);
    // Taken just before the write, so the note's time must fall between this and the later now().
    const auto before = now();
    const RecoveryOutcome kept = keepUnsavedEdits(editor.document, editor.data);
    ASSERT_EQ(kept.kept, RecoveryKept::Written) << kept.message.english();

    const std::optional<Recovery> recovery = readRecoveryFile(editor.recoveryFile());
    ASSERT_TRUE(recovery);
    // The recovery records the path it was read from.
    EXPECT_EQ(recovery->file, editor.recoveryFile());
    EXPECT_EQ(recovery->patch.cells.size(), 1u);
    EXPECT_EQ(recovery->patch.levels.size(), 1u);
    EXPECT_GE(recovery->written, before);
    EXPECT_LE(recovery->written, now());
    // It is a patch like any other: the command line's patch reads it.
    EXPECT_EQ(readPatchFile(editor.recoveryFile()), recovery->patch);

    // The editor ends without saving; the next one opens the file again.
    Document reopened;
    // The editor never saved, so this document opens the file as the editor first read it.
    ASSERT_TRUE(reopened.open(editor.file).ok());
    const ApplyResult applied = applyRecovery(reopened, *recovery);
    ASSERT_TRUE(applied.applied) << applied.summary.english();
    EXPECT_TRUE(reopened.anyCellChanged());
    // No difference remains between the reopened document and the edited one once the recovery is
    // applied.
    EXPECT_TRUE(diff(reopened, editor.document).empty());
    // Applying a recovery leaves its file in place; removing it is a separate call.
    EXPECT_TRUE(fs::exists(editor.recoveryFile()));

    EXPECT_TRUE(removeRecoveryFile(editor.recoveryFile()));
    EXPECT_FALSE(fs::exists(editor.recoveryFile()));
    // Removing a recovery file that is already gone still counts as success.
    EXPECT_TRUE(removeRecoveryFile(editor.recoveryFile()));
    // A missing recovery file reads as no recovery.
    EXPECT_FALSE(readRecoveryFile(editor.recoveryFile()));
}

TEST(Recovery, AfterASaveOnlyTheLaterEditsAreKept)
{
    Editor editor;
    typeCell(editor.document, 3, 1);
    ASSERT_TRUE(editor.document.save().fileWritten);
    // The tables as saved become the baseline for later comparisons.
    editor.document.takeSavedTablesAsRead();
    // The save stored fixed fields and cut long pedestrian names, which the
    // grids go on showing as they were read: none of that is an edit.
    EXPECT_EQ(keepUnsavedEdits(editor.document, editor.data).kept, RecoveryKept::Removed);

    typeCell(editor.document, 2, 1);
    // Only the edit made after the save is unsaved now.
    ASSERT_EQ(keepUnsavedEdits(editor.document, editor.data).kept, RecoveryKept::Written);
    const Patch patch = readRecoveryFile(editor.recoveryFile())->patch;
    ASSERT_EQ(patch.cells.size(), 1u);
    // Row 3 was saved, so only row 2 is kept.
    EXPECT_EQ(patch.cells[0].row, 2);
}

TEST(Recovery, AFileChangedMeanwhileIsNotComparedAndARecoveryNoLongerApplyingIsSetAside)
{
    Editor editor;
    typeCell(editor.document, 3, 1);
    ASSERT_EQ(keepUnsavedEdits(editor.document, editor.data).kept, RecoveryKept::Written);
    // The bytes of this recovery are kept to show that later steps leave them, or move them,
    // unchanged.
    const auto kept = readFile(editor.recoveryFile());

    // Another program writes the same cell otherwise.
    Document other;
    ASSERT_TRUE(other.open(editor.file).ok());
    typeCell(other, 3, 2);
    // The other program saves without a backup, so the folder holds only game.dtz.
    ASSERT_TRUE(other.save(OversizedDictionary::SaveTheRest, {.keepBackup = false}).fileWritten);

    typeCell(editor.document, 2, 1);
    // The file on disk no longer matches what the editor opened, so the edits are not compared
    // against it.
    const RecoveryOutcome outcome = keepUnsavedEdits(editor.document, editor.data);
    EXPECT_EQ(outcome.kept, RecoveryKept::Failed);
    EXPECT_NE(outcome.message.english().find("game.dtz has changed on disk"), std::string::npos)
        << outcome.message.english();
    // The failed attempt leaves the earlier recovery file byte for byte as it was.
    EXPECT_EQ(readFile(editor.recoveryFile()), kept);

    // After a crash the edits no longer apply to the file as it now is.
    Document reopened;
    ASSERT_TRUE(reopened.open(editor.file).ok());
    const std::optional<Recovery> recovery = readRecoveryFile(editor.recoveryFile());
    ASSERT_TRUE(recovery);
    // Row 3 on disk now differs from what the recovery was made against, so nothing is applied.
    const ApplyResult result = applyRecovery(reopened, *recovery);
    EXPECT_FALSE(result.applied);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].english().find("weapons row 3"), std::string::npos)
        << result.messages[0].english();
    EXPECT_FALSE(reopened.anyCellChanged());
    // The recovery is moved aside, not deleted: its old name is gone and one file with
    // "-game.dtz.kept-" in its name holds the same bytes.
    EXPECT_FALSE(fs::exists(editor.recoveryFile()));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(editor.recoveryFile().parent_path()))
        left.push_back(entry.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].filename().string().find("-game.dtz.kept-"), std::string::npos) << left[0];
    EXPECT_EQ(readFile(left[0]), kept);
    // The summary tells the user where the set-aside recovery now is.
    EXPECT_NE(result.summary.english().find(dtz::utf8Path(left[0])), std::string::npos) << result.summary.english();
    EXPECT_NE(result.summary.english().find("no longer apply"), std::string::npos) << result.summary.english();
}

TEST(Recovery, APatchWithoutANoteTakesTheFileTimeAndABadNoteIsRefused)
{
    Editor editor;
    typeCell(editor.document, 3, 1);
    // The patch is written as a plain patch file, with no recovery note.
    const Patch patch = unsavedEditsPatch(editor.document);
    // keepUnsavedEdits has not run, so the Recovery folder is made before the patch is written
    // into it.
    fs::create_directories(editor.recoveryFile().parent_path());
    writePatchFile(editor.recoveryFile(), patch);
    const std::chrono::sys_seconds written = std::chrono::sys_days(std::chrono::year(2026) / 12 / 13) + std::chrono::hours(3);
    // A fixed whole-second time is set as the file's modification time.
    fs::last_write_time(editor.recoveryFile(), std::chrono::file_clock::from_sys(written));
    const std::optional<Recovery> recovery = readRecoveryFile(editor.recoveryFile());
    ASSERT_TRUE(recovery);
    // With no note in the file, the written time comes from the file's modification time.
    EXPECT_EQ(recovery->written, written);
    EXPECT_EQ(recovery->patch, patch);

    std::string json = patchToJson(patch, RecoveryNote{"/games/game.dtz", written});
    // The note stores its time as UTC text with a trailing Z.
    EXPECT_NE(json.find("\"written\": \"2026-12-13T03:00:00Z\""), std::string::npos) << json;
    EXPECT_EQ(patchFileFromJson(json).recovery, (RecoveryNote{"/games/game.dtz", written}));
    // The timestamp is 20 characters long; only its month is changed, to 13, which is not a month,
    // so reading the note fails.
    json.replace(json.find("2026-12-13T03:00:00Z"), 20, "2026-13-13T03:00:00Z");
    EXPECT_THROW(patchFileFromJson(json), PatchError);
}
