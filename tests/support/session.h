// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "tables/grid.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quill::testsupport {

// One round of a long editing session: opens `path` in `document` (whatever it
// held before), changes a weapons cell and one texel of the first "hud" and
// the first "fonts" texture (differently each round), and saves over the file
// as the editor does. Throws std::runtime_error when a step fails.
void openEditAndSave(document::Document& document, const std::filesystem::path& path, int round);

// The text of the weapons cell `cell` as the file at `path` holds it.
std::string weaponsTextOnDisk(const std::filesystem::path& path, tables::CellPosition cell);

// The file as another program leaves it: `text` in the weapons cell `cell`,
// saved over `path` with no backup. Returns the file's new bytes. Throws
// std::runtime_error when the file does not open or save.
std::vector<std::uint8_t> changeWeaponsCellOnDisk(const std::filesystem::path& path, tables::CellPosition cell,
                                                  const std::string& text);

} // namespace quill::testsupport
