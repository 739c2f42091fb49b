// SPDX-License-Identifier: GPL-3.0-or-later
// The texture page's export and import of TM2, PNG and BMP files and its
// mip-level pages, driven through its buttons with recorded dialog answers.
#include "app/texture_page/palette_view.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_file_dialogs.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_application.h"
#include "app/session/texture_controller.h"
#include "app/texture_page/texture_page.h"

#include "document/document.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/palette_files.h"
#include "textures/picture_files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QUndoStack>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::textures::Rgba;
using quill::textures::RgbaPicture;
using quill::textures::TextureEntry;
using quill::textures::TextureFileKind;

namespace {

// Drives the texture page through its buttons, tabs and lists, with a RecordingChannel standing in
// for every dialog and message. The fixture writes a synthesised game into a temporary directory,
// opens it in an EditorSession and selects a dictionary and a texture by name. The channel's
// export and import hooks return whatever exportAnswer and importAnswer hold at the moment a
// button is clicked. Tests snapshot the texture stream's bytes, copied out by copyOf so later
// edits cannot change the snapshot, along with the preview picture and the controller's redraw
// count. They then compare these after an import, a page change, a palette edit or an undo.
std::vector<std::uint8_t> copyOf(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Members are built in declaration order: the channel before the session that reports through it,
// and the session before the document reference and the page that read from it. Reordering the
// fields would hand them unbuilt objects. messages, proposals and questions are references into
// the channel, so clearing messages clears what the channel recorded.
class TexturePageTest : public ::testing::Test {
protected:
    // Opens a synthesised game of `mode` and shows `dictionary` (0 "hud" ... 3 "fonts") and its texture `texture`.
    void open(WorkMode mode, int dictionary = 0, const char* texture = nullptr)
    {
        // The file is rewritten on every call. A test that calls open again, or a loop that opens
        // once per case, therefore starts from the unedited synthesised game and not from earlier
        // unsaved imports or edits.
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        // Both hooks read the fields when the dialog is asked, not when open runs. A test sets
        // exportAnswer or importAnswer just before clicking, and the page receives that answer.
        channel.exportFile = [this](const QString&, const QString&) { return exportAnswer; };
        channel.importFile = [this](const ImportQuestion&) { return importAnswer; };
        ASSERT_TRUE(session.open(qPath(dir / "game.dtz")));
        child<QComboBox>("dictionaryList")->setCurrentIndex(dictionary);
        if (texture != nullptr) {
            // The exact name must match one row; zero or several rows stop open with the texture's
            // name in the failure.
            const auto rows = child<QListWidget>("textureList")->findItems(texture, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1) << texture;
            child<QListWidget>("textureList")->setCurrentItem(rows[0]);
        }
        // Opening and selecting must not have sent any message through the channel.
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    template <typename T> T* child(const char* name) const
    {
        // Searches all of the page's descendants by object name. A missing name records a
        // non-fatal failure that names it, and null is returned to the caller.
        T* found = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTabBar* pages() const { return child<QTabBar>("mipPageSelector"); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    const TextureEntry& entry() const
    {
        // The lookup follows the texture list's current row, so it gives whichever texture is
        // selected at the time of the call. With no row selected the row is -1, which the cast
        // turns into the largest size_t, out of range for at.
        return document.textures().index.entries.at(
            static_cast<std::size_t>(child<QListWidget>("textureList")->currentRow()));
    }
    std::vector<std::uint8_t> stream() { return copyOf(document.textureStream().bytes()); }
    // The level on page `pageNumber` of the selected texture as its exported PNG shows it.
    RgbaPicture shownLevel(std::uint32_t pageNumber)
    {
        // Decodes from the stream's current bytes, so calling this after an import shows what was
        // written. It passes the entry's own swizzled flag.
        const auto level = quill::textures::decodeLevel(document.textureStream().bytes(), document.workMode(), entry(),
                                                        quill::textures::MipPage::fromPage(pageNumber), entry().swizzled);
        return quill::textures::mixedView(level, document.workMode());
    }

    std::filesystem::path exportThroughTheButton(const char* name)
    {
        // The name is relative to the temporary directory. The returned path lets a test read the
        // export or feed it straight back into the import.
        exportAnswer = qPath(dir / name);
        child<QToolButton>("exportButton")->click();
        return dir / name;
    }
    void importThroughTheButton(const std::filesystem::path& file, bool rebuild = false)
    {
        // The flag is the rebuild box's answer; with the default false the smaller levels are left
        // as they were.
        importAnswer = {qPath(file), rebuild};
        child<QToolButton>("importButton")->click();
    }

    TempDir dir;
    RecordingChannel channel;
    EditorSession session{channel};
    // Bound once; tests keep reading it after open is called again, so it follows the session's
    // current document.
    const quill::document::Document& document = session.document();
    // The page has no parent widget. Fields are destroyed in reverse order, so the page goes
    // before the session it was built on.
    TexturePage page{session, nullptr};
    QStringList& messages = channel.messages;
    QStringList& proposals = channel.proposals;
    std::vector<ImportQuestion>& questions = channel.importQuestions;
    QString exportAnswer;
    ImportAnswer importAnswer;
};

TEST_F(TexturePageTest, ImportingAPaintedPngChangesTheTextureAndThePreview)
{
    open(WorkMode::LcsPs2, 3, "font3");
    const auto png = exportThroughTheButton("font3.png");
    RgbaPicture painted = quill::textures::readPicture(readFile(png)).picture;
    // Paints a 19 x 9 block opaque red, covering columns 2 to 20 and rows 2 to 10. Pixel (10, 5),
    // checked below, lies inside it.
    for (std::uint32_t y = 2; y <= 10; ++y)
        for (std::uint32_t x = 2; x <= 20; ++x)
            painted.at(x, y) = Rgba{255, 0, 0, 255};
    writeFile(png, quill::textures::encodePng(painted));

    const auto before = stream();
    const QImage previewBefore = page.preview().picture();
    // The import must redraw exactly once, counted from here.
    const int redraws = page.controller().redrawCount();
    importThroughTheButton(png);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_NE(stream(), before);
    EXPECT_EQ(page.controller().redrawCount(), redraws + 1);
    EXPECT_NE(page.preview().picture(), previewBefore);
    EXPECT_EQ(page.preview().picture().pixelColor(10, 5), QColor(255, 0, 0));
    // The outcome names the imported file, followed by what was done with it.
    EXPECT_TRUE(page.controller().importOutcome().startsWith("Imported font3.png: ")) << page.controller().importOutcome().toStdString();
    // The next dialogs offer the kind used last.
    child<QToolButton>("exportButton")->click();
    // The export proposal now ends in .png, the kind of file just imported.
    EXPECT_EQ(proposals.last(), "font3.png");

    // Another texture forgets what the import did.
    child<QListWidget>("textureList")->setCurrentRow(0);
    EXPECT_TRUE(page.controller().importOutcome().isEmpty());
}

TEST_F(TexturePageTest, AnExportedFileImportedUnchangedLeavesEveryByte)
{
    // Each case gives a work mode, a dictionary row, a texture and the page to export. Together
    // they cover four work modes and pages 0 to 2.
    const struct {
        WorkMode mode;
        int dictionary;
        const char* texture;
        int page;
    } cases[] = {
        {WorkMode::LcsPs2, 0, "radar_disc", 0}, {WorkMode::LcsPs2, 0, "radar_disc", 1},
        {WorkMode::VcsPsp, 0, "arrow", 1},      {WorkMode::LcsPsp, 3, "font1", 0},
        {WorkMode::VcsPs2, 2, "smoke", 2},
        // A PSP 16 x 16 4-bit texture that the index widens to 32 columns.
        {WorkMode::LcsPsp, 2, "spark", 0},
    };
    for (const auto& c : cases) {
        // Every case runs once for each format. open rewrites and reopens the game each time, so a
        // round trip that did change bytes cannot spoil the next combination.
        for (const char* name : {"same.tm2", "same.png", "same.bmp"}) {
            SCOPED_TRACE(std::string(c.texture) + " page " + std::to_string(c.page) + " " + name);
            open(c.mode, c.dictionary, c.texture);
            pages()->setCurrentIndex(c.page);
            const auto before = stream();
            const QImage previewBefore = page.preview().picture();
            // The exported file goes straight back into the import with no edit and without
            // rebuilding the smaller levels.
            importThroughTheButton(exportThroughTheButton(name));
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            // The whole stream is compared, not just the level, so a difference in any byte of the
            // texture data fails here.
            EXPECT_EQ(stream(), before);
            EXPECT_EQ(page.preview().picture(), previewBefore);
            // The import must not move the page selector off the page that was exported.
            EXPECT_EQ(pages()->currentIndex(), c.page);
        }
    }
}

TEST_F(TexturePageTest, AFileThatDoesNotFitIsRefusedWithItsMessageAndNothingChanges)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    // This picture is 32 x 16, against radar_disc's 64 x 64 first level; it is used last, for the
    // scaling question.
    RgbaPicture wrongSize{32, 16, std::vector<Rgba>(32 * 16, Rgba{1, 2, 3, 255})};
    writeFile(dir / "small.png", quill::textures::encodePng(wrongSize));
    // Going by the expected messages: broken.png is taken for a PNG that cannot be read, text.png
    // for neither kind, and broken.bmp for a BMP that cannot be read. missing.png is never
    // written, so its message only has to name it.
    writeFile(dir / "broken.png", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    writeFile(dir / "text.png", std::vector<std::uint8_t>{'t', 'e', 'x', 't'});
    writeFile(dir / "broken.bmp", std::vector<std::uint8_t>{'B', 'M', 0});
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"broken.png", "The PNG file cannot be read"},
        {"text.png", "The file is neither a PNG nor a BMP picture."},
        {"broken.bmp", "The BMP file cannot be read"},
        {"missing.png", "missing.png"},
    };
    // Snapshots are taken once, before the loop. Each refusal is therefore compared with the
    // original state, and a partial write by an earlier case would also show.
    const auto before = stream();
    const QImage previewBefore = page.preview().picture();
    const int redraws = page.controller().redrawCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case so that exactly one message is counted for this attempt.
        messages.clear();
        // Rebuilding is asked for, yet a refused file must not reach the smaller levels either.
        importThroughTheButton(dir / c.file, true);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.message))) << messages[0].toStdString();
        EXPECT_EQ(stream(), before);
        EXPECT_EQ(page.preview().picture(), previewBefore);
        EXPECT_EQ(page.controller().redrawCount(), redraws);
        EXPECT_TRUE(page.controller().importOutcome().isEmpty());
    }

    // A picture of another size is scaled only when the user says so.
    messages.clear();
    // The scale question goes into the channel's own list of questions, not the import questions.
    // With the recorded answer the import ends with no message, no write and no redraw.
    importThroughTheButton(dir / "small.png", true);
    EXPECT_EQ(channel.questions.value(0),
              "The picture is 32 x 16; the texture level is 64 x 64. Scale it to the texture's size?");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(stream(), before);
    EXPECT_EQ(page.controller().redrawCount(), redraws);
}

