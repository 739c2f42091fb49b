// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands share about opening and saving a game.dtz.
#pragma once

#include "arguments.h"
#include "cli.h"
#include "cli_text.h"

#include "document/document.h"
#include "tables/table_layout.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::cli {

// A KIND argument: handling, weapons, particle or pedstats; throws UsageError for any other.
tables::TableKind tableKindArgument(const std::string& text);

// The --settings option, or Settings.ini beside the executable.
std::filesystem::path settingsPath(const Arguments& arguments);

// Where a command's GAME.DTZ argument `path` points: the file, or with
// --path the file of that path inside a disc image.
document::Location gameLocation(const Arguments& arguments, const std::string& path);

// Opens the file as the editor does; on failure reports to standard error, as
// it does a stream the games' zlib would refuse (the file opens all the same).
// A disc image holding several game.dtz or an unfinished write is refused with
// what to run instead.
bool openDocument(document::Document& document, const document::Location& location, Io io,
                  document::LoadResult* loaded = nullptr);

// Reports a table cell that does not parse, as a save reports it: the table,
// the row and column with their captions, and the text.
void reportBadCell(const document::TableFailure& failure, std::ostream& err);

// No one to ask: a save over the open file that needs the user's yes
// (Document::writeRisks) is refused. The text of each refusal, with what to do
// instead; none when the file may be written.
std::vector<std::string> writeRefusals(document::Document& document, const document::WriteOptions& options);

// Saves over the open file, keeping a backup of it first unless --no-backup,
// or into the -o target when given, and reports on standard error what the
// save said: each message once in a row, and for a cell that did not parse,
// its table, row, column and text. A game.dtz in a disc image that no longer
// fits where it lies moves to the image's end only with --move-if-needed; a
// rewrite that takes long shows its progress. kSuccess when the file was
// written, kUserError otherwise.
ExitStatus saveAsAsked(document::Document& document, const Arguments& arguments,
                       document::OversizedDictionary oversized, Io io);

// What a save into a disc image that does not fit is followed by.
// Marked for translation; shown through translated().
inline constexpr std::string_view kMoveHint = QT_TRANSLATE_NOOP(
    "cli", "Run it again with --move-if-needed to move the file to the end of the image; a loader that reads it by its "
           "sector address may then fail to find it.");

// A progress line on standard error for work that has taken more than a
// second: "game.cso: 45%", rewritten in place, ended by a new line.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::string what);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(std::uint64_t done, std::uint64_t total);

private:
    std::ostream& err_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    int shownPercent_ = -1;
};

} // namespace quill::cli
