// SPDX-License-Identifier: GPL-3.0-or-later
// Mod patches: what differs between two files, and putting it into a third.
#include "document/patch.h"

#include "document/compare.h"

#include "support/english_texts.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"
#include "textures/texture_browser.h"
#include "textures/tm2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

using namespace quill;
using namespace quill::document;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::TableKind;
using textures::Dictionary;

namespace {

// Opens a file into the document and fails the test if loading did not succeed, printing the
// English message. ASSERT_TRUE leaves only this helper, which is why it returns void; gtest still
// records the failure for the calling test.
void open(Document& document, const std::filesystem::path& path)
{
    const LoadResult loaded = document.open(path);
    ASSERT_TRUE(loaded.ok()) << loaded.message.english();
}

// Searches the index of the dictionary currently selected in the document, so callers select the
// dictionary first. Returns the first entry with that name, or throws std::logic_error when none
// has it.
const textures::TextureEntry& entryNamed(const Document& document, const std::string& name)
{
    const auto& entries = document.textures().index.entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const textures::TextureEntry& e) { return e.name == name; });
    if (found == entries.end())
        throw std::logic_error("no texture " + name);
    return *found;
}

// A picture edit as a user makes it: export the page as TM2, change it, import it.
struct TextureEdit {
    // The dictionary that must be selected before the texture can be found in the index.
    Dictionary dictionary;
    std::string texture;
    // The mip page that is exported and imported: page 1 for radar_disc, kFullSizeLevel for the
    // others.
    textures::MipPage page;
    // When true, only the final byte of the TM2 is changed; otherwise the first byte past the TM2
    // header is changed.
    bool paletteOnly;
};

// There is one edit per dictionary, in the order Hud, Generic, Particle, Fonts, Menu. EditedFiles
// needs Fonts to come before Menu so it can save fonts before menu is selected. DiffThenApply
// expects exactly these five levels back from the patch.
const TextureEdit kTextureEdits[] = {
    {Dictionary::Hud, "radar_disc", textures::MipPage::fromPage(1), false},
    {Dictionary::Generic, "shadow", textures::kFullSizeLevel, true},
    {Dictionary::Particle, "smoke", textures::kFullSizeLevel, false},
    {Dictionary::Fonts, "font1", textures::kFullSizeLevel, false},
    {Dictionary::Menu, "cursor", textures::kFullSizeLevel, false},
};

// Selects the dictionary, exports the chosen page of the texture as TM2 bytes, and flips bits in
// one byte. It then imports the bytes back into the texture stream at the same page and with the
// same swizzle flag. The change is unsaved and stays in the shown dictionary.
void editTexture(Document& document, const TextureEdit& edit)
{
    document.selectDictionary(edit.dictionary);
    const textures::TextureEntry entry = entryNamed(document, edit.texture);
    const WorkMode mode = document.workMode();
    auto tm2 = textures::exportTm2(document.textureStream().bytes(), mode, entry, edit.page, entry.swizzled);
    if (edit.paletteOnly)
        tm2.back() ^= 0x11; // the alpha of the last colour
    else
        tm2[textures::kTm2HeaderSize] ^= 0x05;
    // Importing with the same mode, entry, page and swizzle flag writes the altered bytes back to
    // the place they were exported from.
    textures::importTm2(document.textureStream().bytes(), tm2, mode, entry, edit.page, entry.swizzled);
}

// Gives a cell the text another row shows in the same column, as a user might type it.
void copyCell(Document& document, TableKind kind, int column, int fromRow, int toRow)
{
    tables::Grid& grid = document.grid(kind);
    // Makes sure the copy is a real change, so a diff has something to find. If both rows already
    // agree, the test fails here instead of yielding a patch that lacks this cell.
    ASSERT_NE(grid.text(column, fromRow), grid.text(column, toRow));
    grid.setText(column, toRow, grid.text(column, fromRow));
}

// Makes one cell change in each of four tables. Handling gets column 2 row 1 from row 2; Weapons
// gets column 4 row 3 from row 1; Pedstats gets column 3 row 2 from row 3. Particle's row 1 is
// renamed in column 0. These are the four changes DiffThenApply looks for.
void editCells(Document& document)
{
    copyCell(document, TableKind::Handling, 2, 2, 1);
    copyCell(document, TableKind::Weapons, 4, 1, 3);
    copyCell(document, TableKind::Pedstats, 3, 3, 2);
    document.grid(TableKind::Particle).setText(0, 1, "spark_mod"); // a record name
}

