// SPDX-License-Identifier: GPL-3.0-or-later
// The texture page's controller without its widgets: what it shows, and its
// export, import and saved pictures against what the command-line tool writes.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/session/texture_controller.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "document/document.h"
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/synth_pictures.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/picture_files.h"
#include "textures/texture_error.h"

#include <QBuffer>
#include <QFile>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::settings::DisplayMode;
using quill::textures::Dictionary;
using quill::textures::MipPage;
using quill::textures::Rgba;
using quill::textures::RgbaPicture;

namespace {

// Copies the bytes into an owned vector, so the image taken before an edit can still be compared
// after the edit has changed the document's bytes.
std::vector<std::uint8_t> bytesOf(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// What the controller announced, in order.
struct Heard {
    // Turns each signal of the controller into one line of text, so a test checks both which
    // announcements came and their order, e.g. {"listed", "texture 0"}.
    explicit Heard(TextureController& controller)
    {
        QObject::connect(&controller, &TextureController::texturesListed, [this] { announced << "listed"; });
        QObject::connect(&controller, &TextureController::textureSelected,
                         [this](int row) { announced << QStringLiteral("texture %1").arg(row); });
        QObject::connect(&controller, &TextureController::levelSelected,
                         [this](MipPage level) { announced << QStringLiteral("level %1").arg(level.page()); });
        QObject::connect(&controller, &TextureController::displayModeChanged,
                         [this](DisplayMode mode) { announced << QStringLiteral("mode %1").arg(numberOf(mode)); });
        QObject::connect(&controller, &TextureController::zoomChanged,
                         [this](int factor) { announced << QStringLiteral("zoom %1").arg(factor); });
        QObject::connect(&controller, &TextureController::backdropChanged, [this](quill::settings::Backdrop backdrop) {
            announced << QStringLiteral("backdrop %1").arg(numberOf(backdrop));
        });
        QObject::connect(&controller, &TextureController::asReadChanged,
                         [this](bool shown) { announced << (shown ? "as read" : "with imports"); });
    }
    // Returns everything heard since the previous take and empties the list, so each check sees
    // only what the steps after that take announced.
    QStringList take() { return std::exchange(announced, {}); }
    QStringList announced;
};

// Members are built in declaration order and destroyed in reverse: the folder and game path come
// before the session, the controller is built on the session, and heard connects to the
// controller, so this order must be kept.
class TextureControllerTest : public ::testing::Test {
protected:
    // Opens a synthesised game of `mode` and shows texture `texture` of `dictionary`.
    void open(WorkMode mode, Dictionary dictionary, const char* texture)
    {
        // The helper may be called again in one test; each call writes a fresh game of the given
        // mode over game.dtz and opens it.
        writeFile(game, makeGameDtz(mode));
        ASSERT_TRUE(session.open(fromPath(game)));
        controller.selectDictionary(dictionary);
        select(texture);
        // An empty channel means that opening and selecting raised no box.
        ASSERT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    }
    void select(const char* texture)
    {
        const auto rows = controller.textureRows();
        // Textures are found by name among the controller's rows and selected by row index; an
        // unknown name ends this helper, and fails the test, through ASSERT_NE.
        const auto found = std::ranges::find(rows, std::string(texture));
        ASSERT_NE(found, rows.end()) << texture;
        controller.selectTexture(static_cast<int>(found - rows.begin()));
    }
    // Dereferences selectedEntry without a check, so it is only called while a texture is
    // selected.
    const quill::textures::TextureEntry& entry() const { return *controller.selectedEntry(); }
    quill::textures::DecodedLevel decoded() const
    {
        // Decodes the selected level straight from the document's texture stream, apart from the
        // controller, to give the values the controller's view is checked against.
        return quill::textures::decodeLevel(session.document().textureStream().bytes(), session.document().workMode(),
                                            entry(), controller.level(), entry().swizzled);
    }
    // A picture of the shown level in one palette colour, which the import keeps.
    std::filesystem::path plainPicture(const char* name, std::uint8_t index)
    {
        // Every pixel takes the mixed view's first colour and pixel (1, 0) the shown colour of
        // palette entry index, so the picture has two colours that are both already in the
        // palette.
        const auto level = decoded();
        const Rgba colour = quill::textures::mixedView(level, session.document().workMode()).pixels.at(0);
        // Widening the width to size_t before multiplying keeps the pixel count out of 32-bit
        // arithmetic.
        RgbaPicture plain{level.width, level.height, std::vector<Rgba>(std::size_t{level.width} * level.height, colour)};
        plain.at(1, 0) = quill::textures::shownColour(level.palette.at(index), session.document().workMode());
        writeFile(dir / name, quill::textures::encodePng(plain));
        return dir / name;
    }

    TempDir dir;
    std::filesystem::path game = dir / "game.dtz";
    RecordingChannel channel;
    EditorSession session{channel};
    TextureController controller{session};
    Heard heard{controller};
};

} // namespace

// The controller tracks the session: nothing before a file is open, the first texture of the first
// dictionary once one is, and nothing again after closing.
TEST_F(TextureControllerTest, DictionaryTextureAndLevelAreChosenAndShown)
{
    EXPECT_FALSE(controller.isOpen());
    EXPECT_TRUE(controller.textureRows().empty());
    writeFile(game, makeGameDtz(WorkMode::LcsPs2));
    ASSERT_TRUE(session.open(fromPath(game)));
    // Opening empties the lists (of no file), then shows the first "hud" texture at its full size.
    EXPECT_EQ(heard.take(), (QStringList{"listed", "listed", "texture 0"}));
    EXPECT_EQ(controller.dictionary(), Dictionary::Hud);
    EXPECT_EQ(controller.texture(), 0);
    EXPECT_EQ(controller.picture().size(), QSize(int(entry().width), int(entry().height)));

    controller.selectDictionary(Dictionary::Fonts);
    EXPECT_EQ(heard.take(), (QStringList{"listed", "texture 0"}));
    select("font3"); // 64 x 64, two levels
    EXPECT_EQ(controller.levelCount(), 2u);
    EXPECT_EQ(controller.facts().width, "64");
    // Page 1 is the half-size level, so the 64-wide font3 shows 32 wide.
    controller.selectLevel(MipPage::fromPage(1));
    EXPECT_EQ(controller.level(), MipPage::fromPage(1));
    EXPECT_EQ(controller.facts().width, "32");
    EXPECT_EQ(controller.facts().bitsPerPixel, "8");
    EXPECT_TRUE(controller.facts().offset.startsWith("0x"));
    EXPECT_EQ(controller.picture().size(), QSize(32, 32));
    // One swatch per palette entry: 8 bits per pixel give 2^8 = 256.
    EXPECT_EQ(controller.swatches().size(), 256u);
    const auto level = decoded();
    EXPECT_EQ(controller.shownLevel()->indices, level.indices);
    EXPECT_EQ(controller.pixelReadout(3, 4),
              QString::fromStdString(quill::textures::readoutText(*quill::textures::readPixel(level, 3, 4)).english()));
    // x = 32 is one past the last column of the 32-wide level, so no readout is given.
    EXPECT_TRUE(controller.pixelReadout(32, 0).isEmpty());

    // What names no texture or level changes nothing.
    heard.take();
    // Pages 2 and beyond do not exist for a two-level texture; -1 and the row count lie just
    // outside rows 0 to count - 1.
    controller.selectLevel(MipPage::fromPage(2));
    controller.selectTexture(-1);
    controller.selectTexture(static_cast<int>(controller.textureRows().size()));
    EXPECT_TRUE(heard.take().isEmpty());
    EXPECT_EQ(controller.level(), MipPage::fromPage(1));

    // Another texture starts at its full size.
    select("font1");
    EXPECT_EQ(controller.level(), quill::textures::kFullSizeLevel);
    // Closing the session clears the controller: no texture (-1) and a null picture.
    session.close();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_EQ(controller.texture(), -1);
    EXPECT_TRUE(controller.picture().isNull());
}

TEST_F(TextureControllerTest, TheDisplayModeChoosesTheViewWithoutDecodingAgain)
{
    open(WorkMode::LcsPsp, Dictionary::Hud, "radar_disc");
    const auto level = decoded();
    const WorkMode mode = session.document().workMode();
    // The expected picture is the BMP that viewBmp writes, read back through Qt, with or without
    // alpha.
    const auto viewOf = [&](bool alpha) {
        const auto bmp = quill::textures::viewBmp(level, mode, alpha);
        return QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    };
    EXPECT_EQ(controller.picture(), viewOf(false));
    heard.take();
    // Counted only after the file is open, so only the redraws of the mode changes below are
    // counted.
    const int redraws = controller.redrawCount();
    // Three cycles go Colours, Alpha, Mixed and back to Colours, each announced and each redrawn
    // once.
    controller.cycleDisplayMode();
    EXPECT_EQ(controller.picture(), viewOf(true));
    controller.cycleDisplayMode();
    const QImage mixed = controller.picture();
    const RgbaPicture expected = quill::textures::mixedView(level, mode);
    ASSERT_EQ(mixed.size(), QSize(int(expected.width), int(expected.height)));
    // Samples every seventh row and fifth column instead of every pixel.
    for (std::uint32_t y = 0; y < expected.height; y += 7)
        for (std::uint32_t x = 0; x < expected.width; x += 5) {
            const Rgba pixel = expected.at(x, y);
            EXPECT_EQ(mixed.pixelColor(int(x), int(y)), QColor(pixel.r, pixel.g, pixel.b, pixel.a)) << x << "," << y;
        }
    controller.cycleDisplayMode();
    EXPECT_EQ(controller.displayMode(), DisplayMode::Colours);
    // One redraw per mode change, three in all.
    EXPECT_EQ(controller.redrawCount(), redraws + 3);
    EXPECT_EQ(heard.take(), (QStringList{"mode 2", "mode 3", "mode 1"}));

    // The backdrop and the zoom are only state: no picture is made.
    controller.setBackdrop(quill::settings::Backdrop::Gray);
    // The same backdrop set twice is announced once; zoom 3 is not a step of the zoom list and is
    // not announced, and kFitZoom is heard as zoom 0.
    controller.setBackdrop(quill::settings::Backdrop::Gray);
    controller.setZoom(4);
    controller.setZoom(3); // no step of the zoom list
    controller.setZoom(kFitZoom);
    EXPECT_EQ(heard.take(), (QStringList{"backdrop 7", "zoom 4", "zoom 0"}));
    // Still three: backdrop and zoom changes made no picture.
    EXPECT_EQ(controller.redrawCount(), redraws + 3);
}

TEST_F(TextureControllerTest, AnExportWritesWhatTheCommandLineToolWrites)
{
    const struct {
        WorkMode mode;
        Dictionary dictionary;
        const char* dictionaryName;
        const char* texture;
        std::uint32_t page;
        const char* file;
        const char* cliFile;
    } cases[] = {
        {WorkMode::LcsPs2, Dictionary::Hud, "hud", "radar_disc", 1, "level.tm2", "cli.tm2"},
        {WorkMode::VcsPsp, Dictionary::Fonts, "fonts", "font3", 0, "level.png", "cli.png"},
        {WorkMode::LcsPsp, Dictionary::Particle, "particle", "spark", 0, "level.bmp", "cli.bmp"},
        // A TM2 file under any other name.
        {WorkMode::VcsPs2, Dictionary::Generic, "generic", "shadow", 0, "level.dat", "cli.tm2"},
    };
    // Each case opens a fresh game of its mode, exports one level through the controller and the
    // same level through the tool, and compares the two files byte for byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.texture) + " " + c.file);
        open(c.mode, c.dictionary, c.texture);
        controller.selectLevel(MipPage::fromPage(c.page));
        // The file's extension chooses the written format.
        controller.exportTexture(fromPath(dir / c.file));
        const auto cli = dir / c.cliFile;
        const auto run = runCli({"export", game.string(), "--dict", c.dictionaryName, "--texture", c.texture,
                                 "--level", std::to_string(c.page), cli.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(dir / c.file), readFile(cli));
        EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    }
    // The next file is proposed in the kind and folder used last.
    EXPECT_EQ(controller.proposedFileName(), "shadow.tm2");
    // The last folder is the one the last export went to, the temporary folder.
    EXPECT_EQ(controller.lastFolder(), fromPath(dir.path()));
}

TEST_F(TextureControllerTest, AnImportIsOneStepAndSavesWhatTheCommandLineToolSaves)
{
    open(WorkMode::LcsPsp, Dictionary::Hud, "radar_disc");
    const auto png = plainPicture("radar.png", 9);
    // Snapshot of the whole image, for checking that undo restores it exactly.
    const auto before = bytesOf(session.document().image().bytes());
    // For this texture the import question offers to rebuild the smaller levels.
    ASSERT_TRUE(controller.importQuestion().rebuildOffered);
    controller.importTexture({fromPath(png), true});
    // The whole import, rebuilt levels included, is one undo step.
    EXPECT_EQ(session.undoStack().count(), 1);
    EXPECT_EQ(session.undoStack().undoText(), "Import texture radar_disc");
    EXPECT_EQ(controller.importOutcome(), "Imported radar.png: palette kept, 2 smaller level(s) rebuilt");
    EXPECT_EQ(controller.unsavedImportRows(), std::set<int>{controller.texture()});
    // The imported picture is one colour except pixel (1, 0), so (0, 0) and (5, 5) show the same
    // colour.
    EXPECT_EQ(controller.picture().pixelColor(0, 0), controller.picture().pixelColor(5, 5));

    session.undoStack().undo();
    EXPECT_EQ(bytesOf(session.document().image().bytes()), before);
    EXPECT_TRUE(controller.importOutcome().isEmpty()); // it no longer describes the texture
    session.undoStack().redo();
    // After redo, the saved file must equal what the tool writes when it imports the same picture,
    // with --mips, into a fresh copy of the game; game.dtz now holds the import, so the copy is
    // written from scratch.
    ASSERT_TRUE(session.save().fileWritten);
    const auto cli = dir / "cli.dtz";
    writeFile(dir / "original.dtz", makeGameDtz(WorkMode::LcsPsp));
    const auto run = runCli({"import", (dir / "original.dtz").string(), "--dict", "hud", "--texture", "radar_disc",
                             png.string(), "--mips", "-o", cli.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(game), readFile(cli));

    // A picture of another size, not to be scaled, changes nothing, and no step is made.
    writeFile(dir / "small.png", quill::textures::encodePng({8, 8, std::vector<Rgba>(64, Rgba{1, 2, 3, 255})}));
    controller.importTexture({fromPath(dir / "small.png"), false});
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(channel.questions.value(0),
              "The picture is 8 x 8; the texture level is 64 x 64. Scale it to the texture's size?");
    EXPECT_EQ(session.undoStack().count(), 1);
    // The question went unanswered, so no step was added and the document stays unchanged since
    // the save.
    EXPECT_FALSE(session.hasUnsavedChanges());
}

TEST_F(TextureControllerTest, APictureOfAnotherSizeIsScaledAsTheCommandLineToolScalesIt)
{
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        bool keepPalette;
        bool dither;
    } cases[] = {{128, 128, false, true}, {40, 24, true, false}, {200, 64, false, false}};
    // A larger square, a smaller picture of another shape and a wider one; each round reopens a
    // fresh game, since each ends by closing the session.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        open(WorkMode::LcsPs2, Dictionary::Hud, "radar_disc");
        const auto png = dir / "larger.png";
        writeFile(png, quill::textures::encodePng(gradientPicture(c.width, c.height, 500)));
        const auto paletteBefore =
            quill::textures::decodePalette(session.document().textureStream().bytes(), WorkMode::LcsPs2, *controller.selectedEntry());
        // Answers the scale question with "Scale", so the import goes ahead with a scaled picture.
        channel.answers = {"Scale"};
        controller.importTexture({fromPath(png), true, c.keepPalette, c.dither});
        ASSERT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
        EXPECT_EQ(session.undoStack().count(), 1);
        // The dither choice of this import becomes the default of the next import question.
        EXPECT_EQ(controller.importQuestion().dither, c.dither) << "the dither choice is remembered";
        // With the palette kept, the palette bytes of the texture must be exactly those read
        // before the import.
        if (c.keepPalette) {
            EXPECT_EQ(quill::textures::decodePalette(session.document().textureStream().bytes(), WorkMode::LcsPs2,
                                                     *controller.selectedEntry()),
                      paletteBefore);
        }
        ASSERT_TRUE(session.save().fileWritten);
        writeFile(dir / "original.dtz", makeGameDtz(WorkMode::LcsPs2));
        std::vector<std::string> args{"import", (dir / "original.dtz").string(), "--dict", "hud", "--texture",
                                      "radar_disc", png.string(), "--mips", "--scale", "-o", (dir / "cli.dtz").string()};
        // The tool's flags mirror the choices: --keep-palette only when the palette is kept,
        // --no-dither only when dithering is off.
        if (c.keepPalette)
            args.push_back("--keep-palette");
        if (!c.dither)
            args.push_back("--no-dither");
        const auto run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(game), readFile(dir / "cli.dtz"));
        session.close();
    }
}

