// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_browser.h"

#include "dtz/compression.h"
#include "textures/packed_dictionary.h"
#include "textures/texture_error.h"

#include <stdexcept>

namespace quill::textures {
namespace {

void showPackedDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode,
                          Dictionary dictionary)
{
    if (!positionWordMatches(image.bytes(), mode, dictionary)) {
        browser = TextureBrowser{.dictionary = dictionary, .index = {}, .inflatedDictionary = {}, .refused = true};
        return;
    }
    dtz::ByteStream inflated;
    const dtz::PackedPlace place = dtz::packedPlace(mode, packedDictionary(dictionary));
    try {
        // Sized from the dictionary's room, not from the rest of the image behind it.
        inflateAt(place.offset, image, inflated, place.maxPackedSize);
    } catch (const dtz::CompressionError& error) {
        throw TextureError("The " + std::string(dictionaryName(dictionary)) +
                           " dictionary cannot be unpacked: " + error.what() + ".");
    }
    TextureIndex index = readTextureIndex(inflated.bytes(), mode, kPackedDictionaryStart);
    browser = TextureBrowser{
        .dictionary = dictionary, .index = std::move(index), .inflatedDictionary = std::move(inflated)};
}

} // namespace

std::vector<std::string> textureRows(const TextureBrowser& browser)
{
    if (browser.refused)
        return {std::string(kRefusedRow)};
    std::vector<std::string> rows;
    rows.reserve(browser.index.entries.size());
    for (const TextureEntry& entry : browser.index.entries)
        rows.push_back(entry.name);
    return rows;
}

void showFirstDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode)
{
    browser = TextureBrowser{};
    showDictionary(browser, image, mode, Dictionary::Hud);
}

void showDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode, Dictionary dictionary)
{
    if (mode == dtz::WorkMode::None)
        return;
    if (isPacked(dictionary)) {
        showPackedDictionary(browser, image, mode, dictionary);
        return;
    }
    browser = TextureBrowser{.dictionary = dictionary,
                             .index = readTextureIndex(image.bytes(), mode, dictionaryStart(mode, dictionary)),
                             .inflatedDictionary = {}};
}

dtz::ByteStream& textureStream(TextureBrowser& browser, dtz::ByteStream& image)
{
    return isPacked(browser.dictionary) ? browser.inflatedDictionary : image;
}

std::string PackedSave::tooLargeMessage() const
{
    return "Compressed size is large then possible, impossible to save: " +
           std::to_string(deflated.size()) + ">" + std::to_string(place.maxPackedSize);
}

PackedSave packShownDictionary(TextureBrowser& browser, dtz::WorkMode mode)
{
    PackedSave packed;
    if (mode == dtz::WorkMode::None || !isPacked(browser.dictionary) || browser.refused)
        return packed;
    packed.applies = true;
    packed.place = dtz::packedPlace(mode, packedDictionary(browser.dictionary));
    dtz::deflateWhole(browser.inflatedDictionary, packed.deflated);
    return packed;
}

void storePackedDictionary(const PackedSave& packed, dtz::ByteStream& image)
{
    if (!packed.applies || !packed.fits())
        throw std::logic_error("only a packed dictionary that fits is stored");
    image.seek(packed.place.offset);
    image.write(packed.deflated.bytes());
}

} // namespace quill::textures
