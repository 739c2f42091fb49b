// SPDX-License-Identifier: GPL-3.0-or-later
// Commands for the texture dictionaries: listing, exporting and importing textures.
#include "arguments.h"
#include "cli.h"
#include "cli_document.h"
#include "cli_text.h"
#include "language/shown_text.h"
#include "texture_choice.h"

#include "document/batch_import.h"
#include "document/document.h"
#include "dtz/file_io.h"
#include "textures/decoder.h"
#include "textures/texture_error.h"
#include "textures/texture_files.h"
#include "textures/mip_page.h"
#include "textures/texture_level.h"
#include "tables/grid_json.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <set>

namespace quill::cli {
namespace {

using textures::Dictionary;
using textures::MipPage;
using textures::TextureEntry;

// --level P: page P, 0 (the full-size level) when not given.
MipPage pageOption(const Arguments& arguments)
{
    return MipPage::fromPage(parseCount(arguments.value("--level"), "--level"));
}

// The offset text gets a "0x" prefix here, for text and JSON output alike.
std::string offsetText(const TextureEntry& entry)
{
    return "0x" + textures::dataOffsetText(entry);
}

// Lists whichever dictionary the document currently shows; the dictionary argument only labels the
// JSON, so showDictionary must have run first.
void printTextures(const document::Document& document, Dictionary dictionary, bool json, Io io)
{
    const auto& entries = document.textures().index.entries;
    if (!json) {
        // Tab-separated fields: name, width, height, bits per pixel, mip count, offset and swizzle
        // text.
        for (const TextureEntry& e : entries)
            io.out << e.name << '\t' << e.width << '\t' << e.height << '\t' << e.bitsPerPixel << '\t' << e.mipMaps
                   << '\t' << offsetText(e) << '\t' << textures::swizzleText(e) << '\n';
        return;
    }
    io.out << "{\"dictionary\":" << tables::jsonString(dictionaryText(dictionary)) << ",\"textures\":[";
    // A comma precedes every object but the first, so no entries gives "textures":[].
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TextureEntry& e = entries[i];
        io.out << (i ? "," : "") << "{\"name\":" << tables::jsonString(e.name) << ",\"width\":" << e.width
               << ",\"height\":" << e.height << ",\"bitsPerPixel\":" << e.bitsPerPixel << ",\"mipMaps\":" << e.mipMaps
               << ",\"offset\":" << tables::jsonString(offsetText(e))
               << ",\"swizzle\":" << tables::jsonString(textures::swizzleText(e)) << "}";
    }
    io.out << "]}\n";
}

int runTextures(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    // Without --dict the hud dictionary is listed.
    const Dictionary dictionary = parseDictionary(arguments.value("--dict").value_or("hud"));
    document::Document document;
    // Because of ||, showDictionary runs only once the file has opened; either one failing ends
    // the command with kUserError.
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io) || !showDictionary(document, dictionary, io))
        return kUserError;
    printTextures(document, dictionary, arguments.has("--json"), io);
    return kSuccess;
}

using textures::TextureFileKind;

// A single export's file kind, from the output's extension.
TextureFileKind outputKind(const std::filesystem::path& path)
{
    // Uses the same extension test as inputKind; the two differ only in their error text.
    const auto kind = textures::textureFileKind(path);
    if (!kind)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "the output must end in .tm2, .png or .bmp")));
    return *kind;
}

// An import's file kind, from the input's extension.
TextureFileKind inputKind(const std::filesystem::path& path)
{
    const auto kind = textures::textureFileKind(path);
    if (!kind)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "the file to import must end in .tm2, .png or .bmp")));
    return *kind;
}

// The files export --all writes: tm2 (the default), png or bmp.
TextureFileKind folderKind(const Arguments& arguments)
{
    // Each kind's extension is compared without its first character, so ".png" matches "png"; the
    // match is case-sensitive and tm2 is the default.
    const std::string format = arguments.value("--format").value_or("tm2");
    for (TextureFileKind kind : textures::kTextureFileKinds)
        if (format == textures::extensionOf(kind).substr(1))
            return kind;
    throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "unknown format '%1': tm2, png or bmp"), format));
}

bool alphaView(const Arguments& arguments, TextureFileKind kind)
{
    // No --view means the colour view.
    const auto view = arguments.value("--view");
    if (!view)
        return false;
    if (*view != "colour" && *view != "alpha")
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "--view is colour or alpha")));
    // A valid --view with a .png or .tm2 output is a usage error.
    if (kind != TextureFileKind::Bmp)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "--view applies to .bmp files only")));
    return *view == "alpha";
}

