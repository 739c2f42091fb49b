// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's textures: simple shapes and letters drawn into palette indices,
// each with a palette that suits it.
#include "demo_image.h"

#include "font5x7.h"

#include "textures/palette.h"
#include "textures/texture_level.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace quill::demo {
namespace {

using textures::Rgba;

// A picture of palette indices, rows top to bottom; drawing outside is clipped.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void set(int x, int y, std::uint8_t index)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[std::size_t(y) * width_ + x] = index;
    }
    std::uint8_t at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    void fill(int x, int y, int w, int h, std::uint8_t index)
    {
        for (int row = y; row < y + h; ++row)
            for (int column = x; column < x + w; ++column)
                set(column, row, index);
    }
    void frame(int x, int y, int w, int h, std::uint8_t index)
    {
        fill(x, y, w, 1, index);
        fill(x, y + h - 1, w, 1, index);
        fill(x, y, 1, h, index);
        fill(x + w - 1, y, 1, h, index);
    }
    // Calls paint(x, y, distance from the centre) for every pixel.
    template <typename Paint>
    void eachPixel(Paint paint)
    {
        const double cx = (width_ - 1) / 2.0;
        const double cy = (height_ - 1) / 2.0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                paint(x, y, std::hypot(x - cx, y - cy));
    }
    // Text in the 5 x 7 font, `scale` pixels per font pixel, one font pixel
    // between characters; a shadow index draws it once more one pixel down-right.
    void text(int x, int y, std::string_view text, std::uint8_t index, int scale = 1, int shadow = -1)
    {
        if (shadow >= 0)
            drawText(x + 1, y + 1, text, static_cast<std::uint8_t>(shadow), scale);
        drawText(x, y, text, index, scale);
    }
    static int textWidth(std::string_view text, int scale) { return int(text.size()) * 6 * scale - scale; }

    // Level `width` x `height` sampled from this picture, for the smaller mip levels.
    std::vector<std::uint8_t> sampled(std::uint32_t width, std::uint32_t height) const
    {
        std::vector<std::uint8_t> out(std::size_t{width} * height);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                out[std::size_t{y} * width + x] = at(int(x * width_ / width), int(y * height_ / height));
        return out;
    }

