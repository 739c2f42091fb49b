// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at a texture closely on the texture page: zoom, the pixel readout,
// the palette's marks, the gallery and the level as read before an import.
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_application.h"
#include "app/texture_page/palette_view.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_gallery.h"
#include "app/session/texture_controller.h"
#include "app/texture_page/texture_page.h"

#include "document/document.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/inspection.h"
#include "textures/picture_files.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::textures::DecodedLevel;
using quill::textures::MipPage;
using quill::textures::Rgba;
using quill::textures::RgbaPicture;

namespace {

// Declaring the members in this order builds the channel before the session that talks through it,
// and the session before the page on it; they are destroyed in reverse.
class TextureInspectionTest : public ::testing::Test {
protected:
    TextureInspectionTest()
    {
        page.resize(800, 500);
        // Shown, so the preview's geometry, scroll bars and zoom fit are worked out for a real 800
        // x 500 page.
        page.show();
    }

    // Opens a synthesised game of `mode` and shows texture `texture` of `dictionary` (0 "hud" ... 3 "fonts").
    void open(WorkMode mode, int dictionary, const char* texture)
    {
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        // Returns whatever importAnswer holds when asked, so importPlain can set it before each
        // click.
        channel.importFile = [this](const ImportQuestion&) { return importAnswer; };
        ASSERT_TRUE(session.open(qPath(dir / "game.dtz")));
        child<QComboBox>("dictionaryList")->setCurrentIndex(dictionary);
        select(texture);
        // A message from the session means the open or the selection went wrong in a way the user
        // would see.
        ASSERT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    }
    void select(const char* texture)
    {
        // An exact, unique match, so a name found twice or not at all fails here, not in a later
        // check.
        const auto rows = list()->findItems(texture, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << texture;
        list()->setCurrentItem(rows[0]);
    }

    template <typename T> T* child(const char* name) const
    {
        // EXPECT rather than ASSERT because gtest's ASSERT only works in functions returning void;
        // on failure this returns null.
        T* found = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* list() const { return child<QListWidget>("textureList"); }
    PreviewPanel& preview() { return page.preview(); }
    const quill::textures::TextureEntry& entry() const
    {
        // Uses the list's current row as the index into the document's entries; with no row
        // selected, -1 becomes a huge index and at() throws.
        return session.document().textures().index.entries.at(static_cast<std::size_t>(list()->currentRow()));
    }
    DecodedLevel decoded()
    {
        // Decodes the first page straight from the document's stream, apart from the page, as the
        // reference the readout and marks are checked against.
        return quill::textures::decodeLevel(session.document().textureStream().bytes(), session.document().workMode(),
                                            entry(), MipPage(), entry().swizzled);
    }

    void moveTo(QPointF point)
    {
        // A hover move with no buttons, in viewport coordinates, sent straight to the viewport.
        QMouseEvent move(QEvent::MouseMove, point, preview().viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(preview().viewport(), &move);
    }
    void ctrlWheel(QPointF point, int delta)
    {
        // One notch is 120; Control makes the preview treat the wheel as zoom.
        QWheelEvent wheel(point, preview().viewport()->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview().viewport(), &wheel);
    }
    void importPlain(Rgba colour)
    {
        // A new file name for each import, so a second import never reads the first one's file.
        const auto name = "plain" + std::to_string(++imports) + ".png";
        // One flat colour at the entry's own size, so the import is accepted yet surely differs
        // from the original level.
        writeFile(dir / name, quill::textures::encodePng(
                                  {entry().width, entry().height, std::vector<Rgba>(entry().width * entry().height, colour)}));
        importAnswer = {qPath(dir / name), false};
        // The click asks the channel for a file, which hands back importAnswer.
        child<QToolButton>("importButton")->click();
        ASSERT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    }

    TempDir dir;
    RecordingChannel channel;
    EditorSession session{channel};
    TexturePage page{session, nullptr};
    ImportAnswer importAnswer;
    int imports = 0;
};

TEST_F(TextureInspectionTest, TheZoomStepsFromFitAndStaysForTheNextTexture)
{
    // No file, no pages to choose from.
    EXPECT_TRUE(child<QTabBar>("mipPageSelector")->isHidden());
    open(WorkMode::LcsPs2, 0, "radar_disc"); // 64 x 64: Fit enlarges it
    EXPECT_FALSE(child<QTabBar>("mipPageSelector")->isHidden());
    // Each newly opened file starts at Fit, which shows the whole level with nothing to scroll.
    EXPECT_EQ(preview().zoom(), PreviewPanel::kFit);
    EXPECT_EQ(preview().zoomList()->currentText(), "Zoom: Fit");
    EXPECT_EQ(preview().horizontalScrollBar()->maximum(), 0);
    // From 1 each zoom in doubles the zoom up to 32, and stays there, as the repeated 32 checks.
    preview().setZoom(1);

    const int steps[] = {2, 4, 8, 16, 32, 32};
    for (const int step : steps) {
        preview().setZoom(preview().zoomedIn());
        EXPECT_EQ(preview().zoom(), step);
    }
    EXPECT_EQ(preview().zoomList()->currentText(), "Zoom: 3200%");
    // At 3200% the 64 pixels take 2048 screen pixels, wider than the panel, so it scrolls.
    EXPECT_GT(preview().horizontalScrollBar()->maximum(), 0);
    // Out from 32 the zoom halves down to 1, then goes to Fit, and stays at Fit.
    for (const int step : {16, 8, 4, 2, 1, PreviewPanel::kFit, PreviewPanel::kFit}) {
        preview().setZoom(preview().zoomedOut());
        EXPECT_EQ(preview().zoom(), step);
    }

    // The list sets it as well, and the level stays for another texture.
    preview().zoomList()->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it; entry 3 reads 400%.
    emit preview().zoomList()->activated(3);
    EXPECT_EQ(preview().zoom(), 4);
    select("arrow");
    EXPECT_EQ(preview().zoom(), 4);
    EXPECT_EQ(preview().zoomList()->currentText(), "Zoom: 400%");
    // Neither another texture nor another page resets the zoom.
    child<QTabBar>("mipPageSelector")->setCurrentIndex(1);
    EXPECT_EQ(preview().zoom(), 4);
}

// The screen pixels one pixel of the level takes at the zoom shown.
double shownScale(const PreviewPanel& preview)
{
    // Successive pixels' points lie one zoom step apart, so their difference is the scale on
    // screen.
    return preview.pointOfPixel(1, 0).x() - preview.pointOfPixel(0, 0).x();
}

TEST_F(TextureInspectionTest, FitFillsThePanelBelowItsListsInWholeStepsOrShrinks)
{
    const struct {
        QSize panel;
        int dictionary;
        const char* texture;
        bool enlarged;
    } cases[] = {
        {{800, 500}, 0, "radar_disc", true}, // 64 x 64
        {{800, 500}, 2, "spark", true},      // 16 x 16
        {{150, 90}, 0, "hud_panel", false}, // 256 x 128
        {{120, 80}, 2, "spark", true}, // the smallest panel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        open(WorkMode::LcsPs2, c.dictionary, c.texture);
        preview().setZoom(PreviewPanel::kFit);
        // Grows or shrinks the page by the preview's difference, so its layout gives the preview
        // the case's panel size.
        page.resize(c.panel + (page.size() - preview().size()));
        preview().resize(c.panel);
        // Lets the resize and the refit happen before anything is measured.
        QApplication::processEvents();
        const double scale = shownScale(preview());
        const QSize level = preview().picture().size();
        const QRect lists = preview().zoomList()->geometry().united(preview().backdropList()->geometry());
        // The largest scale at which the level fits the viewport both ways; in a 150 x 90 panel, a
        // 256 x 128 level gets at most min(150/256, 90/128) ≈ 0.59, so it must shrink.
        const double room = std::min(double(preview().viewport()->width()) / level.width(),
                                     double(preview().viewport()->height()) / level.height());
        if (c.enlarged) {
            EXPECT_GE(scale, 1);
            EXPECT_EQ(scale, std::floor(scale)) << "whole steps keep the pixels square";
            EXPECT_LE(scale, room);
            // With the scale at or below room but one more above it, Fit took the largest whole
            // step that fits.
            EXPECT_GT(scale + 1, room) << "one step more would not fit";
        } else {
            EXPECT_LT(scale, 1);
        }
        // Half a step back from pixel 0's point gives the picture's top-left corner; the
        // viewport's y brings it into the same coordinates as the lists.
        const QPointF topLeft = preview().pointOfPixel(0, 0) - QPointF(scale / 2, scale / 2);
        EXPECT_GT(topLeft.y() + preview().viewport()->y(), lists.bottom()) << "the lists never cover the picture";
    }
}

TEST_F(TextureInspectionTest, TheWheelZoomKeepsThePixelUnderThePointer)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    // 64 x 8 = 512 screen pixels each way, so both scroll bars have room to move.
    preview().setZoom(8); // 512 x 512 screen pixels: larger than the panel
    preview().horizontalScrollBar()->setValue(37);
    preview().verticalScrollBar()->setValue(91);
    // Fractional, away from the origin and with the bars scrolled, so an anchor off by a pixel or
    // rounded wrongly shows.
    const QPointF pointer(153.3, 101.7);
    const auto before = preview().pixelAt(pointer);
    ASSERT_TRUE(before);

    // Each notch up doubles the zoom and each down halves it; the pixel under the pointer must
    // stay the same every time.
    ctrlWheel(pointer, 120);
    EXPECT_EQ(preview().zoom(), 16);
    EXPECT_EQ(preview().pixelAt(pointer), before);
    ctrlWheel(pointer, 120);
    EXPECT_EQ(preview().zoom(), 32);
    EXPECT_EQ(preview().pixelAt(pointer), before);
    ctrlWheel(pointer, -120);
    EXPECT_EQ(preview().zoom(), 16);
    EXPECT_EQ(preview().pixelAt(pointer), before);
}

TEST_F(TextureInspectionTest, TheReadoutTellsThePixelUnderThePointerAsTheDecoderReadsIt)
{
    const struct {
        WorkMode mode;
        int dictionary;
        const char* texture;
        QPoint pixel;
    } cases[] = {
        {WorkMode::LcsPs2, 0, "radar_disc", {12, 7}},
        {WorkMode::VcsPs2, 3, "font3", {40, 21}},
        {WorkMode::LcsPsp, 0, "radar_disc", {5, 60}},
        // 16 x 16 4-bit, listed 32 wide.
        {WorkMode::VcsPsp, 2, "spark", {9, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        open(c.mode, c.dictionary, c.texture);
        // The readout must name the same pixel at Fit and at 400%, so it does not depend on the
        // zoom.
        for (const int zoom : {PreviewPanel::kFit, 4}) {
            preview().setZoom(zoom);
            moveTo(preview().pointOfPixel(c.pixel.x(), c.pixel.y()));
            const DecodedLevel level = decoded();
            // The indices are row-major: pixel (x, y) is at y × width + x.
            const std::uint8_t index = level.indices.at(static_cast<std::size_t>(c.pixel.y()) * level.width +
                                                        static_cast<std::size_t>(c.pixel.x()));
            const Rgba colour = level.palette.at(index);
            // The expected readout is built from the decoder's own index and palette colour, not
            // from the picture shown.
            EXPECT_EQ(page.pixelReadout(), QString::asprintf("X: %d  Y: %d  Index: %d  #%02X%02X%02X  Alpha: %d",
                                                             c.pixel.x(), c.pixel.y(), index, colour.r, colour.g,
                                                             colour.b, colour.a));
        }
        preview().setZoom(PreviewPanel::kFit);
        // Fit centres the picture, so this corner lies on the backdrop, where the readout must be
        // empty.
        moveTo(QPointF(1, 1)); // the backdrop beside the centred picture
        EXPECT_TRUE(page.pixelReadout().isEmpty());
    }
}

TEST_F(TextureInspectionTest, AChosenSwatchMarksExactlyThePixelsUsingIt)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    auto* palette = child<PaletteView>("paletteView");
    ASSERT_EQ(palette->swatches().size(), 256u);
    const DecodedLevel level = decoded();
    // The index at pixel (20, 20) is sure to be used at least once.
    const std::uint8_t index = level.indices.at(level.width * 20 + 20);
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->swatchRect(index).center());
    ASSERT_EQ(palette->chosen(), index);

    const QImage& marks = preview().markedPixels();
    ASSERT_EQ(marks.size(), QSize(64, 64));
    int marked = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool uses = level.indices[static_cast<std::size_t>(y * 64 + x)] == index;
            // A marked pixel has alpha above zero; exactly the pixels using the index must be
            // marked.
            EXPECT_EQ(qAlpha(marks.pixel(x, y)) > 0, uses) << x << "," << y;
            marked += uses;
        }
    EXPECT_GT(marked, 0);
    // Neither none nor all, so an all-marked or empty mask cannot pass.
    EXPECT_LT(marked, 64 * 64);

    // Another view of the same texture keeps the mark; a second click lets it go.
    child<QToolButton>("mixedButton")->click();
    EXPECT_EQ(preview().markedPixels().size(), QSize(64, 64));
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->swatchRect(index).center());
    // A second click on the chosen swatch clears the choice, and the marks go with it.
    EXPECT_FALSE(palette->chosen());
    EXPECT_TRUE(preview().markedPixels().isNull());