// original.dtz and edited.dtz: cells of every table and a picture of every
// dictionary changed. "fonts" is saved before "menu" is shown, as the editor
// packs only the dictionary it shows.
struct EditedFiles {
    // Members are initialised in declaration order, so dir exists before original and edited are
    // built from it. Moving dir below them would use an unconstructed member.
    TempDir dir;
    std::filesystem::path original = dir / "original.dtz";
    std::filesystem::path edited = dir / "edited.dtz";

    // Writes a synthetic game file of the given mode and copies it. It then opens the copy,
    // applies every cell and texture edit, and saves. The original stays untouched for diffs and
    // patch targets.
    explicit EditedFiles(WorkMode mode)
    {
        writeFile(original, makeGameDtz(mode));
        std::filesystem::copy_file(original, edited);
        Document document;
        open(document, edited);
        editCells(document);
        for (const TextureEdit& edit : kTextureEdits) {
            editTexture(document, edit);
            if (edit.dictionary == Dictionary::Fonts) {
                EXPECT_TRUE(document.save().fileWritten);
            }
        }
        // This save writes the remaining edits, including the cells and the Menu picture shown
        // last.
        EXPECT_TRUE(document.save().fileWritten);
    }

    // Opens both saved files afresh and diffs them, so the patch reflects only what was written to
    // disk, not the state of the editing document.
    Patch patch() const
    {
        Document before;
        Document after;
        open(before, original);
        open(after, edited);
        return diff(before, after);
    }
};

// Decompresses a whole file so tests compare image content rather than the compressor's output.
std::vector<std::uint8_t> imageOf(const std::filesystem::path& file)
{
    return zlibUncompress(readFile(file));
}

// Everything a refused patch must leave as it was.
struct Snapshot {
    // The whole uncompressed image as the document holds it.
    std::vector<std::uint8_t> image;
    std::vector<std::string> cells;
    // Which dictionary is shown. Its inflated bytes are kept too, so an unsaved import into the
    // shown packed dictionary counts as state.
    Dictionary shown;
    std::vector<std::uint8_t> shownPacked;

    // Records every cell of every table, row by row, alongside the image and the shown dictionary.
    explicit Snapshot(const Document& document)
        : image(document.image().vector()), shown(document.textures().dictionary),
          shownPacked(document.textures().inflatedDictionary.vector())
    {
        for (TableKind kind : tables::kTableKinds) {
            const tables::Grid& grid = document.grid(kind);
            for (int row = 0; row < grid.rowCount(); ++row)
                for (int column = 0; column < grid.columnCount(); ++column)
                    cells.push_back(grid.text(column, row));
        }
    }
    // Defaulted equality compares all four members, so any changed cell, image byte, selection or
    // inflated byte makes two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

// True when any message contains part as a substring.
bool mentions(const std::vector<std::string>& messages, const std::string& part)
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& message) { return message.find(part) != std::string::npos; });
}

// Puts each message on its own line for failure output; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += message + "\n";
    return text;
}

} // namespace

// For every game mode, the same file opened twice must diff to an empty patch that still records
// that mode.
TEST(Patch, DiffOfAFileWithItselfIsEmpty)
{
    TempDir dir;
    for (WorkMode mode : dtz::kGameModes) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        Document first;
        Document second;
        open(first, dir / "game.dtz");
        open(second, dir / "game.dtz");
        const Patch patch = diff(first, second);
        EXPECT_TRUE(patch.empty());
        EXPECT_EQ(patch.mode, mode);
    }
}

