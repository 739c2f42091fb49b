// SPDX-License-Identifier: GPL-3.0-or-later
// What the texture commands share: the dictionary and the texture an argument list names.
#pragma once

#include "cli.h"

#include "document/document.h"
#include "textures/dictionary.h"
#include "textures/texture_index.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quill::cli {

// "hud", "generic", "particle", "fonts" or "menu"; throws UsageError for another name.
textures::Dictionary parseDictionary(const std::string& name);
// --dict D, which must be given.
textures::Dictionary requiredDictionary(const Arguments& arguments);
// A number from 0 on for `option`, 0 when not given; throws UsageError for anything else.
std::uint32_t parseCount(const std::optional<std::string>& text, const std::string& option);
std::string dictionaryText(textures::Dictionary dictionary);

// Shows the dictionary as the browser does; reports and returns false when it
// cannot be shown (a damaged or refused packed dictionary).
bool showDictionary(document::Document& document, textures::Dictionary dictionary, Io io);
// Throws UsageError unless exactly one of --texture NAME and --index N is given.
void requireOneTextureChoice(const Arguments& arguments);
// Opens the game file, shows the dictionary and picks the texture that
// --texture NAME (its first row) or --index N names; nullptr, reported, on any failure.
const textures::TextureEntry* openTexture(document::Document& document, const Arguments& arguments,
                                          textures::Dictionary dictionary, Io io);

} // namespace quill::cli
