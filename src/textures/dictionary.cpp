// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/dictionary.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quill::textures {
namespace {

// The enum value is used as the index into this array, so the order here must match the Dictionary
// enum.
constexpr std::array<std::string_view, 5> kNames{"hud", "generic", "particle", "fonts", "menu"};

struct ModePlaces {
    std::uint32_t hud, generic, particle;
    std::uint32_t fontsWord, menuWord;
};

ModePlaces places(dtz::WorkMode mode)
{
    switch (mode) {
    case dtz::WorkMode::VcsPs2: return {0x287B0, 0x539E0, 0x761F0, 0xFC, 0xE0};
    case dtz::WorkMode::VcsPsp: return {0x3B4678, 0x3D60B4, 0x3F7FB0, 0xFC, 0xE0};
    case dtz::WorkMode::LcsPs2: return {0x4A1BE4, 0x4A1BFC, 0x4A1C28, 0xDC, 0xD4};
    case dtz::WorkMode::LcsPsp: return {0x38AD30, 0x392B04, 0x38AB90, 0xE0, 0xD8};
    case dtz::WorkMode::None: break;
    }
    // This is reached for None and for any value outside the enum, since those cases leave the
    // switch.
    throw std::invalid_argument("no texture dictionaries without a work mode");
}

// A dictionary header: 8 bytes not read, then the head link.
constexpr std::uint32_t kHeaderSize = 12;

} // namespace

std::string_view dictionaryName(Dictionary dictionary)
{
    return kNames[static_cast<std::size_t>(dictionary)];
}

std::optional<Dictionary> dictionaryFromName(std::string_view name)
{
    // The match is exact and case-sensitive, and the found position is cast straight to the enum,
    // so "fonts" gives Fonts.
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end())
        return std::nullopt;
    return static_cast<Dictionary>(it - kNames.begin());
}

dtz::PackedDictionary packedDictionary(Dictionary dictionary)
{
    if (!isPacked(dictionary))
        throw std::invalid_argument("not a packed dictionary");
    return dictionary == Dictionary::Fonts ? dtz::PackedDictionary::Fonts : dtz::PackedDictionary::Menu;
}

std::uint32_t dictionaryStart(dtz::WorkMode mode, Dictionary dictionary)
{
    const ModePlaces p = places(mode);
    switch (dictionary) {
    case Dictionary::Hud: return p.hud;
    case Dictionary::Generic: return p.generic;
    case Dictionary::Particle: return p.particle;
    case Dictionary::Fonts:
    case Dictionary::Menu: break;
    }
    // Fonts and Menu start at kPackedDictionaryStart inside their own inflated stream, not in the
    // image.
    throw std::invalid_argument("packed dictionaries start inside their own stream");
}

std::uint32_t positionWordPlace(dtz::WorkMode mode, Dictionary dictionary)
{
    // The mode is checked first, so None throws its own error before the packed test runs.
    const ModePlaces p = places(mode);
    if (!isPacked(dictionary))
        throw std::invalid_argument("only packed dictionaries have a position word");
    return dictionary == Dictionary::Fonts ? p.fontsWord : p.menuWord;
}

std::uint64_t texturePlacesEnd(dtz::WorkMode mode)
{
    // None returns 0 instead of the exception that places would throw.
    if (mode == dtz::WorkMode::None)
        return 0;
    const ModePlaces p = places(mode);
    // Each header ends 12 bytes past its start and each word ends 4 bytes past its place. The
    // 64-bit sums cannot wrap. For VcsPs2 the largest end is 0x761F0 + 12 = 0x761FC.
    return std::max({std::uint64_t{p.hud} + kHeaderSize, std::uint64_t{p.generic} + kHeaderSize,
                     std::uint64_t{p.particle} + kHeaderSize, std::uint64_t{p.fontsWord} + 4,
                     std::uint64_t{p.menuWord} + 4});
}

} // namespace quill::textures