TEST(Patch, DiffThenApplyGivesTheEditedImage)
{
    for (WorkMode mode : dtz::kGameModes) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        const EditedFiles files(mode);
        const Patch patch = files.patch();

        // The edited cells, with their old texts and captions; not the fields
        // that any save stores by itself (pedstats btView, long names cut).
        EXPECT_EQ(patch.cells.size(), 4u);
        Document before;
        open(before, files.original);
        // A change matches only if it sits at the expected place and carries the original's text.
        // Its row caption must be the row's text in column 0 and its column caption the column's
        // text in row 0.
        const auto changes = [&](TableKind kind, int column, int row) {
            return std::any_of(patch.cells.begin(), patch.cells.end(), [&](const CellChange& cell) {
                return cell.kind == kind && cell.column == column && cell.row == row &&
                       cell.oldText == before.grid(kind).text(column, row) &&
                       cell.rowCaption == before.grid(kind).text(0, row) &&
                       cell.columnCaption == before.grid(kind).text(column, 0);
            });
        };
        EXPECT_TRUE(changes(TableKind::Handling, 2, 1));
        EXPECT_TRUE(changes(TableKind::Weapons, 4, 3));
        EXPECT_TRUE(changes(TableKind::Pedstats, 3, 2));
        EXPECT_TRUE(changes(TableKind::Particle, 0, 1));

        // Exactly the edited pages, in every dictionary.
        std::set<std::tuple<Dictionary, std::string, textures::MipPage>> levels;
        for (const LevelChange& level : patch.levels)
            levels.emplace(level.dictionary, level.texture, level.page);
        std::set<std::tuple<Dictionary, std::string, textures::MipPage>> edited;
        for (const TextureEdit& edit : kTextureEdits)
            edited.emplace(edit.dictionary, edit.texture, edit.page);
        // The levels are compared as sets of (dictionary, texture, page), so their order in the
        // patch does not matter, but any extra or missing page does.
        EXPECT_EQ(levels, edited);

        // The same from an original opened only for the comparison.
        Document scratch;
        Document after;
        open(scratch, files.original);
        open(after, files.edited);
        // diffAgainstScratch, given a document opened just for the comparison, must yield the same
        // patch as diff.
        EXPECT_EQ(diffAgainstScratch(scratch, after), patch);

        // Through its JSON form onto a fresh copy of the original.
        const Patch read = patchFromJson(patchToJson(patch));
        EXPECT_EQ(read, patch);
        std::filesystem::copy_file(files.original, files.dir / "patched.dtz");
        Document target;
        open(target, files.dir / "patched.dtz");
        // Applied without force to an untouched copy of the original, so every stale check passes
        // and no message is expected.
        const ApplyResult applied = applyPatch(target, read, false);
        ASSERT_TRUE(applied.applied) << joined(englishOf(applied.messages));
        EXPECT_TRUE(applied.messages.empty());
        // Five levels, one for each entry of kTextureEdits.
        EXPECT_EQ(applied.levelsImported, 5u);
        EXPECT_NE(applied.summary.english().find("texture levels imported (hud 1, generic 1, particle 1, fonts 1, menu 1)"),
                  std::string::npos)
            << applied.summary.english();
        ASSERT_TRUE(target.save().fileWritten);
        // Once saved, the patched file's image must equal the edited file's image byte for byte.
        // So the patch carries everything the edits saved.
        EXPECT_TRUE(imageOf(files.dir / "patched.dtz") == imageOf(files.edited));
    }
}

// diff throws PatchError naming both modes when the files differ in work mode.
TEST(Patch, DiffRefusesFilesOfDifferentModes)
{
    TempDir dir;
    writeFile(dir / "lcs.dtz", makeGameDtz(WorkMode::LcsPs2));
    writeFile(dir / "vcs.dtz", makeGameDtz(WorkMode::VcsPs2));
    Document lcs;
    Document vcs;
    open(lcs, dir / "lcs.dtz");
    open(vcs, dir / "vcs.dtz");
    try {
        diff(lcs, vcs);
        FAIL() << "a patch across work modes was made";
    } catch (const PatchError& error) {
        EXPECT_STREQ(error.what(), "The files are of different work modes, LCS PS2 and VCS PS2; a patch joins two "
                                   "files of one mode.");
    }
    Document closed;
    // A document that was never opened is refused as well; only the exception type is checked.
    EXPECT_THROW(diff(lcs, closed), PatchError);
}