std::vector<std::uint8_t> exportBytes(TextureFileKind kind, bool alpha, document::Document& document,
                                      const TextureEntry& entry, MipPage page)
{
    // The alpha view does not go through exportTexture: the level is decoded straight from the
    // texture stream with the entry's swizzle flag and made into a BMP.
    if (alpha) {
        const dtz::WorkMode mode = document.workMode();
        return textures::viewBmp(textures::decodeLevel(document.textureStream().bytes(), mode, entry, page,
                                                       entry.swizzled),
                                 mode, true);
    }
    // Otherwise the document encodes the page in the chosen kind, keeping the entry's swizzle
    // flag.
    return document.exportTexture(entry, page, entry.swizzled, kind);
}

// Turns a FileError into a message on standard error and false, so each caller chooses its exit
// status.
bool writeOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, Io io)
{
    try {
        dtz::replaceFileAtomically(path, bytes);
        return true;
    } catch (const dtz::FileError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return false;
    }
}

// One export file planned in memory: its full path and its encoded bytes, written only after every
// file has been checked.
struct PlannedFile {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// What one dictionary contributes: its files and the progress line printed after they are written.
struct DictionaryExport {
    std::string progress;
    std::vector<PlannedFile> files;
};

// Plans the files of one dictionary; problems are reported and make the whole export write nothing.
DictionaryExport planDictionary(document::Document& document, Dictionary dictionary, const std::filesystem::path& folder,
                                MipPage page, TextureFileKind kind, std::vector<std::string>& problems)
{
    // Reads the entries of the dictionary the document currently shows.
    DictionaryExport planned;
    std::set<std::string> names;
    // Counts the entries too small for the requested page.
    std::size_t skipped = 0;
    for (const TextureEntry& entry : document.textures().index.entries) {
        // An entry has pages 0 to pageCount-1; with --level 2, a texture whose pageCount is 2 is
        // skipped.
        if (page.page() >= textures::pageCount(entry)) {
            ++skipped;
            continue;
        }
        const std::string name = textures::textureFileName(entry.name, page, kind);
        // On a clash the first texture stays planned and the second is reported; that problem
        // alone stops the whole export.
        if (!names.insert(name).second) {
            problems.push_back(translated(QT_TRANSLATE_NOOP("cli", "Two textures of the %1 dictionary would be "
                                                                  "saved as %2; export them one by one with "
                                                                  "--index."),
                                          dictionaryText(dictionary), name));
            continue;
        }
        try {
            // Encoding errors are collected and the loop goes on, so every failing texture is
            // reported at once.
            planned.files.push_back({folder / name, exportBytes(kind, false, document, entry, page)});
        } catch (const textures::TextureError& error) {
            problems.emplace_back(language::shownErrorBytes(error));
        }
    }
    // The skip note appears only when some entry was skipped; the count is of planned files, which
    // are not yet written.
    planned.progress =
        skipped > 0
            ? translated(QT_TRANSLATE_NOOP("cli", "%1: %2 textures exported to %3 (%4 without page %5 skipped)"),
                         dictionaryText(dictionary), planned.files.size(), folder.string(), skipped, page.page())
            : translated(QT_TRANSLATE_NOOP("cli", "%1: %2 textures exported to %3"), dictionaryText(dictionary),
                         planned.files.size(), folder.string());
    return planned;
}

// The dictionaries --all exports: the one --dict names, or all five for "all".
std::vector<Dictionary> exportedDictionaries(const Arguments& arguments)
{
    // A missing --dict compares unequal to "all" and falls through to requiredDictionary;
    // runExport has already refused that case.
    if (arguments.value("--dict") == "all")
        return {std::begin(textures::kDictionaries), std::end(textures::kDictionaries)};
    return {requiredDictionary(arguments)};
}

// Works in two phases: every dictionary is planned and checked first, and only then are files
// written.
int exportAll(document::Document& document, const std::vector<Dictionary>& dictionaries,
              const std::filesystem::path& folder, MipPage page, TextureFileKind kind, Io io)
{
    // Only --dict all names more than one; each dictionary then gets a folder of its own.
    const bool everyDictionary = dictionaries.size() > 1;

    std::vector<DictionaryExport> planned;
    std::vector<std::string> problems;
    for (Dictionary dictionary : dictionaries) {
        // showDictionary switches the document's current dictionary, which planDictionary reads,
        // so each dictionary must be shown just before it is planned.
        if (!showDictionary(document, dictionary, io)) {
            // With --dict all a refused packed dictionary is passed over, as the editor shows it empty.
            if (everyDictionary && document.textures().refused && document.textures().dictionary == dictionary) {
                planned.push_back(
                    {translated(QT_TRANSLATE_NOOP("cli", "%1: skipped"), dictionaryText(dictionary)), {}});
                continue;
            }
            // Any other refusal ends the export before any file is written.
            return kUserError;
        }
        // With several dictionaries, each goes into its own subfolder named by dictionaryText.
        planned.push_back(planDictionary(document, dictionary, everyDictionary ? folder / dictionaryText(dictionary) : folder,
                                         page, kind, problems));
    }
    for (const std::string& problem : problems)
        io.err << problem << '\n';
    // A problem in any dictionary means nothing is written.
    if (!problems.empty())
        return kUserError;

    for (const DictionaryExport& dictionary : planned) {
        for (const PlannedFile& file : dictionary.files) {
            std::error_code error;
            // The error code is not checked here; only a failure in writeOutput stops the loop.
            std::filesystem::create_directories(file.path.parent_path(), error);
            // A failed write stops the loop at once; files written before it stay.
            if (!writeOutput(file.path, file.bytes, io))
                return kUserError;
        }
        io.out << dictionary.progress << '\n';
    }
    return kSuccess;
}

// --all changes the form: one positional (GAME.DTZ) with it, two (GAME.DTZ and OUT) without.
int runExport(const Arguments& arguments, Io io)
{
    const auto allFolder = arguments.value("--all");
    arguments.expectPositional(allFolder ? 1 : 2, allFolder ? 1 : 2);
    // Both forms need --dict, and this check comes before the others.
    if (!arguments.value("--dict"))
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "missing --dict")));
    if (allFolder && (arguments.value("--texture") || arguments.value("--index") || arguments.value("--view")))
        throw UsageError(translated(QT_TRANSLATE_NOOP(
            "cli", "--all exports every texture; it takes no --texture, --index or --view")));
    if (!allFolder && arguments.value("--format"))
        throw UsageError(translated(QT_TRANSLATE_NOOP(
            "cli", "--format goes with --all; a single export takes the kind of OUT's extension")));
    // All options of the --all form are parsed before the game is opened.
    if (allFolder) {
        const std::vector<Dictionary> dictionaries = exportedDictionaries(arguments);
        const MipPage page = pageOption(arguments);
        const TextureFileKind kind = folderKind(arguments);
        document::Document document;
        if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
            return kUserError;
        return exportAll(document, dictionaries, *allFolder, page, kind, io);
    }

    // The single form also parses everything before opening: the texture choice, dictionary,
    // output kind, view and page.
    requireOneTextureChoice(arguments);
    const Dictionary dictionary = requiredDictionary(arguments);
    const std::filesystem::path out = arguments.positional()[1];
    const TextureFileKind kind = outputKind(out);
    const bool alpha = alphaView(arguments, kind);
    const MipPage page = pageOption(arguments);

    document::Document document;
    const TextureEntry* entry = openTexture(document, arguments, dictionary, io);
    if (!entry)
        return kUserError;
    try {
        // exportBytes may throw TextureError; file errors are handled inside writeOutput.
        return writeOutput(out, exportBytes(kind, alpha, document, *entry, page), io) ? kSuccess : kUserError;
    } catch (const textures::TextureError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
}

