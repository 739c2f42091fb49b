// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/batch_import.h"

#include "support/english_texts.h"
#include "support/synth.h"
#include "support/synth_pictures.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"
#include "dtz/file_name.h"
#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/texture_level.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quill;
using namespace quill::testsupport;
using dtz::utf8Path;
using dtz::WorkMode;
using textures::Dictionary;
using textures::TextureFileKind;

namespace {

// Writes a fresh synthetic game.dtz for the mode into dir, replacing any earlier one, and opens
// it. The ASSERT returns only from this helper, so callers keep running even if the open fails.
void open(document::Document& document, const TempDir& dir, WorkMode mode)
{
    writeFile(dir / "game.dtz", makeGameDtz(mode));
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
}

// What a full export writes: one folder per dictionary, every texture's page 0
// and, for textures with more levels, page 1 too.
void exportAll(document::Document& document, const std::filesystem::path& folder, TextureFileKind kind)
{
    // Selecting a dictionary switches what textures() and textureStream() return, so each
    // dictionary's entries are read from its own stream.
    for (Dictionary dictionary : textures::kDictionaries) {
        document.selectDictionary(dictionary);
        const auto dictionaryFolder = folder / std::string(textures::dictionaryName(dictionary));
        std::filesystem::create_directories(dictionaryFolder);
        for (const textures::TextureEntry& entry : document.textures().index.entries)
            for (std::uint32_t number = 0; number < std::min(textures::pageCount(entry), 2u); ++number) {
                const auto page = textures::MipPage::fromPage(number);
                writeFile(dictionaryFolder / textures::textureFileName(entry.name, page, kind),
                          textures::exportTextureFile(kind, document.textureStream().bytes(), document.workMode(),
                                                      entry, page, entry.swizzled));
            }
    }
    // Whatever was selected before, hud is left selected afterwards.
    document.selectDictionary(Dictionary::Hud);
}

// Searches only the selected dictionary and throws when the name is absent, so a wrong selection
// fails loudly instead of quietly matching nothing.
const textures::TextureEntry& entryNamed(const document::Document& document, const std::string& name)
{
    for (const textures::TextureEntry& entry : document.textures().index.entries)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("no texture " + name);
}

// Decodes one level from the selected dictionary's stream and converts it with mixedView for the
// work mode, giving the same RGBA form that a PNG export compares against.
textures::RgbaPicture levelPicture(document::Document& document, const std::string& name,
                                   textures::MipPage page = textures::kFullSizeLevel)
{
    const textures::TextureEntry& entry = entryNamed(document, name);
    return textures::mixedView(
        textures::decodeLevel(document.textureStream().bytes(), document.workMode(), entry, page, entry.swizzled),
        document.workMode());
}

} // namespace

// An export re-imported unchanged must reproduce the image byte for byte, in every game mode and
// for every texture file kind.
TEST(BatchImport, AnUnchangedExportComesBackWithEveryByte)
{
    TempDir dir;
    for (WorkMode mode : dtz::kGameModes)
        for (TextureFileKind kind : textures::kTextureFileKinds) {
            SCOPED_TRACE(testing::Message() << workModeName(mode) << " " << textures::extensionOf(kind));
            document::Document document;
            open(document, dir, mode);
            // The same folder is reused for every kind. A leftover file of an earlier kind would
            // name the same texture page and be refused as a duplicate.
            std::filesystem::remove_all(dir / "out");
            exportAll(document, dir / "out", kind);
            const auto before = document.image().vector();
            // The options hold the folder, an optional single dictionary (empty here, so the
            // dictionary subfolders are searched), and the import settings.
            const document::BatchImport batch = document::importFolder(document, {dir / "out", {}, {}});
            ASSERT_TRUE(batch.ok()) << batch.problems.front().english();
            // More than 10 files must be matched, so the check cannot pass with an empty import.
            EXPECT_GT(batch.imported.size(), 10u);
            EXPECT_EQ(document.image().vector(), before);
        }
}

