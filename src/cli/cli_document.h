// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands share about opening and saving a game.dtz.
#pragma once

#include "arguments.h"
#include "cli.h"

#include "document/document.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quill::cli {

// The --settings option, or Settings.ini beside the executable.
std::filesystem::path settingsPath(const Arguments& arguments);

// Opens the file as the editor does; on failure reports to standard error, as
// it does a stream the games' zlib would refuse (the file opens all the same).
bool openDocument(document::Document& document, const std::string& path, Io io, document::LoadResult* loaded = nullptr);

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
// its table, row, column and text. kSuccess when the file was written,
// kUserError otherwise.
ExitStatus saveAsAsked(document::Document& document, const Arguments& arguments,
                       document::OversizedDictionary oversized, Io io);

} // namespace quill::cli
