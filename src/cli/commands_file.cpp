// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that work on a whole game.dtz: its facts, and saving it.
#include "cli_document.h"
#include "cli_text.h"
#include "settings/settings_file.h"

#include "document/document.h"
#include "language/shown_text.h"
#include "tables/grid_json.h"

#include <ostream>

namespace quill::cli {
namespace {

// Drops only leading ' ' characters; tabs and trailing spaces stay, and an empty or all-space text
// gives "".
std::string withoutLeadingSpaces(const std::string& text)
{
    // With no non-space character, find_first_not_of returns npos; taking the min with size()
    // turns that into substr(size()), an empty string, instead of an out_of_range throw. Example:
    // "  a.dtz" gives "a.dtz".
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

int runInfo(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    document::Document document;
    document::LoadResult loaded;
    // The open fills loaded with the status texts and the packed file size used below.
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io, &loaded))
        return kUserError;

    const document::StatusTexts& status = loaded.status;
    const std::optional<std::uint64_t> room = document.roomOnDisc();
    if (arguments.has("--json")) {
        // The JSON is written by hand. Only fileName goes through withoutLeadingSpaces; the text
        // output below prints the status lines as they are. unpackedSize is the byte count of the
        // document image.
        io.out << "{\"workMode\":" << tables::jsonString(status.workMode.english())
               << ",\"unpackedSize\":" << document.image().size()
               << ",\"packedSize\":" << loaded.fileSize
               << ",\"fileName\":" << tables::jsonString(withoutLeadingSpaces(status.fileName.english()));
        // Without a room value the member is left out, in JSON and in text alike.
        if (room)
            io.out << ",\"roomOnDisc\":" << *room;
        io.out << "}\n";
    } else {
        for (const text::UserText& line : {status.workMode, status.unpackedSize, status.packedSize, status.fileName})
            io.out << language::shownBytes(line) << '\n';
        if (room)
            io.out << language::shownBytes(document::roomOnDiscText(static_cast<std::int64_t>(*room))) << '\n';
    }
    return kSuccess;
}

int runSave(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    // Unlike info, save builds the document with the default settings path.
    document::Document document(settings::defaultSettingsPath());
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    // Passes SaveTheRest, where the commands that change texture dictionaries pass WriteNothing.
    return saveAsAsked(document, arguments, document::OversizedDictionary::SaveTheRest, io);
}

// Each entry holds the name, usage, help, example, then two option lists: options given alone, and
// options that take a value, as has() and value() use them.
constexpr Command kCommands[] = {
    {"info", "GAME.DTZ [--json]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Opens the file as the editor does and prints its four status-bar texts: work mode, unpacked size, packed size, file name;\n"
         "      for a game.dtz in a disc image also the room it may grow by where it lies (JSON: roomOnDisc, bytes)."),
     "info game.dtz --json",
     {"--json", "--path"}, runInfo},
    {"save", "GAME.DTZ [-o OUT.DTZ | --no-backup]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Opens and saves as the editor's Save does: the four tables of the game are written back, the zero runs\n"
         "      cleared and the image deflated. With -o the result goes to a copy, OUT.DTZ, and GAME.DTZ is untouched.\n"
         "      Saved in place, GAME.DTZ is first kept as GAME.DTZ.bak when there is none yet (an existing one is\n"
         "      never overwritten, so it stays the original); --no-backup leaves that out."),
     "save game.dtz -o modded.dtz",
     {"--no-backup --move-if-needed", "-o --path"}, runSave},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Command> fileCommands()
{
    return kCommands;
}

} // namespace quill::cli