TEST_F(TextureControllerTest, TheImportShowsItsResultBeforeTheUserConfirmsIt)
{
    open(WorkMode::LcsPs2, Dictionary::Hud, "radar_disc");
    controller.setDisplayMode(DisplayMode::Mixed);
    const auto png = dir / "many.png";
    writeFile(png, quill::textures::encodePng(gradientPicture(64, 64, 500)));
    const auto before = bytesOf(session.document().image().bytes());
    const QImage shownBefore = controller.picture();
    // keepPalette is off and dither on in this answer; the callback below changes keepPalette to
    // get a second preview.
    const ImportAnswer answer{fromPath(png), true, false, true};

    // Another choice gives another result; cancelling then changes nothing.
    std::vector<QImage> tried;
    // Returning no preview cancels the import; before that, the callback previews a second choice,
    // keeping the palette, whose result must differ from the first.
    channel.confirmImport = [&](const ImportPreviewQuestion& question) -> std::optional<ImportPreview> {
        EXPECT_EQ(question.before, shownBefore);
        EXPECT_EQ(question.fileName, "many.png");
        ImportAnswer other = question.first.choices;
        other.keepPalette = true;
        tried = {question.first.after, question.preview(other).after};
        return std::nullopt;
    };
    controller.importTexture(answer);
    ASSERT_EQ(tried.size(), 2U);
    EXPECT_NE(tried[0], tried[1]);
    EXPECT_EQ(bytesOf(session.document().image().bytes()), before);
    EXPECT_EQ(session.undoStack().count(), 0);
    EXPECT_FALSE(session.hasUnsavedChanges());

    // Confirmed, with or without a choice changed in the preview: the texture is the picture previewed.
    for (const bool keepPalette : {false, true}) {
        SCOPED_TRACE(keepPalette);
        QImage previewed;
        channel.confirmImport = [&](const ImportPreviewQuestion& question) -> std::optional<ImportPreview> {
            ImportAnswer chosen = question.first.choices;
            chosen.keepPalette = keepPalette;
            ImportPreview preview = keepPalette ? question.preview(chosen) : question.first;
            previewed = preview.after;
            return preview;
        };
        controller.importTexture(answer);
        ASSERT_FALSE(previewed.isNull());
        EXPECT_EQ(controller.picture(), previewed);
        EXPECT_EQ(session.undoStack().count(), 1);
        session.undoStack().undo();
        // Undo then clear, so each round starts with an empty stack and its count of one holds.
        session.undoStack().clear();
    }
    EXPECT_EQ(bytesOf(session.document().image().bytes()), before);
}