// An import into a packed dictionary that is held while another is shown: a
// diff sees it, and a patch of that dictionary builds on it.
TEST(Patch, AHeldPackedDictionaryKeepsItsImportThroughADiffAndAPatch)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPsp));
    // Imports a changed full-size picture into fonts through the document's own importTexture,
    // then selects Hud. That leaves fonts held, with its import unsaved, while another dictionary
    // is shown.
    const auto importChanged = [](Document& document, const std::string& name) {
        document.selectDictionary(Dictionary::Fonts);
        const textures::TextureEntry entry = entryNamed(document, name);
        auto tm2 = textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry,
                                       textures::kFullSizeLevel, entry.swizzled);
        tm2[textures::kTm2HeaderSize] ^= 0x05;
        document.importTexture(entry, textures::kFullSizeLevel, entry.swizzled, textures::TextureFileKind::Tm2, tm2);
        document.selectDictionary(Dictionary::Hud);
    };
    // Selects fonts, which changes the shown dictionary, and returns the CRC-32 of the named
    // texture's full-size level.
    const auto crcOf = [](Document& document, const std::string& name) {
        document.selectDictionary(Dictionary::Fonts);
        return levelCrc32(document.textureStream().bytes(), entryNamed(document, name), document.workMode(),
                          textures::kFullSizeLevel);
    };
    Document original;
    Document edited;
    open(original, dir / "game.dtz");
    open(edited, dir / "game.dtz");
    importChanged(edited, "font1");
    // The diff must find the font1 import even though fonts is not the shown dictionary.
    const Patch patch = diff(original, edited);
    ASSERT_EQ(patch.levels.size(), 1u);
    EXPECT_EQ(patch.levels[0].texture, "font1");

    Document target;
    open(target, dir / "game.dtz");
    // The target gets its own import of font3, a texture the patch does not touch, before the
    // patch is applied.
    importChanged(target, "font3");
    ASSERT_TRUE(applyPatch(target, patch, false).applied);
    EXPECT_EQ(target.textures().dictionary, Dictionary::Hud);
    EXPECT_FALSE(target.isPackedEdited(Dictionary::Fonts)); // the image holds both imports packed
    const std::uint32_t font3 = crcOf(target, "font3");
    // font3's import is still there after the patch adds font1's picture.
    EXPECT_NE(font3, crcOf(original, "font3"));
    ASSERT_TRUE(target.save().fileWritten);
    Document saved;
    open(saved, dir / "game.dtz");
    // After saving and reopening, the file holds both the patch's font1 and the target's own
    // font3.
    EXPECT_EQ(crcOf(saved, "font1"), crcOf(edited, "font1"));
    EXPECT_EQ(crcOf(saved, "font3"), font3);
}

TEST(Patch, DiffSeesAnUnsavedImportOfTheShownPackedDictionary)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPsp));
    Document original;
    Document edited;
    open(original, dir / "game.dtz");
    open(edited, dir / "game.dtz");
    // Menu is left shown with an unsaved picture change, which the diff must read from the
    // inflated dictionary.
    editTexture(edited, {Dictionary::Menu, "mainsc1", textures::kFullSizeLevel, false});
    // A copy of the shown dictionary's bytes is taken before the diff, to check that the diff
    // leaves them as they were.
    const auto shownBefore = edited.textures().inflatedDictionary.vector();

    const Patch patch = diff(original, edited);
    ASSERT_EQ(patch.levels.size(), 1u);
    EXPECT_EQ(patch.levels[0].texture, "mainsc1");
    // The shown dictionary keeps its import.
    EXPECT_EQ(edited.textures().dictionary, Dictionary::Menu);
    // The diff must neither drop nor repack the shown dictionary's unsaved bytes.
    EXPECT_EQ(edited.textures().inflatedDictionary.vector(), shownBefore);
}

namespace {

// Flips the lowest bit of the fonts dictionary's position word, at the place positionWordPlace
// gives for the mode. After this, fonts no longer opens in that file; at() throws if the place
// lies outside the image.
void spoilFontsPositionWord(std::vector<std::uint8_t>& image, WorkMode mode)
{
    image.at(textures::positionWordPlace(mode, Dictionary::Fonts)) ^= 0x01;
}

// Changes the first "radar_disc" in the image to "radar_dish" by writing 'h' at index 9, the final
// 'c'. The mode is unused. The assertion ends only this helper if the name is absent.
void renameRadarDisc(std::vector<std::uint8_t>& image, WorkMode)
{
    constexpr std::string_view kName = "radar_disc";
    const auto at = std::search(image.begin(), image.end(), kName.begin(), kName.end());
    ASSERT_NE(at, image.end());
    at[9] = 'h';
}

} // namespace