    // A 4-bit texture has 16.
    select("arrow");
    // 16 swatches for 4 bits, against 256 for the 8-bit radar_disc.
    EXPECT_EQ(palette->swatches().size(), 16u);
}

TEST_F(TextureInspectionTest, TheGalleryAndTheListSelectTheSameTexture)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    const int first = list()->currentRow();
    child<QToolButton>("galleryButton")->click();
    ASSERT_TRUE(isGallery(*list()));
    EXPECT_EQ(list()->currentRow(), first);

    // A thumbnail asked for is made afterwards, between events, not while it is asked for.
    const int last = list()->count() - 1;
    // Right after the switch the last thumbnail does not exist yet; qWaitFor processes events
    // until it does.
    EXPECT_EQ(page.thumbnails().find(last), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.thumbnails().find(last) != nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.thumbnails().find(first) != nullptr; }));
    EXPECT_EQ(page.thumbnails().find(first)->size(), QSize(64, 64));

    // In the gallery the right arrow moves to another thumbnail, and the width label follows the
    // new texture.
    QTest::keyClick(list(), Qt::Key_Right);
    const int next = list()->currentRow();
    EXPECT_NE(next, first);
    const QString width = child<QLabel>("widthLabel")->text();
    EXPECT_EQ(width, QString::number(entry().width));

    // The filter leaves only "arrow", which becomes current and stays current back in the list
    // view.
    child<QLineEdit>("textureFilter")->setText("arrow");
    EXPECT_EQ(list()->currentItem()->text(), "arrow");
    child<QToolButton>("galleryButton")->click();
    EXPECT_FALSE(isGallery(*list()));
    EXPECT_EQ(list()->currentItem()->text(), "arrow");
    child<QLineEdit>("textureFilter")->clear();
    // "arrow" stays current once the filter is cleared; as the last row, only Up can move off it.
    QTest::keyClick(list(), Qt::Key_Up); // "arrow" is the last row
    EXPECT_NE(list()->currentItem()->text(), "arrow");
}

