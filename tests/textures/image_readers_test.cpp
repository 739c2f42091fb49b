// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP and PNG files of the decoder, read back by an independent reader (Qt's).
#include "textures/decoder.h"

#include "support/synth.h"
#include "support/synth_textures.h"
#include "textures/texture_browser.h"
#include "textures/texture_level.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace quill;
using namespace quill::textures;
using namespace quill::testsupport;
using dtz::WorkMode;

namespace {

// loadFromData leaves a null image if Qt cannot read the bytes, which the test checks with isNull.
QImage load(const std::vector<std::uint8_t>& bytes, const char* format)
{
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format);
    return image;
}

// Converts a Qt pixel to the decoder's Rgba so pixels compare directly.
Rgba pixelOf(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)), static_cast<std::uint8_t>(qBlue(p)),
            static_cast<std::uint8_t>(qAlpha(p))};
}

} // namespace

// For two modes and three dictionaries, every page of every listed entry is rendered. Each preview
// file is read by Qt and compared pixel by pixel with the decoder's own colour and alpha pictures.
TEST(ImageReaders, ShowThePicturesOfEverySynthesisedLevel)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        dtz::ByteStream image(makeImage(mode));
        TextureBrowser browser;
        for (Dictionary dictionary : {Dictionary::Hud, Dictionary::Particle, Dictionary::Fonts}) {
            showDictionary(browser, image, mode, dictionary);
            // The stream of the dictionary the browser shows, which may differ from the image
            // itself.
            const auto stream = textureStream(browser, image).bytes();
            for (const TextureEntry& entry : browser.index.entries) {
                // Pages are counted from 0 here, so fromPage is used rather than fromLevel.
                for (std::uint32_t number = 0; number < pageCount(entry); ++number) {
                    SCOPED_TRACE(std::string(dtz::workModeText(mode)) + " " + entry.name + " page " +
                                 std::to_string(number));
                    const MipPage page = MipPage::fromPage(number);
                    const DecodedLevel decoded = decodeLevel(stream, mode, entry, page, entry.swizzled);
                    const RgbaPicture colour = viewPicture(decoded, mode, View::Colour);
                    const RgbaPicture alpha = viewPicture(decoded, mode, View::Alpha);
                    const TexturePreview preview = renderPreview(stream, mode, entry, page, entry.swizzled);

                    const QImage colourBmp = load(preview.colourBmp, "BMP");
                    const QImage alphaBmp = load(preview.alphaBmp, "BMP");
                    const QImage transparent = load(preview.transparentBmp, "BMP");
                    const QImage mixed = load(preview.mixedPng, "PNG");
                    ASSERT_FALSE(colourBmp.isNull());
                    ASSERT_FALSE(alphaBmp.isNull());
                    ASSERT_FALSE(transparent.isNull());
                    ASSERT_FALSE(mixed.isNull());
                    ASSERT_EQ(colourBmp.width(), static_cast<int>(decoded.width));
                    ASSERT_EQ(colourBmp.height(), static_cast<int>(decoded.height));
                    ASSERT_EQ(mixed.height(), static_cast<int>(decoded.height));
                    EXPECT_TRUE(mixed.hasAlphaChannel());
                    for (std::uint32_t y = 0; y < decoded.height; ++y) {
                        for (std::uint32_t x = 0; x < decoded.width; ++x) {
                            const int qx = static_cast<int>(x), qy = static_cast<int>(y);
                            const Rgba c = colour.at(x, y);
                            // The colour BMP reads back as opaque (alpha 255) with the colour
                            // view's RGB.
                            ASSERT_EQ(pixelOf(colourBmp, qx, qy), (Rgba{c.r, c.g, c.b, 255}));
                            // The alpha BMP is grey, so its red channel is compared with the alpha
                            // view's grey.
                            ASSERT_EQ(pixelOf(alphaBmp, qx, qy).r, alpha.at(x, y).r);
                            // Only the blue channel of the transparent BMP is compared.
                            ASSERT_EQ(pixelOf(transparent, qx, qy).b, c.b);
                            // The mixed PNG may be cut narrower, so only columns inside its width
                            // are compared.
                            if (qx < mixed.width()) {
                                ASSERT_EQ(pixelOf(mixed, qx, qy), (Rgba{c.r, c.g, c.b, alpha.at(x, y).r}));
                            }
                        }
                    }
                    // The same rule that cutPspMixedView applies: a PSP level 32 wide and at most
                    // 16 high is shown 16 columns wide.
                    const bool cut = dtz::isPsp(mode) && decoded.width == 32 && decoded.height <= 16;
                    EXPECT_EQ(mixed.width(), cut ? 16 : static_cast<int>(decoded.width));
                }
            }
        }
    }
}
