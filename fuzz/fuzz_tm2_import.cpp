// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a TM2 file over a texture level: everything is checked before a
// byte is written.
// Input: mode, dictionary, texture and level selector bytes, then the TM2 file.
#include "fuzz_support.h"

#include "textures/dictionary.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <algorithm>
#include <map>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const dtz::WorkMode mode = fuzz::modeOf(input.byte());
    document::Document& document = fuzz::openedGame(mode);
    const auto dictionary = textures::kDictionaries[input.byte() % std::size(textures::kDictionaries)];
    document.selectDictionary(dictionary);
    const auto& entries = document.textures().index.entries;
    const std::uint8_t texture = input.byte();
    const std::uint8_t level = input.byte();
    if (entries.empty())
        return 0;
    const textures::TextureEntry& entry = entries[texture % entries.size()];
    // An import that goes through is undone, so that every run starts from the same image.
    const auto stream = document.textureStream().bytes();
    static std::map<std::pair<dtz::WorkMode, textures::Dictionary>, std::vector<std::uint8_t>> pristine;
    auto& original = pristine[{mode, dictionary}];
    if (original.empty())
        original.assign(stream.begin(), stream.end());
    try {
        textures::importTm2(stream, input.rest(), mode, entry, textures::MipPage::fromPage(level % 8), entry.swizzled);
        std::copy(original.begin(), original.end(), stream.begin());
    } catch (const textures::TextureError&) {
    }
    return 0;
}
