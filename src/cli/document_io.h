// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli.h"

#include "dtz/document.h"

#include <string>

namespace quill::cli {

// Opens the file as the editor does; on failure reports to standard error.
bool openDocument(dtz::Document& document, const std::string& path, Io io, dtz::LoadResult* loaded = nullptr);

// Reports what a save said; true when the file was written.
bool reportSave(const dtz::SaveResult& result, Io io);

} // namespace quill::cli