TEST(Patch, DiffRefusesDictionariesThatDifferInMoreThanPictures)
{
    using Spoil = void (*)(std::vector<std::uint8_t>&, WorkMode);
    struct Case {
        const char* name;
        Spoil original;
        Spoil edited;
        const char* message; // empty: the diff is made, and is empty
    };
    // If fonts fails to open in only one file, the diff is refused. If it fails in both, fonts is
    // left out and the diff is empty. A renamed hud texture changes that dictionary's list and is
    // refused.
    const Case kCases[] = {
        {"fonts refused in the edited file", nullptr, spoilFontsPositionWord,
         "The fonts dictionary opens in only one of the two files."},
        {"fonts refused in both", spoilFontsPositionWord, spoilFontsPositionWord, ""},
        {"a texture renamed", nullptr, renameRadarDisc,
         "The hud dictionary lists other textures in the two files; a patch carries changed pictures, not changed "
         "lists."},
    };
    const WorkMode mode = WorkMode::VcsPsp;
    TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The spoilers work on the uncompressed image; both images are compressed only when
        // written.
        auto original = makeImage(mode);
        auto edited = original;
        if (c.original)
            c.original(original, mode);
        c.edited(edited, mode);
        writeFile(dir / "original.dtz", zlibCompress(original));
        writeFile(dir / "edited.dtz", zlibCompress(edited));
        Document before;
        Document after;
        open(before, dir / "original.dtz");
        open(after, dir / "edited.dtz");
        // A diff that succeeds must belong to a case with an empty message. A thrown PatchError
        // must carry exactly the case's message.
        try {
            const Patch patch = diff(before, after);
            EXPECT_STREQ("", c.message);
            EXPECT_TRUE(patch.empty());
        } catch (const PatchError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// One EditedFiles in LcsPs2 and its patch are built once for the whole suite, because building
// them saves several times. The tests here read patch_ only and copy it before changing it.
class PatchRefusal : public ::testing::Test {
protected:
    static void SetUpTestSuite() { files_ = new EditedFiles(WorkMode::LcsPs2); patch_ = new Patch(files_->patch()); }
    static void TearDownTestSuite()
    {
        delete patch_;
        delete files_;
    }

    // A fresh copy of the original, opened.
    void openCopy(Document& document) const
    {
        const auto copy = files_->dir / "target.dtz";
        std::filesystem::copy_file(files_->original, copy, std::filesystem::copy_options::overwrite_existing);
        open(document, copy);
    }

    // Returns the first level of the given dictionary. Each dictionary appears once in
    // kTextureEdits, and callers pass only dictionaries the patch has a level for.
    static LevelChange& levelOf(Patch& patch, Dictionary dictionary)
    {
        return *std::find_if(patch.levels.begin(), patch.levels.end(),
                             [&](const LevelChange& level) { return level.dictionary == dictionary; });
    }

    static EditedFiles* files_;
    static Patch* patch_;
};
// Null until SetUpTestSuite runs; TearDownTestSuite deletes both.
EditedFiles* PatchRefusal::files_ = nullptr;
Patch* PatchRefusal::patch_ = nullptr;

// Each case spoils a copy of the shared patch in one way and applies it to a fresh target with
// fonts shown. It then checks that the patch is refused and that some message holds the expected
// text. The summary must equal patchRefusalText of the messages, and the document must be
// unchanged.
TEST_F(PatchRefusal, BadPatchesChangeNothing)
{
    struct Case {
        const char* name;
        void (*spoil)(Patch&);
        // Cases with true show that even force is refused. The two stale cases use false, since
        // force would apply them.
        bool force;
        const char* message;
    };
    // For example, "page the texture lacks" asks for page 9 of smoke. "TM2 of another level" gives
    // radar_disc's page 1 the TM2 of smoke's full-size level.
    static const Case kCases[] = {
        {"another work mode", [](Patch& p) { p.mode = WorkMode::LcsPsp; }, true,
         "The patch is for LCS PSP files; this file is LCS PS2."},
        {"stale cell", [](Patch& p) { p.cells[0].oldText = "12345"; }, false, "the patch expects \"12345\"."},
        {"stale level", [](Patch& p) { levelOf(p, Dictionary::Fonts).oldCrc32 ^= 1; }, false,
         "The page 0 of the texture \"font1\" in the fonts dictionary is not the picture the patch was made from."},
        {"text the column cannot hold", [](Patch& p) { p.cells[0].newText = "fast"; }, true,
         "to \"fast\", which is no value of that column."},
        {"cell outside its table", [](Patch& p) { p.cells[0].row = 5000; }, true, "The patch changes row 5000 of the"},
        {"table of the other game", [](Patch& p) { p.cells[0].game = tables::Game::Vcs; }, true,
         "The patch changes the VCS "},
        {"texture not at its place", [](Patch& p) { levelOf(p, Dictionary::Menu).index = 40; }, true,
         "The menu dictionary has no texture \"cursor\" at position 40."},
        {"texture of another name", [](Patch& p) { levelOf(p, Dictionary::Hud).texture = "radar_dish"; }, true,
         "no texture \"radar_dish\""},
        {"page the texture lacks",
         [](Patch& p) { levelOf(p, Dictionary::Particle).page = textures::MipPage::fromPage(9); }, true,
         "page 9 does not exist"},
        {"TM2 of another level",
         [](Patch& p) { levelOf(p, Dictionary::Hud).tm2 = levelOf(p, Dictionary::Particle).tm2; }, true,
         "The TM2 file for the page 1 of the texture \"radar_disc\" in the hud dictionary does not fit"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Patch spoilt = *patch_;
        c.spoil(spoilt);
        Document document;
        openCopy(document);
        // Fonts is shown before the snapshot, so a refusal must also leave the shown dictionary
        // and its inflated bytes alone.
        document.selectDictionary(Dictionary::Fonts);
        const Snapshot before(document);

        const ApplyResult result = applyPatch(document, spoilt, c.force);
        EXPECT_FALSE(result.applied);
        EXPECT_TRUE(mentions(englishOf(result.messages), c.message)) << joined(englishOf(result.messages));
        EXPECT_EQ(result.summary, patchRefusalText(result.messages));
        EXPECT_TRUE(Snapshot(document) == before);
    }
}

// A patch for LcsPs2 files is refused on a VcsPs2 file, with and without force. The single message
// names both modes.
TEST_F(PatchRefusal, APatchForAnotherModeIsRefused)
{
    TempDir dir;
    writeFile(dir / "vcs.dtz", makeGameDtz(WorkMode::VcsPs2));
    Document document;
    open(document, dir / "vcs.dtz");
    const Snapshot before(document);
    for (bool force : {false, true}) {
        const ApplyResult result = applyPatch(document, *patch_, force);
        EXPECT_FALSE(result.applied);
        EXPECT_EQ(englishOf(result.messages), std::vector<std::string>{"The patch is for LCS PS2 files; this file is VCS PS2."});
        EXPECT_TRUE(Snapshot(document) == before);
    }
}

// The target was edited after the patch was made: a cell the patch changes and,
// unsaved in the shown "fonts", the picture the patch replaces.
TEST_F(PatchRefusal, AStalePatchIsRefusedAndForceAppliesIt)
{
    Document document;
    openCopy(document);
    const CellChange& cell = patch_->cells.front();
    // The target's cell now holds "7", which the first refusal message reports against the patch's
    // old text.
    document.grid(cell.kind).setText(cell.column, cell.row, "7");
    // A palette-only fonts change is left unsaved with fonts shown, so the level's CRC no longer
    // matches the patch's.
    editTexture(document, {Dictionary::Fonts, "font1", textures::kFullSizeLevel, true});
    const Snapshot before(document);

    const ApplyResult refused = applyPatch(document, *patch_, false);
    EXPECT_FALSE(refused.applied);
    // Two messages in this order: the cell first, then the texture level.
    ASSERT_EQ(refused.messages.size(), 2u) << joined(englishOf(refused.messages));
    EXPECT_NE(refused.messages[0].english().find("holds \"7\"; the patch expects \"" + cell.oldText + "\"."), std::string::npos)
        << refused.messages[0].english();
    EXPECT_EQ(refused.messages[1].english(), "The page 0 of the texture \"font1\" in the fonts dictionary is not the picture "
                                   "the patch was made from.");
    EXPECT_TRUE(Snapshot(document) == before);

    // Force applies the same patch despite both mismatches and reports the same messages.
    const ApplyResult forced = applyPatch(document, *patch_, true);
    ASSERT_TRUE(forced.applied) << joined(englishOf(forced.messages));
    EXPECT_EQ(forced.messages, refused.messages);
    // Applying keeps fonts as the shown dictionary.
    EXPECT_EQ(document.textures().dictionary, Dictionary::Fonts);
    ASSERT_TRUE(document.save().fileWritten);
    // The saved image equals the edited file's, so the forced patch replaced both the "7" and the
    // changed fonts picture.
    EXPECT_TRUE(imageOf(document.filePath()) == imageOf(files_->edited));
}

// A "menu" of one 256 x 256 picture whose pattern deflates well: random pixels
// in its place deflate past the room the image reserves for the dictionary.
TEST(Patch, APackedDictionaryThatWouldNoLongerFitRefusesThePatch)
{
    const WorkMode mode = WorkMode::LcsPs2;
    const dtz::PackedPlace place = dtz::packedPlace(mode, dtz::PackedDictionary::Menu);
    // The content starts with kPackedDictionaryStart zero bytes, and writeDictionary writes a
    // one-texture dictionary at that point.
    std::vector<std::uint8_t> content(textures::kPackedDictionaryStart, 0);
    const SynthTexture big{"big", 256, 256, 8, 1, true, 0};
    writeDictionary(content, mode, textures::kPackedDictionaryStart, textures::kPackedDictionaryStart + 16,
                    std::span(&big, 1));
    const auto packed = zlibCompress(content);
    // The packed menu has to fit at first so the file opens and the picture can be read.
    ASSERT_LE(packed.size(), place.maxPackedSize);
    auto image = makeImage(mode);
    // The packed bytes are copied over the menu's packed place in a freshly made image.
    std::copy(packed.begin(), packed.end(), image.begin() + place.offset);
    TempDir dir;
    writeFile(dir / "game.dtz", zlibCompress(image));

    Document document;
    open(document, dir / "game.dtz");
    document.selectDictionary(Dictionary::Menu);
    const textures::TextureEntry entry = entryNamed(document, "big");
    const auto stream = document.textureStream().bytes();
    const textures::MipPage fullSize = textures::kFullSizeLevel;
    // A hand-built level for index 0 and the full-size page. Its old CRC is the picture's current
    // one, so only the size check can refuse it.
    LevelChange level{Dictionary::Menu, "big", 0, fullSize, levelCrc32(stream, entry, mode, fullSize),
                      textures::exportTm2(stream, mode, entry, fullSize, entry.swizzled)};
    const auto noise = randomBytes(256 * 256, 7);
    // Random bytes replace the pixel data after the TM2 header, so the packed dictionary no longer
    // deflates well.
    std::copy(noise.begin(), noise.end(), level.tm2.begin() + textures::kTm2HeaderSize);
    // Hud is shown, so menu is held packed when the patch is applied.
    document.selectDictionary(Dictionary::Hud);
    const Snapshot before(document);

    // A patch with no cells and one level, forced, so staleness cannot be the reason for refusal.
    const ApplyResult result = applyPatch(document, Patch{mode, {}, {level}}, true);
    EXPECT_FALSE(result.applied);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_TRUE(result.messages[0].english().starts_with("Compressed size is large then possible, impossible to save: "))
        << result.messages[0].english();
    // The message ends with ">" followed by the largest packed size the menu's place allows.
    EXPECT_TRUE(result.messages[0].english().ends_with(">" + std::to_string(place.maxPackedSize)))
        << result.messages[0].english();
    EXPECT_TRUE(Snapshot(document) == before);
}

// Comparing with another file in the window is diff with the open file as the original.
TEST(Compare, MarksExactlyWhatDiffLists)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        SCOPED_TRACE(std::string(dtz::workModeText(mode)));
        const EditedFiles files(mode);
        Document document;
        Document other;
        open(document, files.original);
        open(other, files.edited);
        const Comparison comparison = compareWith(document, other);
        const Patch patch = diff(document, other);
        // Compare must list exactly the cells diff lists, in the same order.
        EXPECT_EQ(comparison.cells(), patch.cells);
        ASSERT_EQ(comparison.levels().size(), patch.levels.size());
        for (std::size_t i = 0; i < patch.levels.size(); ++i) {
            // Compare's levels equal diff's once the TM2 bytes are cleared, so a comparison
            // carries the places but not the pictures.
            LevelChange place = patch.levels[i];
            place.tm2.clear();
            EXPECT_EQ(comparison.levels()[i], place);
            EXPECT_TRUE(comparison.textureDiffers(place.dictionary, place.index));
        }
        // Index 4095 lies beyond any hud texture here, so it must not be reported as differing.
        EXPECT_FALSE(comparison.textureDiffers(Dictionary::Hud, 4095));

        for (const CellChange& change : patch.cells) {
            const CellChange* marked = comparison.cell(change.kind, {change.column, change.row});
            ASSERT_NE(marked, nullptr);
            EXPECT_EQ(marked->newText, other.grid(change.kind).text(change.column, change.row));
        }
        // Weapons column 4 row 4 was not edited, so no mark is returned.
        EXPECT_EQ(comparison.cell(TableKind::Weapons, {4, 4}), nullptr);

        // The record name in column 0 differs too, but is no cell a user sets.
        const std::vector<tables::CellPosition> nameAndField = {{0, 1}, {1, 1}};
        // Particle row 1 has a changed name in column 0 and an unchanged field in column 1. Taking
        // both must give no edits.
        EXPECT_TRUE(comparison.takeFromOther(document, TableKind::Particle, nameAndField).empty());
    }
}

TEST(Compare, TakingTheOtherTextsThenSavingGivesWhatThePatchGives)
{
    TempDir dir;
    writeFile(dir / "original.dtz", makeGameDtz(WorkMode::VcsPs2));
    std::filesystem::copy_file(dir / "original.dtz", dir / "edited.dtz");
    std::filesystem::copy_file(dir / "original.dtz", dir / "patched.dtz");
    std::filesystem::copy_file(dir / "original.dtz", dir / "taken.dtz");
    {
        Document edited;
        open(edited, dir / "edited.dtz");
        copyCell(edited, TableKind::Handling, 2, 2, 1);
        copyCell(edited, TableKind::Weapons, 4, 1, 3);
        copyCell(edited, TableKind::Pedstats, 3, 3, 2);
        ASSERT_TRUE(edited.save().fileWritten);
    }
    Document other;
    open(other, dir / "edited.dtz");

    Document patched;
    open(patched, dir / "patched.dtz");
    // Applies, without force, the diff from the untouched copy to the edited file.
    ASSERT_TRUE(applyPatch(patched, diff(patched, other), false).applied);
    ASSERT_TRUE(patched.save().fileWritten);

    Document taken;
    open(taken, dir / "taken.dtz");
    const Comparison comparison = compareWith(taken, other);
    // Three cells differ, since this file's Particle table was not edited.
    EXPECT_EQ(comparison.cells().size(), 3u);
    for (TableKind kind : tables::kTableKinds) {
        std::vector<tables::CellPosition> chosen;
        const tables::Grid& grid = taken.grid(kind);
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column)
                chosen.push_back({column, row}); // the whole grid selected
        // With the whole grid selected, only differing cells give edits: one in each table except
        // Particle.
        const auto edits = comparison.takeFromOther(taken, kind, chosen);
        EXPECT_EQ(edits.size(), kind == TableKind::Particle ? 0u : 1u);
        tables::setCellTexts(edits, taken.grid(kind));
    }
    // After taking the other file's texts, nothing is left to mark.
    EXPECT_TRUE(compareWith(taken, other).cells().empty());
    ASSERT_TRUE(taken.save().fileWritten);
    // Taking the texts and applying the patch must save the same image, and both must match the
    // edited file.
    EXPECT_TRUE(imageOf(dir / "taken.dtz") == imageOf(dir / "patched.dtz"));
    EXPECT_TRUE(imageOf(dir / "taken.dtz") == imageOf(dir / "edited.dtz"));
}

// compareWith refuses files of different work modes with the same PatchError message as diff.
TEST(Compare, AFileOfAnotherModeIsRefusedAsDiffRefusesIt)
{
    TempDir dir;
    writeFile(dir / "lcs.dtz", makeGameDtz(WorkMode::LcsPsp));
    writeFile(dir / "vcs.dtz", makeGameDtz(WorkMode::VcsPsp));
    Document lcs;
    Document vcs;
    open(lcs, dir / "lcs.dtz");
    open(vcs, dir / "vcs.dtz");
    try {
        compareWith(lcs, vcs);
        FAIL() << "files of two work modes were compared";
    } catch (const PatchError& error) {
        EXPECT_STREQ(error.what(), "The files are of different work modes, LCS PSP and VCS PSP; a patch joins two "
                                   "files of one mode.");
    }
}
