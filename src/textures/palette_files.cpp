// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/palette_files.h"

#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/palette.h"
#include "textures/picture_files.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace quill::textures {
namespace {

// The stored PS2 alpha that means fully opaque, shown as 255.
constexpr unsigned kPs2Opaque = 128;

std::string lowerCase(std::string text)
{
    // Taking the byte as unsigned char keeps values above 127 out of the negative range, where
    // std::tolower's behaviour is undefined.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view trimmed(std::string_view text)
{
    // The carriage return is stripped too, so CRLF lines compare equal after std::getline leaves
    // their '\r' in place; an all-blank line gives an empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The leading whitespace-separated numbers of a .gpl colour line, at most four.
std::vector<unsigned> leadingNumbers(std::string_view line)
{
    std::vector<unsigned> numbers;
    while (numbers.size() < 4) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // A token counts only when it is wholly a decimal number that fits in unsigned. The first
        // word such as "Index", or a value too large, ends the list, so "255 0 0 Index 3" yields
        // 255, 0, 0.
        if (error != std::errc() || (end != line.data() + line.size() && *end != ' ' && *end != '\t'))
            break;
        numbers.push_back(value);
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    }
    return numbers;
}

std::uint8_t channel(unsigned value, std::size_t lineNumber)
{
    // Values are already unsigned, so only the upper bound needs checking. lineNumber is the
    // file's own line, with the header counted.
    if (value > 255)
        throw TextureError(text::UserText(
            USER_TEXT("textures", "Line %1 of the palette file holds %2; a colour channel runs from 0 to 255."),
            lineNumber, value));
    return static_cast<std::uint8_t>(value);
}

text::UserText entryCountDiffers(std::size_t entries, std::size_t texturesEntries)
{
    return text::UserText(USER_TEXT("textures", "The palette has %1 entries; the texture's has %2."), entries,
                          texturesEntries);
}

} // namespace

std::uint8_t paletteAlphaShown(std::uint8_t stored, dtz::WorkMode mode)
{
    if (!dtz::isPs2(mode))
        return stored;
    // Anything from 128 up shows as opaque. Below that, the value scales by 255/128: 64 gives
    // 127.5, which std::lround takes to 128.
    if (stored >= kPs2Opaque)
        return 255;
    return static_cast<std::uint8_t>(std::lround(stored * 255.0 / kPs2Opaque));
}

std::uint8_t paletteAlphaStored(std::uint8_t shown, dtz::WorkMode mode)
{
    if (!dtz::isPs2(mode))
        return shown;
    // This is the inverse scaling. Shown 255 goes back to 128, and shown 128 gives 64.25, which
    // rounds to 64, so each stored value from 0 to 128 survives the round trip.
    return static_cast<std::uint8_t>(std::lround(shown * double(kPs2Opaque) / 255.0));
}

std::vector<PaletteColour> paletteColours(std::span<const Rgba> stored, dtz::WorkMode mode)
{
    std::vector<PaletteColour> colours;
    colours.reserve(stored.size());
    for (const Rgba& entry : stored)
        colours.push_back({entry.r, entry.g, entry.b, paletteAlphaShown(entry.a, mode)});
    return colours;
}

std::vector<Rgba> storedPalette(std::span<const PaletteColour> colours, std::span<const Rgba> current,
                                dtz::WorkMode mode)
{
    if (colours.size() != current.size())
        throw TextureError(entryCountDiffers(colours.size(), current.size()));
    // Starting from a copy of the current palette keeps every stored byte that the loop does not
    // replace.
    std::vector<Rgba> stored(current.begin(), current.end());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const PaletteColour& colour = colours[i];
        Rgba& entry = stored[i];
        entry.r = colour.r;
        entry.g = colour.g;
        entry.b = colour.b;
        // Alpha is rewritten only when the file gives one and it differs from what the current
        // entry shows. A stored PS2 alpha of 200 shows as 255, so a file saying 255 leaves the 200
        // in place.
        if (colour.alpha && *colour.alpha != paletteAlphaShown(entry.a, mode))
            entry.a = paletteAlphaStored(*colour.alpha, mode);
    }
    return stored;
}

void writePalette(std::span<std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                  std::span<const Rgba> stored)
{
    // The level is located first, so a texture that cannot be found throws before any byte of the
    // stream is touched.
    const LevelPlace place = checkedLevel(entry, mode, MipPage(), stream.size());
    // A 4-bit texture takes exactly 16 entries and an 8-bit one 256.
    if (stored.size() != paletteEntries(entry.bitsPerPixel))
        throw TextureError(entryCountDiffers(stored.size(), paletteEntries(entry.bitsPerPixel)));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * stored.size());
    for (const Rgba& colour : stored)
        bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
    // Only 256-entry PS2 palettes are kept in block order; 16-entry palettes and palettes of other
    // modes are copied in plain order.
    if (entry.bitsPerPixel == 8 && dtz::isPs2(mode))
        exchangePaletteBlocks(bytes);
    std::ranges::copy(bytes, stream.begin() + place.paletteOffset);
}