TEST_F(TextureInspectionTest, ShowAsReadShowsTheLevelAsTheFileHoldsIt)
{
    open(WorkMode::LcsPs2, 0, "radar_disc");
    auto* asRead = child<QToolButton>("showAsReadButton");
    // Nothing differs from the file yet, so there is nothing to show as read.
    EXPECT_FALSE(asRead->isEnabled());
    const QImage original = preview().picture();
    preview().setZoom(8);
    // Scrolled halfway at 800%, to check that showing as read keeps the view.
    const int scrolled = preview().horizontalScrollBar()->maximum() / 2;
    ASSERT_GT(scrolled, 0);
    preview().horizontalScrollBar()->setValue(scrolled);

    // A flat colour taken from palette entry 3, so the import changes the level.
    importPlain(decoded().palette.at(3));
    const QImage first = preview().picture();
    ASSERT_NE(first, original);
    ASSERT_TRUE(asRead->isEnabled());
    asRead->click();
    EXPECT_TRUE(page.controller().showsAsRead());
    EXPECT_EQ(preview().picture(), original);
    EXPECT_EQ(preview().zoom(), 8);
    // Switching to the level as read keeps the zoom and the scroll position.
    EXPECT_EQ(preview().horizontalScrollBar()->value(), scrolled);
    asRead->click();
    EXPECT_EQ(preview().picture(), first);

    // After a save the file holds the first import; a second one is shown against it.
    ASSERT_TRUE(session.save().fileWritten);
    // The file now matches the document, so showing as read is off again.
    EXPECT_FALSE(asRead->isEnabled());
    // A second colour, so the second import differs from the first, which is now what the file
    // holds.
    importPlain(decoded().palette.at(9));
    asRead->click();
    EXPECT_EQ(preview().picture(), first);
    // Undone past the save, the file still holds the first import.
    session.undoStack().undo();
    session.undoStack().undo();
    // Still showing as read, the picture is the file's first import, whatever the undo stack
    // holds.
    EXPECT_EQ(preview().picture(), first);
    asRead->click();
    // Off again, the preview shows the document, which the two undos have taken back past both
    // imports to the original level.
    EXPECT_EQ(preview().picture(), original);
}

} // namespace