TEST_F(TexturePageTest, APageShowsItsLevelAndExportAndImportActOnIt)
{
    open(WorkMode::LcsPs2, 0, "radar_disc"); // 64 x 64, three levels
    ASSERT_EQ(pages()->count(), 3);
    EXPECT_TRUE(pages()->isEnabled());
    EXPECT_EQ(label("widthLabel"), "64");

    // Pages are visited from the smallest level up. The side halves from 64 to 32 to 16, which
    // must show in both labels and in the preview size, and each tab change redraws once.
    const struct {
        int page;
        const char* size;
        QSize picture;
    } levels[] = {{2, "16", {16, 16}}, {1, "32", {32, 32}}, {0, "64", {64, 64}}};
    for (const auto& level : levels) {
        const int redraws = page.controller().redrawCount();
        pages()->setCurrentIndex(level.page);
        EXPECT_EQ(page.controller().redrawCount(), redraws + 1);
        EXPECT_EQ(label("widthLabel"), level.size);
        EXPECT_EQ(label("heightLabel"), level.size);
        EXPECT_EQ(page.preview().picture().size(), level.picture);
    }

    pages()->setCurrentIndex(2);
    const auto tm2 = exportThroughTheButton("level.tm2");
    // The proposed name carries the page as a suffix, _2 here, plus the extension of the kind
    // chosen.
    EXPECT_EQ(proposals.last(), "radar_disc_2.tm2");
    // The exported TM2 must equal what exportTextureFile produces for the same page from the
    // current stream.
    EXPECT_EQ(readFile(tm2), quill::textures::exportTextureFile(TextureFileKind::Tm2, document.textureStream().bytes(),
                                                                document.workMode(), entry(), quill::textures::MipPage::fromPage(2), entry().swizzled));
    exportThroughTheButton("level.png");
    // Opening the dialog again after a PNG export shows that the next proposal follows the kind
    // just exported.
    child<QToolButton>("exportButton")->click();
    EXPECT_EQ(proposals.last(), "radar_disc_2.png");

    // An import on page 1 writes level 2 and leaves level 1 alone.
    pages()->setCurrentIndex(1);
    const RgbaPicture first = shownLevel(0);
    // A single colour taken from the page 1 level itself, so every pixel of the 32 x 32 picture
    // can be stored exactly and compared pixel for pixel below.
    RgbaPicture plain{32, 32, std::vector<Rgba>(32 * 32, shownLevel(1).at(0, 0))};
    writeFile(dir / "plain.png", quill::textures::encodePng(plain));
    importThroughTheButton(dir / "plain.png");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(shownLevel(1).pixels, plain.pixels);
    // Page 0 is compared with its copy from before the import.
    EXPECT_EQ(shownLevel(0).pixels, first.pixels);
    // The import dialog proposes the texture's name with the page suffix, _1 here.
    EXPECT_EQ(questions.back().proposedName, "radar_disc_1.png");
}