TEST(BatchImport, PaintedFilesLandInTheImageAndThePackedDictionaries)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::LcsPs2);
    exportAll(document, dir / "out", TextureFileKind::Png);
    // A new picture for the hud's radar_disc and one pixel of fonts' font3 page 1
    // painted with another of its colours.
    writeFile(dir / "out/hud/radar_disc.png", textures::encodePng(gradientPicture(64, 64, 1000)));
    document.selectDictionary(Dictionary::Fonts);
    // Page 1 is written under the export name font3_1.png, the name the import matches.
    textures::RgbaPicture font3 = levelPicture(document, "font3", textures::MipPage::fromPage(1));
    // Copying a pixel from elsewhere in the same picture keeps every colour inside the existing
    // palette, so the level can come back exactly.
    font3.at(0, 0) = font3.at(5, 0);
    writeFile(dir / "out/fonts/font3_1.png", textures::encodePng(font3));
    document.selectDictionary(Dictionary::Hud);

    const document::BatchImport batch =
        document::importFolder(document, {dir / "out", {}, {.dither = true, .rebuildMips = true}});
    ASSERT_TRUE(batch.ok()) << batch.problems.front().english();
    const auto summary = englishOf(batch.summary());
    // The summary opens with a count line for each dictionary, beginning with hud.
    EXPECT_EQ(summary.front(), "hud: 6 file(s) imported");
    const auto line = std::find_if(summary.begin(), summary.end(), [](const std::string& text) {
        return text.find("radar_disc.png -> hud \"radar_disc\" page 0: quantised to 256 colours, 2 smaller level(s) rebuilt") !=
               std::string::npos;
    });
    EXPECT_NE(line, summary.end());
    // A save followed by a fresh open proves that the edits were packed into the file and not only
    // held in memory.
    ASSERT_TRUE(document.save().fileWritten);

    document::Document again;
    ASSERT_TRUE(again.open(dir / "game.dtz").ok());
    // After quantising, the reopened picture is compared with what the document now shows, not
    // with the gradient itself.
    EXPECT_EQ(levelPicture(again, "radar_disc").pixels, levelPicture(document, "radar_disc").pixels);
    again.selectDictionary(Dictionary::Fonts);
    // font3 kept its palette, so the reopened level equals the painted picture exactly.
    EXPECT_EQ(levelPicture(again, "font3", textures::MipPage::fromPage(1)).pixels, font3.pixels);
}

// Every bad file is reported with its full path, and if even one fails, nothing is imported: not
// the image, not the selected dictionary's stream, and not the file on disk.
TEST(BatchImport, OneBadFileNamesItselfAndNothingChanges)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::VcsPsp);
    exportAll(document, dir / "out", TextureFileKind::Png);
    // The exported shadow level is 32 x 32, so a 16 x 16 picture is refused for its size.
    writeFile(dir / "out/generic/shadow.png", textures::encodePng(gradientPicture(16, 16, 40)));
    writeFile(dir / "out/menu/cursor.png", std::vector<std::uint8_t>{'n', 'o', 't'});
    writeFile(dir / "out/hud/unknown.bmp", bmpFile(gradientPicture(4, 4, 3), BmpLayout::Rgb24));
    // Holds PNG bytes under a .tm2 name. The problem is reported as two files aiming at one page,
    // next to the exported arrow.png.
    writeFile(dir / "out/hud/arrow.tm2", readFile(dir / "out/hud/radar_disc.png"));
    writeFile(dir / "out/hud/notes.txt", std::vector<std::uint8_t>{'x'}); // not a texture file: not looked at
    // Menu is selected so that textureStream() below captures the menu's bytes to compare
    // afterwards.
    document.selectDictionary(Dictionary::Menu);
    const auto image = document.image().vector();
    const auto menu = document.textureStream().vector();
    const auto file = readFile(dir / "game.dtz");

    const document::BatchImport batch = document::importFolder(document, {dir / "out", {}, {}});
    EXPECT_FALSE(batch.ok());
    const std::string out = utf8Path(dir / "out");
    // Problems come in dictionary order (hud, then generic, then menu), and within hud arrow.tm2
    // comes before unknown.bmp. The file that is not a picture is named as such.
    EXPECT_EQ(englishOf(batch.problems), (std::vector<std::string>{
                                  out + "/hud/arrow.tm2: " + out + "/hud/arrow.png is meant for the same texture page.",
                                  out + "/hud/unknown.bmp: no texture page of the hud dictionary has this name.",
                                  out + "/generic/shadow.png: The picture is 16 x 16; the texture level is 32 x 32.",
                                  out + "/menu/cursor.png: The file is neither a PNG nor a BMP picture.",
                              }));
    EXPECT_EQ(document.image().vector(), image);
    EXPECT_EQ(document.textureStream().vector(), menu);
    EXPECT_EQ(readFile(dir / "game.dtz"), file);
}

TEST(BatchImport, OneDictionarysFolderAndTheShownDictionarysUnsavedEdits)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::LcsPsp);
    document.selectDictionary(Dictionary::Menu);
    // An unsaved import into the shown menu, then a batch of the menu's folder holding another texture.
    const textures::TextureEntry mainsc1 = entryNamed(document, "mainsc1");
    textures::RgbaPicture painted = levelPicture(document, "mainsc1");
    painted.at(1, 1) = painted.at(2, 2);
    // Writes the painted level straight into the shown menu's stream without saving, which leaves
    // an unsaved edit for the batch to meet.
    textures::importPicture(document.textureStream().bytes(), {painted, true}, document.workMode(), mainsc1,
                            textures::kFullSizeLevel, mainsc1.swizzled);
    std::filesystem::create_directories(dir / "menu");
    textures::RgbaPicture cursor = levelPicture(document, "cursor");
    cursor.at(0, 0) = cursor.at(9, 9);
    writeFile(dir / "menu/cursor.png", textures::encodePng(cursor));

    // With the dictionary given, the folder itself is read as the menu's folder, not searched for
    // dictionary subfolders.
    const document::BatchImport batch = document::importFolder(document, {dir / "menu", Dictionary::Menu, {}});
    ASSERT_TRUE(batch.ok()) << batch.problems.front().english();
    // The summary names just the one file, and because the cursor was painted with its own colours
    // its palette is kept.
    EXPECT_EQ(englishOf(batch.summary()), (std::vector<std::string>{"menu: 1 file(s) imported",
                                                         utf8Path(dir / "menu/cursor.png") +
                                                             " -> menu \"cursor\" page 0: palette kept"}));
    // Both edits are shown and both are packed into the image.
    EXPECT_EQ(levelPicture(document, "mainsc1").pixels, painted.pixels);
    EXPECT_EQ(levelPicture(document, "cursor").pixels, cursor.pixels);
    document::Document again;
    // A saved copy opened anew proves that both the earlier unsaved edit and the batch edit were
    // packed into the written file.
    ASSERT_TRUE(document.saveCopyAs(dir / "copy.dtz").fileWritten);
    ASSERT_TRUE(again.open(dir / "copy.dtz").ok());
    again.selectDictionary(Dictionary::Menu);
    EXPECT_EQ(levelPicture(again, "mainsc1").pixels, painted.pixels);
    EXPECT_EQ(levelPicture(again, "cursor").pixels, cursor.pixels);
}

