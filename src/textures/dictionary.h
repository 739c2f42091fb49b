// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quill::textures {

// The five texture dictionaries, in the order the browser offers them. "fonts"
// and "menu" are zlib streams inside the image.
enum class Dictionary { Hud, Generic, Particle, Fonts, Menu };

inline constexpr Dictionary kDictionaries[] = {Dictionary::Hud, Dictionary::Generic, Dictionary::Particle,
                                               Dictionary::Fonts, Dictionary::Menu};

std::string_view dictionaryName(Dictionary dictionary);
std::optional<Dictionary> dictionaryFromName(std::string_view name);

constexpr bool isPacked(Dictionary dictionary)
{
    return dictionary == Dictionary::Fonts || dictionary == Dictionary::Menu;
}
// Fonts or Menu as the image layer names them; only for packed dictionaries.
dtz::PackedDictionary packedDictionary(Dictionary dictionary);

// Game pointers are stream positions shifted by this base: a pointer P means
// position P + pointerBase - 32. Every dictionary is read with 32.
inline constexpr std::uint32_t kPointerBase = 32;

// Where an inflated packed dictionary starts in its stream.
inline constexpr std::uint32_t kPackedDictionaryStart = 0x20;

// Start position of "hud", "generic" or "particle" in the image of a game mode.
std::uint32_t dictionaryStart(dtz::WorkMode mode, Dictionary dictionary);

// The image word that must hold a packed dictionary's position before it is opened.
std::uint32_t positionWordPlace(dtz::WorkMode mode, Dictionary dictionary);

// The smallest image that holds the three dictionary headers and both position words of `mode`.
std::uint64_t texturePlacesEnd(dtz::WorkMode mode);

} // namespace quill::textures