TEST_F(TexturePageTest, TheImportCanRebuildTheSmallerLevels)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    const Rgba colour = shownLevel(0).at(5, 5); // a palette colour: the palette stays
    writeFile(dir / "plain.png", quill::textures::encodePng({64, 64, std::vector<Rgba>(64 * 64, colour)}));
    // Page 1 before any import, kept to show that an import without rebuilding leaves it alone.
    const RgbaPicture second = shownLevel(1);

    importThroughTheButton(dir / "plain.png", false);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Page 0 has smaller levels, so rebuilding is offered even though this answer declines it.
    EXPECT_TRUE(questions.back().rebuildOffered);
    EXPECT_EQ(shownLevel(1).pixels, second.pixels);
    EXPECT_EQ(page.controller().importOutcome(), "Imported plain.png: palette kept");

    importThroughTheButton(dir / "plain.png", true);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // radar_disc has three levels, so an import into page 0 has two below it to rebuild.
    EXPECT_EQ(page.controller().importOutcome(), "Imported plain.png: palette kept, 2 smaller level(s) rebuilt");
    // Each rebuilt level must hold only the imported colour, since a scaled-down uniform picture
    // stays uniform.
    for (std::uint32_t level : {1u, 2u}) {
        const RgbaPicture rebuilt = shownLevel(level);
        EXPECT_EQ(rebuilt.pixels, std::vector<Rgba>(rebuilt.pixels.size(), colour)) << level;
    }
    pages()->setCurrentIndex(2);
    // Page 2 shows the 16 x 16 level, and its centre pixel shows the imported colour, fully
    // opaque.
    EXPECT_EQ(page.preview().picture().size(), QSize(16, 16));
    EXPECT_EQ(page.preview().picture().pixelColor(8, 8), QColor(colour.r, colour.g, colour.b));

    // The last level has none below it to rebuild.
    importThroughTheButton(dir / "missing.png", true);
    // The question is recorded when the dialog opens, before any file is read, so a missing file
    // still shows what page 2 offered.
    EXPECT_FALSE(questions.back().rebuildOffered);
}

