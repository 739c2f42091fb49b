// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace quill::cli {

// The folder of the running executable (the current folder if the system cannot tell).
std::filesystem::path programFolder();

// Settings.ini beside the executable, where the editor keeps it too.
std::filesystem::path defaultSettingsPath();

} // namespace quill::cli