// Dithering is on unless --no-dither is given; the other three options are off unless given.
textures::PictureImportOptions importOptions(const Arguments& arguments)
{
    textures::PictureImportOptions options;
    options.dither = !arguments.has("--no-dither");
    options.rebuildMips = arguments.has("--mips");
    options.scaleToLevel = arguments.has("--scale");
    options.keepPalette = arguments.has("--keep-palette");
    return options;
}

// import --all: every file of a folder in export --all's layout, all checked
// before the first is written; one bad file and nothing is saved.
int runImportAll(const Arguments& arguments, const std::filesystem::path& folder, Io io)
{
    // An --all import takes only GAME.DTZ as a positional; the folder comes from the value of
    // --all.
    arguments.expectPositional(1, 1);
    if (arguments.value("--texture") || arguments.value("--index") || arguments.value("--level"))
        throw UsageError(translated(QT_TRANSLATE_NOOP(
            "cli", "--all imports every file the folder holds; it takes no --texture, --index or --level")));
    // The dictionary starts empty and is set only when one is named.
    document::BatchRequest request{folder, std::nullopt, importOptions(arguments)};
    // Without --dict (or with --dict all) the folder holds one folder per dictionary.
    if (const auto name = arguments.value("--dict"); name && *name != "all")
        request.dictionary = parseDictionary(*name);

    document::Document document;
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    // Every problem is printed before the check, so all bad files are reported together; when
    // batch.ok() is false nothing is saved.
    const document::BatchImport batch = document::importFolder(document, request);
    for (const text::UserText& problem : batch.problems)
        io.err << language::shownBytes(problem) << '\n';
    if (!batch.ok())
        return kUserError;
    // Saved with WriteNothing, as the single import is.
    const ExitStatus saved =
        saveAsAsked(document, arguments, document::OversizedDictionary::WriteNothing, io);
    // The summary lines are printed only after a successful save.
    if (saved == kSuccess)
        for (const text::UserText& line : batch.summary())
            io.out << language::shownBytes(line) << '\n';
    return saved;
}