TEST_F(TexturePageTest, AnImportIntoAPackedDictionaryIsSavedAndComesBack)
{
    open(WorkMode::VcsPs2, 3, "font3");
    pages()->setCurrentIndex(1);
    RgbaPicture painted = shownLevel(1);
    // One half-transparent red pixel at (3, 4), so both colour and alpha have to survive the save.
    painted.at(3, 4) = Rgba{255, 0, 0, 128};
    writeFile(dir / "font3_1.png", quill::textures::encodePng(painted));
    importThroughTheButton(dir / "font3_1.png");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The level as stored after the import, not the painted picture; the reopened game is compared
    // with this.
    const RgbaPicture imported = shownLevel(1);
    // The file must really be written, or the reopen below would read the game as it was first
    // opened.
    ASSERT_TRUE(session.save().fileWritten);

    // A second channel, session and page share nothing with the first, so what they show comes
    // only from the saved file.
    RecordingChannel otherChannel;
    EditorSession other(otherChannel);
    TexturePage again(other, nullptr);
    ASSERT_TRUE(other.open(qPath(dir / "game.dtz")));
    const quill::document::Document& reopened = other.document();
    again.findChild<QComboBox*>("dictionaryList")->setCurrentIndex(3);
    // Both sessions read the same file, so the texture sits on the same row in each list.
    again.findChild<QListWidget*>("textureList")->setCurrentRow(child<QListWidget>("textureList")->currentRow());
    again.findChild<QTabBar*>("mipPageSelector")->setCurrentIndex(1);
    // The reopened page's preview must match the first page's preview on the same page.
    EXPECT_EQ(again.preview().picture(), page.preview().picture());
    const auto level = quill::textures::decodeLevel(other.document().textureStream().bytes(), reopened.workMode(), entry(), quill::textures::MipPage::fromPage(1),
                                                    entry().swizzled);
    EXPECT_EQ(quill::textures::mixedView(level, reopened.workMode()).pixels, imported.pixels);
}

