// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands share about opening and saving a game.dtz.
#pragma once

#include "arguments.h"
#include "cli.h"

#include "dtz/document.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quill::cli {

// The --settings option, or Settings.ini beside the executable.
std::filesystem::path settingsPath(const Arguments& arguments);

// Opens the file as the editor does; on failure reports to standard error.
bool openDocument(dtz::Document& document, const std::string& path, Io io, dtz::LoadResult* loaded = nullptr);

// Reports what a save said on standard error: each message once in a row, and
// for a cell that did not parse, its table, row, column and text. True when
// the file was written.
bool reportSave(const dtz::SaveResult& result, Io io);

// Saves over the open file, or into `target` when given, and reports what the
// save said; true when the file was written.
bool saveAsAsked(dtz::Document& document, const std::optional<std::string>& target, dtz::OversizedDictionary oversized,
                 Io io);

} // namespace quill::cli
