// SPDX-License-Identifier: GPL-3.0-or-later
// Commands on the game.dtz in a disc image as a whole file: copying it out,
// putting one in, an unfinished write, and a player patch of the image.
#include "cli_document.h"
#include "cli_text.h"

#include "document/document.h"
#include "document/image_source.h"
#include "document/player_patch.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "language/shown_text.h"

#include <ostream>

namespace quill::cli {
namespace {

// UTF-8 text of a path, for messages.
std::string shown(const std::filesystem::path& path)
{
    return dtz::utf8Path(path);
}

int runGet(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    try {
        // The location is the image file plus --path. read() returns the chosen game.dtz's bytes.
        document::ImageSource source(gameLocation(arguments, arguments.positional()[0]));
        const dtz::ByteStream bytes = source.read();
        const auto target = arguments.value("-o");
        // Without -o the file keeps its own name, in the current folder, and nothing is replaced.
        const std::filesystem::path out = target ? *target : source.fileName();
        // Without -o, a file already present under the disc name is refused before anything is
        // written. A name given with -o is replaced.
        if (!target && dtz::nameTaken(out)) {
            io.err << translated(QT_TRANSLATE_NOOP("cli", "%1 is already here; nothing was written. Name another file "
                                                          "with -o."),
                                 shown(out))
                   << '\n';
            return kUserError;
        }
        dtz::replaceFileAtomically(out, bytes.bytes());
        // Reports the location inside the image, the target path and the byte count.
        io.out << translated(QT_TRANSLATE_NOOP("cli", "%1 copied to %2 (%3 bytes)"),
                             document::locationText(source.location()), shown(out), bytes.size())
               << '\n';
        return kSuccess;
    } catch (const std::exception& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
}

// The bytes of a game.dtz made elsewhere, once it opens as one.
std::optional<std::vector<std::uint8_t>> gameFileBytes(const std::string& path, Io io)
{
    // The file is opened only to check that it loads as a game.dtz. The bytes written into the
    // image are read from disk again below.
    document::Document game;
    if (!openDocument(game, document::Location{path, {}}, io))
        return std::nullopt;
    // A non-empty in-image path after opening means the argument was a disc image, which put
    // refuses as its source.
    if (!game.location().pathInImage.empty()) {
        io.err << translated(QT_TRANSLATE_NOOP("cli", "%1 is a disc image; put takes a game.dtz (copy one out with "
                                                      "get)."),
                             path)
               << '\n';
        return std::nullopt;
    }
    try {
        return dtz::readWholeFile(path);
    } catch (const dtz::FileError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return std::nullopt;
    }
}

int runPut(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    // The replacement is checked first, so the image is not opened when GAME.DTZ is bad.
    const auto bytes = gameFileBytes(arguments.positional()[1], io);
    if (!bytes)
        return kUserError;
    // Declared outside the try so that the catch can still read doesNotFitInPlace after save
    // throws.
    document::SaveResult result;
    try {
        document::ImageSource source(gameLocation(arguments, arguments.positional()[0]));
        source.read();
        ProgressLine progress(io.err, shown(source.location().file.filename()));
        // These are the same backup and move choices as saveAsAsked, with a progress line labelled
        // by the image's file name.
        const document::WriteOptions options{
            .keepBackup = !arguments.has("--no-backup"),
            .moveIfNeeded = arguments.has("--move-if-needed"),
            .progress = [&progress](std::uint64_t done, std::uint64_t total) { progress.show(done, total); }};
        // The callback replaces the whole stream with the new bytes, byte for byte.
        source.save(0, [&](dtz::ByteStream& file) { file = dtz::ByteStream(*bytes); }, options, result);
        const std::string where = document::locationText(source.location());
        // The message tells whether the save moved the file to the end of the image.
        io.out << (result.movedToEnd
                       ? translated(QT_TRANSLATE_NOOP("cli", "%1 moved to the end of the image and written (%2 bytes)"),
                                    where, bytes->size())
                       : translated(QT_TRANSLATE_NOOP("cli", "%1 written (%2 bytes)"), where, bytes->size()))
               << '\n';
        return kSuccess;
    } catch (const std::exception& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        // After the error, the move hint is added when the failure was that the file did not fit
        // in place.
        if (result.doesNotFitInPlace)
            io.err << translated(kMoveHint) << '\n';
        return kUserError;
    }
}

int runRecover(const Arguments& arguments, Io io)
{
    arguments.expectPositional(1, 1);
    const bool finish = arguments.has("--finish");
    // The two flags are equal when both or neither are given, so exactly one of them is required.
    if (finish == arguments.has("--put-back"))
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "give one of --finish and --put-back")));
    const std::filesystem::path image = arguments.positional()[0];
    try {
        // Checked first, so an image with no unfinished write gets a message and kUserError and is
        // left unchanged.
        if (!document::hasUnfinishedWrite(image)) {
            io.err << translated(QT_TRANSLATE_NOOP("cli", "%1 has no unfinished write; nothing was changed."),
                                 shown(image.filename()))
                   << '\n';
            return kUserError;
        }
        // Exactly one of the two recoveries runs, chosen by --finish; any exception they throw is
        // reported below.
        finish ? document::finishUnfinishedWrite(image) : document::putBackUnfinishedWrite(image);
        const std::string name = shown(image.filename());
        io.out << (finish ? translated(QT_TRANSLATE_NOOP("cli", "%1: the write was finished"), name)
                          : translated(QT_TRANSLATE_NOOP("cli", "%1: the original was put back"), name))
               << '\n';
        return kSuccess;
    } catch (const std::exception& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
}

int runPatchImage(const Arguments& arguments, Io io)
{
    arguments.expectPositional(2, 2);
    const auto out = arguments.value("-o");
    // -o is required and is checked before any work begins.
    if (!out)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "option -o is needed: the player patch file to write")));
    try {
        // The progress line is labelled "xdelta3"; the callback shows each report.
        ProgressLine progress(io.err, "xdelta3");
        document::makePlayerPatch(arguments.positional()[0], arguments.positional()[1], *out,
                                  [&progress](std::uint64_t done, std::uint64_t total) {
                                      progress.show(done, total);
                                      // The callback always returns true.
                                      return true;
                                  });
        // The error_code overload of file_size cannot throw after the patch has been written.
        std::error_code ec;
        io.out << translated(QT_TRANSLATE_NOOP("cli", "Player patch written to %1 (%2 bytes)"), *out,
                             std::filesystem::file_size(*out, ec))
               << '\n';
        return kSuccess;
    } catch (const document::PlayerPatchError& error) {
        io.err << language::shownErrorBytes(error) << '\n';
        return kUserError;
    }
}