TEST(TextureFileDialogs, TheExportFilterGivesTheNameItsExtension)
{
    // The .tm2 of the proposed name selects the TM2 filter.
    TextureExportDialog dialog(nullptr, QString(), QStringLiteral("font3_2.tm2"));
    EXPECT_EQ(dialog.nameFilters(),
              QStringList({"TM2 textures (*.tm2)", "PNG pictures (*.png)", "BMP pictures (*.bmp)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "TM2 textures (*.tm2)");
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const auto chooseFilter = [types](int row) {
        types->setCurrentIndex(row);
        // As a user's choice does.
        emit types->activated(row);
        emit types->textActivated(types->itemText(row));
    };
    // Changing the filter changes the proposed file's extension, giving font3_2.png and then
    // font3_2.bmp.
    chooseFilter(1);
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).fileName(), "font3_2.png");
    chooseFilter(2);
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).fileName(), "font3_2.bmp");

    // A name of the user's own gets the chosen filter's extension.
    dialog.selectFile(QStringLiteral("painted"));
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).fileName(), "painted.bmp");
    dialog.selectFile(QStringLiteral("painted.v2"));
    // .v2 is no filter's extension, so it is kept and .bmp is added after it.
    EXPECT_EQ(QFileInfo(dialog.chosenPath()).fileName(), "painted.v2.bmp");

    TextureExportDialog png(nullptr, QString(), QStringLiteral("font3.png"));
    // A .png proposal selects the PNG filter instead.
    EXPECT_EQ(png.selectedNameFilter(), "PNG pictures (*.png)");
}