// --all is checked first, since that form takes one positional and the single form takes two.
int runImport(const Arguments& arguments, Io io)
{
    if (const auto folder = arguments.value("--all"))
        return runImportAll(arguments, *folder, io);
    arguments.expectPositional(2, 2);
    requireOneTextureChoice(arguments);
    const Dictionary dictionary = requiredDictionary(arguments);
    const MipPage page = pageOption(arguments);
    const std::filesystem::path input = arguments.positional()[1];
    const TextureFileKind kind = inputKind(input);

    std::vector<std::uint8_t> file;
    try {
        // The input file is read before the game is opened, so a missing file fails without
        // loading GAME.DTZ.
        file = dtz::readWholeFile(input);
    } catch (const dtz::FileError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
    document::Document document;
    const TextureEntry* entry = openTexture(document, arguments, dictionary, io);
    if (!entry)
        return kUserError;
    textures::TextureFileImport imported;
    try {
        // importTexture works on the chosen page with the entry's swizzle flag; a TextureError
        // there ends the command with nothing saved.
        imported = document.importTexture(*entry, page, entry->swizzled, kind, file, importOptions(arguments));
    } catch (const textures::TextureError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
    // A fonts or menu dictionary that no longer fits its room stops the whole save.
    const ExitStatus saved =
        saveAsAsked(document, arguments, document::OversizedDictionary::WriteNothing, io);
    // The summary uses the entry's bits per pixel and is printed only after the save succeeded.
    if (saved == kSuccess)
        io.out << translated(QT_TRANSLATE_NOOP("cli", "%1 \"%2\" page %3: %4"), dictionaryText(dictionary), entry->name,
                             page.page(),
                             language::shownBytes(textures::importSummary(imported, entry->bitsPerPixel)))
               << '\n';
    return saved;
}

// Each entry holds the name, usage, help, example, options given alone, options with values, and
// the function that runs it.
constexpr Command kCommands[] = {
    {"textures", "GAME.DTZ [--dict hud|generic|particle|fonts|menu] [--json]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Lists the textures of a dictionary (default hud), one per line: name, width, height, bits per pixel, mip "
         "count, offset, swizzle flag (-1 or 0), separated by tabs."),
     "textures game.dtz --dict fonts",
     {"--json", "--dict --path"}, runTextures},
    {"export", "GAME.DTZ --dict D (--texture NAME | --index N) [--level P] [--view colour|alpha] OUT | "
               "GAME.DTZ --dict D|all --all DIR [--level P] [--format tm2|png|bmp]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Exports page P (0 = full size) of a texture: OUT.tm2 as a TIM2 file, OUT.bmp as the indexed BMP of the colour\n"
         "      or alpha view, OUT.png as the mixed view with alpha. --all writes every texture of the dictionary (with\n"
         "      --dict all, of all five, one folder each) as NAME.tm2 or NAME_P.tm2 into DIR; --format png or bmp\n"
         "      writes NAME.png or NAME.bmp instead, for ordinary image editors."),
     "export game.dtz --dict all --all textures/ --format png",
     {"", "--dict --texture --index --level --view --all --format --path"}, runExport},
    {"import", "GAME.DTZ --dict D (--texture NAME | --index N) [--level P] [--mips] [--scale] [--keep-palette] "
               "[--no-dither] IN [-o OUT.DTZ | --no-backup] | "
               "GAME.DTZ --all DIR [--dict D|all] [--mips] [--no-dither] [-o OUT.DTZ | --no-backup]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Writes IN.tm2, IN.png or IN.bmp over page P of a texture and saves as the editor's Save does (fonts and menu\n"
         "      are packed back). A picture must have the level's size, or with --scale is scaled to it (stb_image_resize,\n"
         "      Mitchell filter). One whose colours all stand in the palette keeps it; any other is quantised to 16 or\n"
         "      256 colours (dithered unless --no-dither), or with --keep-palette each pixel takes the palette's nearest\n"
         "      entry and the palette stays as it is. --mips rebuilds the smaller\n"
         "      levels from the imported one. --all imports every file of a folder as export --all writes it (one folder\n"
         "      per dictionary, or DIR itself with --dict D), each checked first: one bad file and nothing is written.\n"
         "      With -o the result goes to OUT.DTZ and GAME.DTZ is untouched; without, GAME.DTZ is first kept as\n"
         "      GAME.DTZ.bak when there is none yet, unless --no-backup."),
     "import game.dtz --dict fonts --texture font1 font1.png --mips -o modded.dtz",
     {"--mips --scale --keep-palette --no-dither --no-backup --move-if-needed",
      "--dict --texture --index --level --all -o --path"},
     runImport},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Command> textureCommands()
{
    return kCommands;
}

} // namespace quill::cli