std::optional<PaletteFileKind> paletteFileKind(const std::filesystem::path& path)
{
    // The extension is lowered so that .GPL and .Png are recognised like their lower-case forms.
    const std::string extension = lowerCase(path.extension().string());
    if (extension == ".gpl")
        return PaletteFileKind::Gpl;
    if (extension == ".png")
        return PaletteFileKind::Png;
    return std::nullopt;
}

std::vector<std::uint8_t> writeGpl(std::span<const PaletteColour> colours, std::string_view name)
{
    std::ostringstream text;
    // readGpl uses the Channels line to expect a fourth, alpha column.
    text << "GIMP Palette\nName: " << name << "\nColumns: 16\nChannels: RGBA\n"
         << "# Red, green, blue and alpha (0-255, 255 opaque), then the entry's number\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const PaletteColour& c = colours[i];
        char line[64];
        // An entry without alpha is written as 255, so every line carries the four numbers the
        // RGBA header promises.
        std::snprintf(line, sizeof line, "%3u %3u %3u %3u\tIndex %zu\n", unsigned{c.r}, unsigned{c.g}, unsigned{c.b},
                      unsigned{c.alpha.value_or(255)}, i);
        text << line;
    }
    const std::string written = text.str();
    return {written.begin(), written.end()};
}

std::vector<std::uint8_t> writePaletteStrip(std::span<const PaletteColour> colours)
{
    // 256 entries give a 16 x 16 strip and 16 entries give 4 x 4. The resize brings the pixel
    // count to exactly side x side, filling any leftover with zeroed Rgba.
    const auto side = static_cast<std::uint32_t>(std::lround(std::sqrt(double(colours.size()))));
    RgbaPicture strip{side, side, {}};
    for (const PaletteColour& c : colours)
        strip.pixels.push_back({c.r, c.g, c.b, c.alpha.value_or(255)});
    strip.pixels.resize(std::size_t{side} * side);
    return encodePng(strip);
}

std::vector<std::uint8_t> writePaletteFile(PaletteFileKind kind, std::span<const PaletteColour> colours,
                                           std::string_view name)
{
    // Any kind other than Gpl is written as a PNG strip.
    return kind == PaletteFileKind::Gpl ? writeGpl(colours, name) : writePaletteStrip(colours);
}

std::vector<PaletteColour> readGpl(std::span<const std::uint8_t> file)
{
    const std::string text(file.begin(), file.end());
    std::istringstream lines(text);
    std::string line;
    // After trimming, the first line must be exactly the GIMP signature; lineNumber starts at 1 so
    // that this line is counted.
    if (!std::getline(lines, line) || trimmed(line) != "GIMP Palette")
        throw TextureError(text::UserText(
            USER_TEXT("textures", "The file is not a GIMP palette: it does not begin with \"GIMP Palette\".")));
    bool withAlpha = false;
    std::vector<PaletteColour> colours;
    std::size_t lineNumber = 1;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // The Channels line applies only to the colour lines after it, and any value but RGBA
        // means three columns.
        if (content.starts_with("Channels:")) {
            withAlpha = trimmed(content.substr(9)) == "RGBA";
            continue;
        }
        if (content.starts_with("Name:") || content.starts_with("Columns:"))
            continue;
        // Trailing text such as an entry's name is ignored, because leadingNumbers stops at the
        // first non-number.
        const std::vector<unsigned> numbers = leadingNumbers(content);
        if (numbers.size() < 3 || (withAlpha && numbers.size() < 4))
            throw TextureError(text::UserText(
                USER_TEXT("textures", "Line %1 of the palette file is not a colour: \"%2\"."), lineNumber, content));
        // Without RGBA the alpha stays empty, so storedPalette keeps the texture's own alpha for
        // that entry.
        PaletteColour colour{channel(numbers[0], lineNumber), channel(numbers[1], lineNumber),
                             channel(numbers[2], lineNumber), std::nullopt};
        if (withAlpha)
            colour.alpha = channel(numbers[3], lineNumber);
        colours.push_back(colour);
    }
    return colours;
}

std::vector<PaletteColour> readPaletteStrip(std::span<const std::uint8_t> file)
{
    const PictureFile picture = readPng(file);
    const std::uint32_t width = picture.picture.width;
    const std::uint32_t height = picture.picture.height;
    // Only these two shapes match a palette's entry count. The pixels then become entries in row
    // order, left to right and top to bottom.
    if (!((width == 16 && height == 16) || (width == 4 && height == 4)))
        throw TextureError(text::UserText(USER_TEXT("textures", "The palette picture is %1 x %2; a palette strip is "
                                                                "16 x 16 (256 entries) or 4 x 4 (16 entries)."),
                                          width, height));
    std::vector<PaletteColour> colours;
    // Alpha is taken only from a PNG that has an alpha channel; otherwise each entry keeps the
    // texture's alpha.
    for (const Rgba& pixel : picture.picture.pixels)
        colours.push_back({pixel.r, pixel.g, pixel.b,
                           picture.hasAlpha ? std::optional<std::uint8_t>(pixel.a) : std::nullopt});
    return colours;
}

std::vector<PaletteColour> readPaletteFile(PaletteFileKind kind, std::span<const std::uint8_t> file)
{
    return kind == PaletteFileKind::Gpl ? readGpl(file) : readPaletteStrip(file);
}

} // namespace quill::textures
