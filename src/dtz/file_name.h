// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quill::dtz {

// The path as UTF-8 text, whatever the system's own encoding of paths.
std::string utf8Path(const std::filesystem::path& path);

// The file name as the status bar shows it, without its three leading spaces:
// the folders are dropped (both "\" and "/" count as separators), and a name
// longer than 20 characters loses its characters 20 to 49 and gets "...".
// Characters are Unicode code points of the UTF-8 text.
std::string shortenedFileName(std::string_view path);

} // namespace quill::dtz
