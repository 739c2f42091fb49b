// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_browser.h"

#include "dtz/compression.h"
#include "textures/packed_dictionary.h"
#include "textures/texture_error.h"

#include <stdexcept>

namespace quill::textures {
namespace {

constexpr text::Template kRefused = USER_TEXT("textures", "protected, prohibited to open");

void showPackedDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode,
                          Dictionary dictionary)
{
    // When the position check fails the browser still switches to this dictionary, but with an
    // empty index and refused set. Texture commands then find none of the entries shown before.
    if (!positionWordMatches(image.bytes(), mode, dictionary)) {
        browser = TextureBrowser{.dictionary = dictionary, .index = {}, .inflatedDictionary = {}, .refused = true};
        return;
    }
    dtz::ByteStream inflated;
    const dtz::PackedPlace place = dtz::packedPlace(mode, packedDictionary(dictionary));
    // The inflated stream is a local, and the browser is assigned only after inflating and reading
    // the index succeed. A CompressionError, rethrown as TextureError with the dictionary's name,
    // therefore leaves the browser as it was.
    try {
        // Sized from the dictionary's room, not from the rest of the image behind it.
        inflateAt(place.offset, image, inflated, place.maxPackedSize);
    } catch (const dtz::CompressionError& error) {
        throw TextureError(text::UserText(USER_TEXT("textures", "The %1 dictionary cannot be unpacked: %2."),
                                          dictionaryName(dictionary), error.text()));
    }
    // Records are read from the inflated bytes at the fixed packed-dictionary start, not from the
    // image.
    TextureIndex index = readTextureIndex(inflated.bytes(), mode, kPackedDictionaryStart);
    // Assigning a fresh TextureBrowser also clears refused and packedEdited.
    browser = TextureBrowser{
        .dictionary = dictionary, .index = std::move(index), .inflatedDictionary = std::move(inflated)};
}

} // namespace

text::UserText refusedRow()
{
    return kRefused;
}

std::vector<text::UserText> textureRows(const TextureBrowser& browser)
{
    if (browser.refused)
        return {refusedRow()};
    std::vector<text::UserText> rows;
    rows.reserve(browser.index.entries.size());
    for (const TextureEntry& entry : browser.index.entries)
        rows.push_back(text::UserText::verbatim(entry.name));
    return rows;
}

void showFirstDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode)
{
    // Resetting first means that in Work Mode none, where showDictionary returns at once, the
    // browser is left empty instead of keeping the index of an earlier file.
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
    // Unpacked dictionaries are indexed straight from the image, so the inflated stream stays
    // empty.
    browser = TextureBrowser{.dictionary = dictionary,
                             .index = readTextureIndex(image.bytes(), mode, dictionaryStart(mode, dictionary)),
                             .inflatedDictionary = {}};
}

dtz::ByteStream& textureStream(TextureBrowser& browser, dtz::ByteStream& image)
{
    // For a packed dictionary the reference points into the browser, so its contents are replaced
    // whenever another dictionary is shown.
    return isPacked(browser.dictionary) ? browser.inflatedDictionary : image;
}

text::UserText PackedSave::tooLargeText() const
{
    return text::UserText(USER_TEXT("textures", "Compressed size is large then possible, impossible to save: %1>%2"),
                          deflated.size(), place.maxPackedSize);
}

PackedSave packShownDictionary(TextureBrowser& browser, dtz::WorkMode mode)
{
    PackedSave packed;
    // Nothing applies without a mode, for dictionaries stored in the image itself, or for a
    // refused dictionary, whose inflated stream was never filled.
    if (mode == dtz::WorkMode::None || !isPacked(browser.dictionary) || browser.refused)
        return packed;
    packed.applies = true;
    packed.place = dtz::packedPlace(mode, packedDictionary(browser.dictionary));
    // The whole inflated stream is deflated, imports included. Whether the result fits is left to
    // the caller to check through fits().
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