TEST_F(TextureControllerTest, TheShownPictureIsSavedInTheFormatItsNameAsks)
{
    open(WorkMode::VcsPsp, Dictionary::Hud, "radar_disc");
    const auto level = decoded();
    const WorkMode mode = session.document().workMode();
    // One render gives every byte form that the shown picture can be saved as.
    const auto preview = quill::textures::renderPreview(level, mode);
    EXPECT_EQ(controller.proposedPictureName(), "radar_disc.png");
    const struct {
        DisplayMode display;
        const char* file;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {DisplayMode::Colours, "colours.bmp", preview.colourBmp},
        {DisplayMode::Colours, "colours.dat", preview.colourBmp},
        {DisplayMode::Alpha, "alpha.bmp", preview.alphaBmp},
        {DisplayMode::Mixed, "mixed.png", preview.mixedPng},
        {DisplayMode::Mixed, "mixed.dat", preview.mixedPng},
        {DisplayMode::Mixed, "mixed.bmp", preview.transparentBmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        controller.setDisplayMode(c.display);
        controller.saveShownPicture(fromPath(dir / c.file));
        EXPECT_EQ(readFile(dir / c.file), c.bytes);
    }
    // A PNG of the colour view is the picture as shown.
    controller.setDisplayMode(DisplayMode::Colours);
    controller.saveShownPicture(fromPath(dir / "colours.png"));
    const auto png = readFile(dir / "colours.png");
    // Both sides are converted to RGB32, so only the colours are compared, not the format the PNG
    // is read into.
    EXPECT_EQ(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG").convertToFormat(QImage::Format_RGB32),
              controller.picture().convertToFormat(QImage::Format_RGB32));

    // The preview files follow the saved picture, and are written only when asked for.
    const QString folder = appDataFolder() + QLatin1Char('/');
    const auto previewFile = [&](const char* name) { return readFile(toPath(folder + QLatin1String(name))); };
    // After the saves above, 1.bmp holds the view last shown, the colour view, and the image files
    // hold every form of the same texture.
    EXPECT_EQ(previewFile("1.bmp"), preview.colourBmp);
    EXPECT_EQ(previewFile("image.bmp"), preview.colourBmp);
    EXPECT_EQ(previewFile("image_alpha.bmp"), preview.alphaBmp);
    EXPECT_EQ(previewFile("image_transparent.bmp"), preview.transparentBmp);
    EXPECT_EQ(previewFile("image_transparent.bmp.png"), preview.mixedPng);
    // Removing image.bmp shows that selecting another texture and changing the mode do not write
    // it again.
    QFile::remove(folder + QStringLiteral("image.bmp"));
    select("arrow");
    controller.setDisplayMode(DisplayMode::Alpha);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("image.bmp")));
    controller.writePreviewFiles();
    EXPECT_EQ(previewFile("image.bmp"), quill::textures::renderPreview(decoded(), mode).colourBmp);
    // Written on request for arrow, 1.bmp now holds the alpha view, the mode being shown.
    EXPECT_EQ(previewFile("1.bmp"), quill::textures::renderPreview(decoded(), mode).alphaBmp);
}

