// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli.h"

#include "dtz/document.h"

#include <optional>
#include <string>

namespace quill::cli {

// Opens the file as the editor does; on failure reports to standard error.
bool openDocument(dtz::Document& document, const std::string& path, Io io, dtz::LoadResult* loaded = nullptr);

// Saves over the open file, or into `target` when given, and reports what the
// save said; true when the file was written.
bool saveAsAsked(dtz::Document& document, const std::optional<std::string>& target, dtz::OversizedDictionary oversized,
                 Io io);

} // namespace quill::cli