// get and put read --path through gameLocation, while recover and patch-image take plain image
// paths.
constexpr Command kCommands[] = {
    {"get", "IMAGE [-o FILE] [--path PATH-IN-IMAGE]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Copies the GAME.DTZ out of a disc image (plain ISO, CSO or ZSO). Without -o it is written under its own name\n"
         "      on the disc (GAME.DTZ) in the current folder, and a file already there is left alone; -o names the file\n"
         "      to write, replacing it. --path picks the file when the image holds several."),
     "get game.iso -o game.dtz",
     {"", "-o --path"}, runGet},
    {"put", "IMAGE GAME.DTZ [--path PATH-IN-IMAGE] [--move-if-needed] [--no-backup]",
     QT_TRANSLATE_NOOP(
         "cli",
         "Writes a game.dtz made elsewhere into the disc image, byte for byte, where the old one lies when it fits\n"
         "      there (the rest of its last sector and the free sectors after it); otherwise nothing is written unless\n"
         "      --move-if-needed moves it to the end of the image. The first write keeps the old one as\n"
         "      IMAGE.GAME.DTZ.bak beside the image unless --no-backup."),
     "put game.iso modded.dtz",
     {"--move-if-needed --no-backup", "--path"}, runPut},
    {"recover", "IMAGE --finish | --put-back",
     QT_TRANSLATE_NOOP(
         "cli",
         "An image whose write was interrupted (the program killed, the power gone) is refused until this runs:\n"
         "      --finish completes the write when its new content reached the image whole, --put-back puts the image\n"
         "      back as it was before it."),
     "recover game.iso --put-back",
     {"--finish --put-back", ""}, runRecover},
    {"patch-image", "ORIGINAL EDITED -o FILE.xdelta",
     QT_TRANSLATE_NOOP(
         "cli",
         "Makes a player patch: what the edited disc image changes in the original, as an xdelta3 (VCDIFF) file that\n"
         "      players apply to their own copy with any xdelta tool (xdelta3 -d -s ORIGINAL FILE.xdelta OUT). Needs\n"
         "      xdelta3 (Debian package xdelta3). FILE.xdelta is replaced only once the patch is whole."),
     "patch-image original.iso modded.iso -o mod.xdelta",
     {"", "-o"}, runPatchImage},
};

} // namespace

// The span views the static table, which lives for the whole program.
std::span<const Command> discCommands()
{
    return kCommands;
}

} // namespace quill::cli
