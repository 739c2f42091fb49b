// SPDX-License-Identifier: GPL-3.0-or-later
// The palette command: a texture's palette printed, written as a palette file, or set from one.
#include "cli_document.h"
#include "cli_text.h"
#include "language/shown_text.h"
#include "texture_choice.h"

#include "document/document.h"
#include "dtz/file_io.h"
#include "tables/grid_json.h"
#include "textures/palette_files.h"
#include "textures/texture_error.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace quill::cli {
namespace {

using textures::PaletteColour;
using textures::PaletteFileKind;

// Throws UsageError for any extension other than .gpl or .png, so runPalette can check a path
// before the game is opened.
PaletteFileKind paletteFileKind(const std::filesystem::path& path)
{
    const auto kind = textures::paletteFileKind(path);
    if (!kind)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "a palette file ends in .gpl or .png")));
    return *kind;
}

// One line per entry: index, red, green, blue and alpha (0-255), separated by tabs.
void printPalette(const std::vector<PaletteColour>& colours, Io io)
{
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const PaletteColour& c = colours[i];
        // Components are widened to unsigned so the stream prints numbers, not characters; an
        // entry without alpha prints 255.
        io.out << i << '\t' << unsigned{c.r} << '\t' << unsigned{c.g} << '\t' << unsigned{c.b} << '\t'
               << unsigned{c.alpha.value_or(255)} << '\n';
    }
}

// Each entry gives its colour twice: as a "#RRGGBB" string and as separate red, green, blue and
// alpha numbers.
void printPaletteJson(const std::string& dictionary, const std::string& texture,
                      const std::vector<PaletteColour>& colours, Io io)
{
    io.out << "{\"dictionary\":" << tables::jsonString(dictionary) << ",\"texture\":" << tables::jsonString(texture)
           << ",\"entries\":[";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const PaletteColour& c = colours[i];
        // Eight bytes hold '#', six hex digits and the terminator; r=255, g=16, b=0 gives
        // "#FF1000".
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", unsigned{c.r}, unsigned{c.g}, unsigned{c.b});
        // The comma goes before every entry but the first, so an empty palette gives "entries":[].
        io.out << (i ? "," : "") << "{\"index\":" << i << ",\"colour\":\"" << hex << "\",\"red\":" << unsigned{c.r}
               << ",\"green\":" << unsigned{c.g} << ",\"blue\":" << unsigned{c.b}
               << ",\"alpha\":" << unsigned{c.alpha.value_or(255)} << "}";
    }
    io.out << "]}\n";
}

// Reads the palette file, sets it on the texture, then saves; the confirmation is printed only
// when the save succeeds.
int setPalette(document::Document& document, const textures::TextureEntry& entry, textures::Dictionary dictionary,
               const std::filesystem::path& input, const Arguments& arguments, Io io)
{
    try {
        const std::vector<std::uint8_t> file = dtz::readWholeFile(input);
        // A FileError from reading is reported alone, and a TextureError from parsing or setting
        // the palette is reported with the file name in front; in either case nothing is saved.
        document.setTexturePalette(entry, textures::readPaletteFile(paletteFileKind(input), file));
    } catch (const dtz::FileError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    } catch (const textures::TextureError& error) {
        io.err << input.filename().string() << ": " << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
    // Saved with WriteNothing, as the import and patch commands do.
    const ExitStatus saved = saveAsAsked(document, arguments, document::OversizedDictionary::WriteNothing, io);
    if (saved == kSuccess)
        io.out << translated(QT_TRANSLATE_NOOP("cli", "%1 \"%2\": palette set from %3"), dictionaryText(dictionary),
                             entry.name, input.filename().string())
               << '\n';
    return saved;
}

// All option checks come before the document is opened, so a bad combination fails without reading
// GAME.DTZ.
int runPalette(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    requireOneTextureChoice(arguments);
    const textures::Dictionary dictionary = requiredDictionary(arguments);
    const auto set = arguments.value("--set");
    const auto out = arguments.value("-o");
    if (set && arguments.has("--json"))
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "--set puts a palette in; it prints nothing as JSON")));
    // With --set, -o names the output game file, not a palette, so only the printing forms forbid
    // -o together with --json.
    if (!set && out && arguments.has("--json"))
        throw UsageError(
            translated(QT_TRANSLATE_NOOP("cli", "either print the palette with --json or write it with -o FILE.gpl")));
    // --no-backup is refused without --set because only --set saves the game.
    if (!set && arguments.has("--no-backup"))
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "--no-backup goes with --set")));
    // The kind is computed only to throw early on a wrong extension; with --set, -o is an OUT.DTZ
    // and is not checked here.
    if (set)
        paletteFileKind(*set);
    else if (out)
        paletteFileKind(*out);

    document::Document document;
    // On a null entry the command ends with kUserError and prints nothing more here.
    const textures::TextureEntry* entry = openTexture(document, arguments, dictionary, io);
    if (!entry)
        return kUserError;
    if (set)
        return setPalette(document, *entry, dictionary, *set, arguments, io);
    std::vector<PaletteColour> colours;
    try {
        // Reading the palette may throw TextureError, which ends the command before any output is
        // written.
        colours = document.texturePalette(*entry);
    } catch (const textures::TextureError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
    if (out) {
        try {
            // The palette file goes through replaceFileAtomically over any existing file, and
            // nothing is printed on success.
            dtz::replaceFileAtomically(*out, textures::writePaletteFile(paletteFileKind(*out), colours, entry->name));
        } catch (const dtz::FileError& error) {
            io.err << language::shownErrorBytes(error) << '\n';
            return kUserError;
        }
        return kSuccess;
    }
    // Without -o the palette goes to standard output, as JSON or as tab-separated lines.
    if (arguments.has("--json"))
        printPaletteJson(dictionaryText(dictionary), entry->name, colours, io);
    else
        printPalette(colours, io);
    return kSuccess;
}

// The two usage forms share one line, joined by " | ": print or write a palette, or set it from a
// file.
constexpr Command kCommands[] = {
    {"palette", "GAME.DTZ --dict D (--texture NAME | --index N) [--json | -o FILE.gpl] | "
                "GAME.DTZ --dict D (--texture NAME | --index N) --set FILE.gpl [-o OUT.DTZ | --no-backup]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Prints a texture's palette, one entry per line: index, red, green, blue, alpha (0-255, 255 opaque; the PS2's\n"
         "      stored 0-128 is scaled), separated by tabs. -o writes it as a GIMP palette (.gpl, alpha in a fourth\n"
         "      column) or a 16 x 16 / 4 x 4 PNG swatch strip (.png). --set puts such a file in as the texture's palette\n"
         "      and saves as import does; it must hold the palette's 16 or 256 entries. A palette written out and set\n"
         "      back leaves every byte as it was."),
     "palette game.dtz --dict fonts --texture font3 -o font3.gpl",
     {"--json --no-backup --move-if-needed", "--dict --texture --index --set -o --path"}, runPalette},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Command> paletteCommands()
{
    return kCommands;
}

} // namespace quill::cli
