// SPDX-License-Identifier: GPL-3.0-or-later
// Mod patches: what differs between two files, and applying it to another copy.
#include "arguments.h"
#include "cli.h"
#include "cli_document.h"
#include "cli_text.h"

#include "document/document.h"
#include "document/patch.h"
#include "language/shown_text.h"

#include <ostream>

namespace quill::cli {
namespace {

// Both files use the same settings path; because of ||, the edited file is opened only when the
// original opened.
int runDiff(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    document::Document original(settingsPath(arguments));
    document::Document edited(settingsPath(arguments));
    // Either open failing ends the command before any diff is made.
    if (!openDocument(original, gameLocation(arguments, arguments.positional()[0]), io) || !openDocument(edited, gameLocation(arguments, arguments.positional()[1]), io))
        return kUserError;
    try {
        // A PatchError from diff or from writing the patch file is reported on standard error with
        // kUserError.
        const document::Patch patch = document::diff(original, edited);
        const auto target = arguments.value("-o");
        if (!target) {
            // Without -o the patch goes to standard output as JSON, with no message.
            io.out << document::patchToJson(patch);
            return kSuccess;
        }
        document::writePatchFile(*target, patch);
        // The message counts the patch's changed cells and texture levels.
        io.out << translated(QT_TRANSLATE_NOOP("cli", "%1 cell(s) and %2 texture level(s) written to %3"),
                             patch.cells.size(), patch.levels.size(), *target)
               << '\n';
        return kSuccess;
    } catch (const document::PatchError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
}

// The patch file is read before the game is opened, so a bad patch fails without loading GAME.DTZ;
// its error text is shown inside patchRefusalText.
int runPatch(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    document::Patch patch;
    try {
        patch = document::readPatchFile(arguments.positional()[1]);
    } catch (const document::PatchError& error) {
        io.err << language::shownBytes(document::patchRefusalText({error.text()})) << '\n';
        return kUserError;
    }
    // The document is built with the same settingsPath call that diff uses.
    document::Document document(settingsPath(arguments));
    if (!openDocument(document, gameLocation(arguments, arguments.positional()[0]), io))
        return kUserError;
    // --force is handed to applyPatch; when the result is not applied, its summary goes to
    // standard error and nothing is saved.
    const document::ApplyResult result = document::applyPatch(document, patch, arguments.has("--force"));
    if (!result.applied) {
        io.err << language::shownBytes(result.summary) << '\n';
        return kUserError;
    }
    // Applied with --force: what it went over.
    for (const text::UserText& message : result.messages)
        io.err << translated(QT_TRANSLATE_NOOP("cli", "forced: %1"), language::shownBytes(message)) << '\n';
    // A fonts or menu dictionary is checked to fit before the patch applies; nothing half-written either way.
    const ExitStatus saved =
        saveAsAsked(document, arguments, document::OversizedDictionary::WriteNothing, io);
    // The summary is printed on standard output only after a successful save; on failure only
    // saveAsAsked's status is returned.
    if (saved == kSuccess)
        io.out << language::shownBytes(result.summary) << '\n';
    // The exit status is that of the save, so a patch applied in memory but not written still ends
    // with an error.
    return saved;
}

// diff takes no options given alone, hence its empty first list.
constexpr Command kCommands[] = {
    {"diff", "ORIGINAL.DTZ EDITED.DTZ [-o PATCH.json] [--settings Settings.ini]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Lists what EDITED.DTZ changes in ORIGINAL.DTZ (both of one work mode) as a mod patch: every table cell\n"
         "      whose text differs (table, row, column, captions, old and new text) and every texture level whose\n"
         "      pixels or palette differ (the new level as an embedded TIM2 file). JSON on standard output, or into\n"
         "      PATCH.json with -o. A diff of a file with itself is empty."),
     "diff original.dtz modded.dtz -o mod.json",
     {"", "-o --settings --path"}, runDiff},
    {"patch", "GAME.DTZ PATCH.json [-o OUT.DTZ | --no-backup] [--force] [--settings Settings.ini]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Applies a patch made by diff and saves as the editor's Save does. Everything is checked first; the patch\n"
         "      is refused, nothing written, when GAME.DTZ is of another work mode or a cell no longer holds the old text\n"
         "      or a texture level the picture the patch was made from. --force applies it over changed cells and\n"
         "      levels (never across work modes). With -o the result goes to OUT.DTZ and GAME.DTZ is untouched;\n"
         "      without, GAME.DTZ is first kept as GAME.DTZ.bak when there is none yet, unless --no-backup."),
     "patch game.dtz mod.json -o modded.dtz",
     {"--force --no-backup --move-if-needed", "-o --settings --path"}, runPatch},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const Command> patchCommands()
{
    return kCommands;
}

} // namespace quill::cli