// Three kinds of folder are reported, each with its own message: a dictionary folder with no
// texture files, a path that does not exist, and a folder with no dictionary folders.
TEST(BatchImport, FoldersWithoutTextureFilesAreReported)
{
    TempDir dir;
    document::Document document;
    open(document, dir, WorkMode::VcsPs2);
    std::filesystem::create_directories(dir / "empty/hud");
    const std::string empty = utf8Path(dir / "empty");
    // Only empty/hud exists, and a dictionary folder with no texture files is reported under the
    // folder that was given.
    EXPECT_EQ(englishOf(document::importFolder(document, {dir / "empty", {}, {}}).problems),
              std::vector<std::string>{"No .tm2, .png or .bmp file of a texture was found in " + empty + "."});
    EXPECT_EQ(englishOf(document::importFolder(document, {dir / "empty/hud/x", {}, {}}).problems),
              std::vector<std::string>{"The folder " + empty + "/hud/x does not exist."});
    // The temp folder holds game.dtz and empty/, but none of the five dictionary folder names at
    // its top level.
    EXPECT_EQ(englishOf(document::importFolder(document, {dir.path(), {}, {}}).problems),
              std::vector<std::string>{"The folder " + utf8Path(dir.path()) +
                                       " holds none of the dictionary folders hud, generic, particle, fonts and menu."});
}

TEST(BatchImport, FilesAreMatchedByTheExportNameRule)
{
    // Names a folder would not take are cleaned on export and matched so on
    // import, whatever the letter case of the extension; names that clean to
    // one file name cannot be told apart.
    const WorkMode mode = WorkMode::LcsPs2;
    // A hand-built image lets the hud hold names that contain '/', ':' and '?'.
    auto image = makeImage(mode);
    const std::vector<SynthTexture> hud{{"ui/arrow", 32, 32, 8, 1, true, 0},
                                        {"a:b", 16, 16, 4, 1, true, 0},
                                        {"a?b", 16, 16, 4, 1, true, 0}};
    // The custom hud is written from the hud's start offset through to the end of the image.
    writeDictionary(image, mode, textures::dictionaryStart(mode, Dictionary::Hud), image.size(), hud);
    TempDir dir;
    writeFile(dir / "game.dtz", zlibCompress(image));
    document::Document document;
    ASSERT_TRUE(document.open(dir / "game.dtz").ok());
    const textures::TextureEntry& arrow = entryNamed(document, "ui/arrow");
    // The '/' in the name becomes '_' in the exported file name.
    EXPECT_EQ(textures::textureFileName(arrow.name, textures::kFullSizeLevel, TextureFileKind::Png), "ui_arrow.png");

    textures::RgbaPicture painted = levelPicture(document, "ui/arrow");
    painted.at(3, 3) = painted.at(4, 4);
    std::filesystem::create_directories(dir / "hud");
    std::filesystem::create_directories(dir / "both");
    // The upper-case extension .PNG is still matched to the texture.
    writeFile(dir / "hud/ui_arrow.PNG", textures::encodePng(painted));
    const auto imported = document::importFolder(document, {dir / "hud", Dictionary::Hud, {}});
    ASSERT_TRUE(imported.ok()) << imported.problems.front().english();
    EXPECT_EQ(levelPicture(document, "ui/arrow").pixels, painted.pixels);

    // a_b cleans from both "a:b" and "a?b". The file's single byte is never decoded, because the
    // ambiguity is the only problem reported.
    writeFile(dir / "both/a_b.tm2", std::vector<std::uint8_t>{1});
    const std::string both = utf8Path(dir / "both/a_b.tm2");
    EXPECT_EQ(englishOf(document::importFolder(document, {dir / "both", Dictionary::Hud, {}}).problems),
              std::vector<std::string>{both +
                                       ": the name fits \"a:b\" page 0 or \"a?b\" page 0; import it on its own."});
}