private:
    void drawText(int x, int y, std::string_view text, std::uint8_t index, int scale)
    {
        for (char c : text) {
            const auto rows = glyphRows(c);
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if (rows[std::size_t(row)] & (0x10 >> column))
                        fill(x + column * scale, y + row * scale, scale, scale, index);
            x += 6 * scale;
        }
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

std::uint8_t index(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// --- pictures -----------------------------------------------------------------

// Indices 16 and up shade the disc from its centre to its rim.
void radarDisc(Canvas& c)
{
    const double radius = c.width() / 2.0 - 1;
    c.eachPixel([&](int x, int y, double distance) {
        if (distance <= radius - 2)
            c.set(x, y, index(16 + int(distance * 100 / radius)));
        else if (distance <= radius)
            c.set(x, y, 2); // rim
    });
    const double r = radius;
    c.eachPixel([&](int x, int y, double distance) { // range rings
        if (std::abs(distance - r / 3) < 0.5 || std::abs(distance - 2 * r / 3) < 0.5)
            c.set(x, y, 3);
    });
    const int middle = c.width() / 2;
    c.fill(middle - 1, 4, 2, c.height() - 8, 3);
    c.fill(4, middle - 1, c.width() - 8, 2, 3);
    c.fill(middle - 2, middle - 2, 4, 4, 4);
    c.text(middle - 2, 3, "N", 4);
}

// An arrow pointing up: index 1 the fill, 2 its outline.
void arrow(Canvas& c)
{
    const int w = c.width();
    const int h = c.height();
    auto inside = [&](int x, int y) {
        const double cx = (w - 1) / 2.0;
        const double head = h * 0.5;
        if (y >= 2 && y < head)
            return std::abs(x - cx) <= (y - 2) * (w / 2.0 - 2) / (head - 2);
        return y >= head && y < h - 2 && std::abs(x - cx) <= w / 6.0;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                c.set(x, y, inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1) ? 1 : 2);
}

// Eight colour bars over a grey ramp, with a caption between them.
void colourBars(Canvas& c)
{
    const int bars = 8;
    const int barHeight = c.height() * 5 / 8;
    for (int i = 0; i < bars; ++i)
        c.fill(i * c.width() / bars, 0, c.width() / bars, barHeight, index(1 + i));
    c.fill(0, barHeight, c.width(), c.height() / 8, 8);
    const std::string_view caption = "QUILLMORE DEMO";
    c.text((c.width() - Canvas::textWidth(caption, 1)) / 2, barHeight + (c.height() / 8 - 7) / 2, caption, 1);
    for (int x = 0; x < c.width(); ++x)
        c.fill(x, barHeight + c.height() / 8, 1, c.height(), index(16 + x * 128 / c.width()));
}

// Every character of the font in 8 x 8 cells, white with a dark shadow.
void smallFont(Canvas& c)
{
    constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-:/+$%";
    const int perRow = c.width() / 8;
    for (std::size_t i = 0; i < kCharacters.size(); ++i)
        c.text(int(i % perRow) * 8 + 1, int(i / perRow) * 8, kCharacters.substr(i, 1), 1, 1, 2);
    // Words below the characters, as far as there is room.
    constexpr std::string_view kWords[] = {"LIBERTY CITY", "STORIES", "QUILLMORE FONT"};
    int row = int((kCharacters.size() + perRow - 1) / perRow) * 8 + 4;
    for (std::string_view words : kWords) {
        if (row + 8 > c.height())
            break;
        c.text(1, row, words, 3, 1, 2);
        row += 9;
    }
}

// Large letters in a gradient from top to bottom (indices 16 and up), outlined.
void largeFont(Canvas& c)
{
    constexpr std::string_view kLines[] = {"ABCD", "EFGH", "1234", "LCS!"};
    const int lineHeight = c.height() / int(std::size(kLines));
    Canvas letters(c.width(), c.height());
    for (std::size_t line = 0; line < std::size(kLines); ++line)
        letters.text(2, int(line) * lineHeight + 1, kLines[line], 1, 2);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (letters.at(x, y))
                c.set(x, y, index(16 + (y % lineHeight) * 200 / lineHeight));
            else if ((x > 0 && letters.at(x - 1, y)) || (y > 0 && letters.at(x, y - 1)))
                c.set(x, y, 1);
        }
}

// A licence plate: a blue rim, a light field and dark letters.
void plate(Canvas& c)
{
    c.fill(0, 0, c.width(), c.height(), 1);
    c.frame(0, 0, c.width(), c.height(), 2);
    c.frame(1, 1, c.width() - 2, c.height() - 2, 2);
    const std::string_view number = "LC 5123";
    c.text((c.width() - Canvas::textWidth(number, 1)) / 2, (c.height() - 7) / 2 + 2, number, 3);
    c.text((c.width() - Canvas::textWidth("LIBERTY", 1)) / 2, 3, "LIBERTY", 2);
}

// A soft round spot: indices 1 to `levels` from the rim to the centre, 0 outside.
void spot(Canvas& c, int levels)
{
    const double radius = c.width() / 2.0;
    c.eachPixel([&](int x, int y, double distance) {
        if (distance < radius)
            c.set(x, y, index(1 + int((1 - distance / radius) * levels)));
    });
}

// A four-pointed star.
void spark(Canvas& c)
{
    c.eachPixel([&](int x, int y, double distance) {
        const double dx = std::abs(x - (c.width() - 1) / 2.0);
        const double dy = std::abs(y - (c.height() - 1) / 2.0);
        if (dx * dy < 2.0 && distance < c.width() / 2.0)
            c.set(x, y, distance < 3 ? 2 : 1);
    });
}

// A dark title screen: a blue gradient, a title and a menu line.
void menuScreen(Canvas& c)
{
    for (int y = 0; y < c.height(); ++y)
        c.fill(0, y, c.width(), 1, index(16 + y * 100 / c.height()));
    c.text((c.width() - Canvas::textWidth("MENU", 2)) / 2, 2, "MENU", 1, 2, 2);
    c.text((c.width() - Canvas::textWidth("START", 1)) / 2, c.height() - 10, "START", 3);
}

// A mouse pointer: a white arrow head with a black outline and a slanted tail.
void cursor(Canvas& c)
{
    const int head = c.height() * 2 / 3;
    for (int y = 0; y < head; ++y)
        for (int x = 0; x <= y * 2 / 3; ++x)
            c.set(x + 1, y + 1, x == 0 || x == y * 2 / 3 || y == head - 1 ? 2 : 1);
    for (int t = 0; t < c.height() - head - 2; ++t) {
        const int x = head / 3 - 1 + t / 2;
        c.fill(x, head - 2 + t, 5, 1, 1);
        c.set(x - 1, head - 2 + t, 2);
        c.set(x + 5, head - 2 + t, 2);
    }
}

void outline(Canvas& c)
{
    c.frame(0, 0, c.width(), c.height(), 1);
    c.frame(1, 1, c.width() - 2, c.height() - 2, 2);
}

// The picture of a texture at full size, by the texture's name.
Canvas paint(std::string_view name, int width, int height)
{
    Canvas c(width, height);
    if (name == "radar_disc") radarDisc(c);
    else if (name == "arrow") arrow(c);
    else if (name == "hud_panel") colourBars(c);
    else if (name == "font1") smallFont(c);
    else if (name == "font3") largeFont(c);
    else if (name == "plate") plate(c);
    else if (name == "mainsc1") menuScreen(c);
    else if (name == "cursor") cursor(c);
    else if (name == "spark") spark(c);
    else if (name == "bar_outline" || name == "outline_64") outline(c);
    else spot(c, name == "shadow" ? 200 : 14); // smoke, blood, shadow
    return c;
}

// --- palettes -------------------------------------------------------------------

// Colours are given with alpha 0 to 255; PS2 palettes run from 0 to 128 (opaque).
Rgba colour(dtz::WorkMode mode, int r, int g, int b, int a = 255)
{
    const int alpha = dtz::isPs2(mode) ? (a * 128 + 127) / 255 : a;
    return {index(r), index(g), index(b), index(alpha)};
}

// For every index `i` from `first` on, the colour mixed from `from` to `to` over `count` entries.
void ramp(std::vector<Rgba>& palette, dtz::WorkMode mode, std::size_t first, std::size_t count,
          std::array<int, 4> from, std::array<int, 4> to)
{
    for (std::size_t i = 0; i < count && first + i < palette.size(); ++i) {
        auto mix = [&](std::size_t channel) {
            return from[channel] + (to[channel] - from[channel]) * int(i) / int(std::max<std::size_t>(count - 1, 1));
        };
        palette[first + i] = colour(mode, mix(0), mix(1), mix(2), mix(3));
    }
}

std::vector<Rgba> paletteFor(std::string_view name, std::uint32_t bitsPerPixel, dtz::WorkMode mode)
{
    std::vector<Rgba> p(textures::paletteEntries(bitsPerPixel), colour(mode, 0, 0, 0, 0));
    const std::size_t spread = p.size() - 1;
    if (name == "radar_disc") {
        p[2] = colour(mode, 230, 240, 230);
        p[3] = colour(mode, 120, 220, 120, 200);
        p[4] = colour(mode, 255, 255, 255);
        ramp(p, mode, 16, 101, {20, 90, 30, 220}, {10, 40, 15, 160});
    } else if (name == "hud_panel") {
        constexpr int kBars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                     {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
        for (std::size_t i = 0; i < 8; ++i)
            p[1 + i] = colour(mode, kBars[i][0], kBars[i][1], kBars[i][2]);
        ramp(p, mode, 16, 128, {0, 0, 0, 255}, {255, 255, 255, 255});
    } else if (name == "font3") {
        p[1] = colour(mode, 20, 10, 0);
        ramp(p, mode, 16, 201, {255, 240, 80, 255}, {230, 70, 0, 255});
    } else if (name == "mainsc1") {
        p[1] = colour(mode, 255, 255, 255);
        p[2] = colour(mode, 0, 0, 0);
        p[3] = colour(mode, 255, 200, 40);
        ramp(p, mode, 16, 100, {10, 20, 90, 255}, {60, 120, 220, 255});
    } else if (name == "shadow") {
        ramp(p, mode, 1, 201, {0, 0, 0, 10}, {0, 0, 0, 200});
    } else if (name == "smoke") {
        ramp(p, mode, 1, spread, {150, 150, 150, 20}, {230, 230, 230, 230});
    } else if (name == "blood" || name == "bloodpool_64") {
        ramp(p, mode, 1, name == "blood" ? 15 : spread, {120, 0, 0, 120}, {200, 10, 10, 255});
    } else if (name == "plate") {
        p[1] = colour(mode, 240, 240, 225);
        p[2] = colour(mode, 30, 60, 160);
        p[3] = colour(mode, 20, 20, 20);
    } else if (name == "spark") {
        p[1] = colour(mode, 255, 220, 80, 220);
        p[2] = colour(mode, 255, 255, 240);
    } else { // letters, outlines, the arrow and the pointer: light on dark
        p[1] = colour(mode, 255, 255, 255);
        p[2] = colour(mode, 0, 0, 0, 200);
        p[3] = colour(mode, 255, 200, 40);
        if (name == "arrow") {
            p[1] = colour(mode, 255, 210, 0);
            p[2] = colour(mode, 40, 20, 0);
        }
    }
    return p;
}

} // namespace

testsupport::TexturePainting demoPainting()
{
    testsupport::TexturePainting painting;
    painting.pixels = [](const testsupport::SynthTexture& texture, dtz::WorkMode mode, textures::MipPage page) {
        const textures::TextureEntry entry = testsupport::expectedEntry(texture, mode);
        const auto full = textures::levelSize(entry, mode, textures::kFullSizeLevel);
        const auto size = textures::levelSize(entry, mode, page);
        return paint(texture.name, int(full.width), int(full.height)).sampled(size.width, size.height);
    };
    painting.palette = [](const testsupport::SynthTexture& texture, dtz::WorkMode mode) {
        return paletteFor(texture.name, texture.bitsPerPixel, mode);
    };
    return painting;
}

} // namespace quill::demo