TEST_F(TextureControllerTest, AsReadShowsTheFileWhileAnImportIsUnsaved)
{
    open(WorkMode::LcsPs2, Dictionary::Fonts, "font3");
    const QImage original = controller.picture();
    // Wanting the as-read view changes nothing while no import is unsaved.
    controller.setAsReadWanted(true);
    EXPECT_FALSE(controller.showsAsRead()); // nothing unsaved to compare with
    controller.setAsReadWanted(false);
    controller.importTexture({fromPath(plainPicture("font3.png", 4)), false});
    const QImage imported = controller.picture();
    ASSERT_NE(imported, original);
    EXPECT_TRUE(controller.selectedHasUnsavedImport());
    heard.take();
    // With an unsaved import, the as-read view shows the texture as the file holds it, the picture
    // from before the import.
    controller.setAsReadWanted(true);
    EXPECT_TRUE(controller.showsAsRead());
    EXPECT_EQ(controller.picture(), original);
    EXPECT_EQ(heard.take(), QStringList{"as read"});

    // Shown again from the session's record after another dictionary was shown meanwhile.
    controller.selectDictionary(Dictionary::Menu);
    // Showing another dictionary and coming back keeps the as-read view, because the session keeps
    // the record of the unsaved import.
    controller.selectDictionary(Dictionary::Fonts);
    select("font3");
    EXPECT_TRUE(controller.showsAsRead());
    EXPECT_EQ(controller.picture(), original);

    // A save leaves nothing unsaved: the file holds the import.
    heard.take();
    ASSERT_TRUE(session.save().fileWritten);
    EXPECT_FALSE(controller.showsAsRead());
    EXPECT_EQ(heard.take(), QStringList{"with imports"});
    EXPECT_TRUE(controller.unsavedImportRows().empty());
    EXPECT_EQ(controller.picture(), imported);
}

TEST_F(TextureControllerTest, AnUndoShowsTheTextureItChanges)
{
    open(WorkMode::VcsPs2, Dictionary::Fonts, "font3");
    // The row of the imported texture, which undo must select again.
    const int row = controller.texture();
    controller.importTexture({fromPath(plainPicture("font3.png", 2)), false});
    const QImage imported = controller.picture();
    // Shows another dictionary, so that the undo has to go back to the changed texture.
    controller.selectDictionary(Dictionary::Menu);
    select("cursor");

    // Undo selects the dictionary and row of the texture it changes, and shows that texture as it
    // was before the import.
    session.undoStack().undo();
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    EXPECT_EQ(controller.dictionary(), Dictionary::Fonts);
    EXPECT_EQ(controller.texture(), row);
    EXPECT_NE(controller.picture(), imported);
    session.undoStack().redo();
    EXPECT_EQ(controller.picture(), imported);
}