TEST(TextureFileDialogs, TheImportOffersTheThreeKindsAndTheRebuildBox)
{
    // Runs once with rebuilding offered and once without. The box is enabled and checked exactly
    // when it is offered, and the answer follows the box.
    for (const bool offered : {true, false}) {
        TextureImportDialog dialog(nullptr, {QString(), QStringLiteral("font3.tm2"), offered});
        EXPECT_EQ(dialog.nameFilters(),
                  QStringList({"Textures (*.tm2 *.png *.bmp)", "TM2 textures (*.tm2)", "PNG pictures (*.png)",
                               "BMP pictures (*.bmp)", "All files (*)"}));
        EXPECT_EQ(dialog.rebuildBox()->text(), "Rebuild smaller levels");
        EXPECT_EQ(dialog.rebuildBox()->isEnabled(), offered);
        EXPECT_EQ(dialog.rebuildBox()->isChecked(), offered);
        EXPECT_EQ(dialog.answer().rebuildSmallerLevels, offered);
        // Unchecking the box clears the answer in both runs.
        dialog.rebuildBox()->setChecked(false);
        EXPECT_FALSE(dialog.answer().rebuildSmallerLevels);
    }
    // The extension decides the kind regardless of case, and any extension that is neither .png
    // nor .bmp counts as TM2.
    EXPECT_EQ(chosenFileKind(QStringLiteral("/a/b.PNG")), TextureFileKind::Png);
    EXPECT_EQ(chosenFileKind(QStringLiteral("b.bmp")), TextureFileKind::Bmp);
    EXPECT_EQ(chosenFileKind(QStringLiteral("b.dat")), TextureFileKind::Tm2);
}

} // namespace

