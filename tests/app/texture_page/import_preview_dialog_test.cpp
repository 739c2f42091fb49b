// SPDX-License-Identifier: GPL-3.0-or-later
// The import's before/after step: each choice shows its own result, and only a
// result that imports can be confirmed.
#include "app/support/test_application.h"
#include "app/texture_page/import_preview_dialog.h"

#include "document/document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quill::app;

namespace {

// A picture telling the choices it was made for apart by its colour.
QImage pictureFor(const ImportAnswer& choices)
{
    QImage picture(8, 4, QImage::Format_RGBA8888);
    // Each colour channel stands for one choice, 200 when set and 10 when not, so a pixel tells
    // which choices a picture was made for: (10, 200, 200) is palette not kept, dithered, smaller
    // levels rebuilt.
    picture.fill(QColor(choices.keepPalette ? 200 : 10, choices.dither ? 200 : 10, choices.rebuildSmallerLevels ? 200 : 10));
    return picture;
}

ImportPreview resultOf(const ImportAnswer& choices)
{
    // The refused case: no picture, a message and a null import, the state the dialog must not
    // confirm.
    if (choices.keepPalette && !choices.rebuildSmallerLevels)
        return {choices, {}, QStringLiteral("Refused for the test."), nullptr};
    return {choices, pictureFor(choices), {}, std::make_shared<quill::document::TextureImport>()};
}

} // namespace

TEST(ImportPreviewDialogTest, EachChoiceShowsItsResultAndOnlyAnImportCanBeConfirmed)
{
    const ImportAnswer first{QStringLiteral("/tmp/x.png"), true, false, true};
    std::vector<ImportAnswer> asked;
    // The question carries the first result worked out already, plus a callback that records each
    // choice it is asked about.
    ImportPreviewQuestion question{QStringLiteral("x.png"), pictureFor({}), true, resultOf(first),
                                   [&asked](const ImportAnswer& choices) {
                                       asked.push_back(choices);
                                       return resultOf(choices);
                                   }};
    ImportPreviewDialog dialog(nullptr, question);
    QPushButton* confirm = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(confirm->text(), "Import");
    // The first result comes in the question, so opening the dialog must not ask again.
    EXPECT_TRUE(asked.empty()) << "the file dialog's choices were worked out already";
    EXPECT_EQ(dialog.afterPicture()->pixmap().toImage().pixelColor(0, 0), QColor(10, 200, 200));
    EXPECT_TRUE(dialog.ditherBox()->isEnabled());

    // Index 1 keeps the palette, as the recorded answer shows; the path is carried over from the
    // first answer.
    dialog.paletteChoice()->setCurrentIndex(1);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(asked.back().keepPalette);
    EXPECT_EQ(asked.back().path, first.path);
    EXPECT_FALSE(dialog.ditherBox()->isEnabled()) << "a kept palette is not dithered";
    // All three channels are set: the dither choice stays in the answer even though its box is now
    // disabled.
    EXPECT_EQ(dialog.afterPicture()->pixmap().toImage().pixelColor(0, 0), QColor(200, 200, 200));
    EXPECT_TRUE(dialog.shown().choices.keepPalette);
    EXPECT_TRUE(confirm->isEnabled());

    // A kept palette without rebuilt levels hits the refusal in resultOf, so its message shows in
    // place of a picture.
    dialog.rebuildBox()->setChecked(false);
    EXPECT_EQ(dialog.afterPicture()->text(), "Refused for the test.");
    EXPECT_FALSE(confirm->isEnabled());

    dialog.rebuildBox()->setChecked(true);
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_EQ(dialog.shown().choices.rebuildSmallerLevels, true);
    // Three asks: the palette change, unchecking and rechecking; going back to an earlier choice
    // asks again rather than reusing the result.
    EXPECT_EQ(asked.size(), 3U);
}