// Palettes through the page: a double-clicked swatch, and the palette to and from a file.
class TexturePagePaletteTest : public TexturePageTest {
protected:
    QAction* action(const char* name) const { return child<QAction>(name); }
    PaletteView* palette() const { return child<PaletteView>("paletteView"); }
    void doubleClickSwatch(int index)
    {
        // Double-clicks the middle of swatch index's rectangle.
        const QPoint centre = palette()->swatchRect(index).center();
        QTest::mouseDClick(palette(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

TEST_F(TexturePagePaletteTest, ADoubleClickedSwatchTakesTheChosenColourAsOneUndoStep)
{
    // chosenAlpha is what the colour dialog returns, and storedAlpha is what the palette must then
    // hold. In the two PS2 modes 255 becomes 128, 128 becomes 64 and 0 stays 0, while LcsPsp
    // stores 128 as 128.
    const struct {
        WorkMode mode;
        int dictionary;
        const char* texture;
        int chosenAlpha;
        std::uint8_t storedAlpha;
    } cases[] = {
        {WorkMode::LcsPs2, 0, "radar_disc", 255, 128}, {WorkMode::VcsPs2, 0, "bar_outline", 128, 64},
        {WorkMode::LcsPs2, 0, "bar_outline", 0, 0},    {WorkMode::LcsPsp, 3, "font3", 128, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        open(c.mode, c.dictionary, c.texture);
        const auto before = stream();
        // Counted after open, so exactly one new step is expected from the double-click.
        const int steps = session.undoStack().count();
        QColor offered;
        // Records the colour the dialog was opened with and answers (10, 20, 30) with the case's
        // alpha.
        channel.colourAnswer = [&](const QColor& current) {
            offered = current;
            return QColor(10, 20, 30, c.chosenAlpha);
        };
        doubleClickSwatch(5);
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // Decoded from the snapshot taken before the edit, so the offered colour is checked
        // against the palette as it was.
        const auto colours = quill::textures::paletteColours(
            quill::textures::decodePalette(before, document.workMode(), entry()), document.workMode());
        EXPECT_EQ(offered, QColor(colours[5].r, colours[5].g, colours[5].b, *colours[5].alpha));
        EXPECT_EQ(session.undoStack().count(), steps + 1);
        // The undo step's text names the texture.
        EXPECT_EQ(session.undoStack().undoText().toStdString(), std::string("Change palette of ") + c.texture);
        const auto stored = quill::textures::decodePalette(document.textureStream().bytes(), document.workMode(), entry());
        EXPECT_EQ(stored[5], (Rgba{10, 20, 30, c.storedAlpha}));
        // The swatch shows it at once.
        EXPECT_EQ(palette()->swatches().at(5).stored, stored[5]);
        // Undoing must restore every byte of the stream.
        session.undoStack().undo();
        EXPECT_EQ(stream(), before);
    }
}

TEST_F(TexturePagePaletteTest, AnExportedPaletteImportedBackChangesNoByteAndAWrongCountIsRefused)
{
    open(WorkMode::VcsPs2, 3, "font3");
    const auto before = stream();
    // The palette goes out and back first as .gpl text and then as a PNG; the save dialog proposes
    // font3.gpl both times.
    for (const char* name : {"font3.gpl", "font3.png"}) {
        SCOPED_TRACE(name);
        channel.saveFile = [&](FilePurpose purpose, const QString& proposed) {
            EXPECT_EQ(purpose, FilePurpose::ExportPalette);
            EXPECT_EQ(proposed, "font3.gpl");
            return qPath(dir / name);
        };
        action("exportPaletteAction")->trigger();
        channel.openFile = [&](FilePurpose purpose) {
            EXPECT_EQ(purpose, FilePurpose::ImportPalette);
            return qPath(dir / name);
        };
        action("importPaletteAction")->trigger();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // A palette imported unchanged writes nothing and pushes no undo step.
        EXPECT_EQ(stream(), before);
        EXPECT_EQ(session.undoStack().count(), 0);
    }

    // An edited palette is one step; font1's 16 entries do not fit font3's 256.
    std::string gpl = [&] {
        const auto bytes = readFile(dir / "font3.gpl");
        return std::string(bytes.begin(), bytes.end());
    }();
    // Finds the line for palette index 0; rfind back to the previous newline then gives that
    // line's start.
    const auto line = gpl.find("\tIndex 0\n");
    // Replaces the text from the line's start up to the tab, meaning the colour values, with 1 2 3
    // 255 and keeps the Index 0 label. For a line starting at s with the tab at p, p - s
    // characters are replaced.
    gpl.replace(gpl.rfind('\n', line) + 1, line - gpl.rfind('\n', line) - 1, "1 2 3 255");
    writeFile(dir / "font3.gpl", std::vector<std::uint8_t>(gpl.begin(), gpl.end()));
    channel.openFile = [&](FilePurpose) { return qPath(dir / "font3.gpl"); };
    action("importPaletteAction")->trigger();
    EXPECT_EQ(session.undoStack().undoText(), "Import palette font3");
    // The 255 alpha written in the file is stored as 128 on this VcsPs2 texture.
    EXPECT_EQ(quill::textures::decodePalette(document.textureStream().bytes(), document.workMode(), entry())[0],
              (Rgba{1, 2, 3, 128}));

    // Reopening rewrites the game, so font1 starts from its unedited bytes. The open hook still
    // returns font3.gpl.
    open(WorkMode::VcsPs2, 3, "font1");
    const auto font1 = stream();
    action("importPaletteAction")->trigger();
    ASSERT_EQ(messages.size(), 1);
    // font3's 256-entry palette is refused for font1's 16 entries, with one message and no change
    // to the stream.
    EXPECT_NE(messages[0].indexOf("The palette has 256 entries; the texture's has 16."), -1) << messages[0].toStdString();
    EXPECT_EQ(stream(), font1);
}
