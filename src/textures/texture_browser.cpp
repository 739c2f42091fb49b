// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_browser.h"

#include "dtz/compression.h"
#include "textures/packed_dictionary.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <stdexcept>

namespace quill::textures {
namespace {

void showPackedDictionary(TextureBrowser& browser, dtz::ByteStream& Memory, dtz::WorkMode mode,
                          Dictionary dictionary)
{
    if (!positionWordMatches(Memory.bytes(), mode, dictionary)) {
        browser = TextureBrowser{.dictionary = dictionary, .index = {}, .FileMemory = {}, .refused = true};
        return;
    }
    dtz::ByteStream DTZPackedMemory;
    const dtz::PackedPlace place = dtz::packedPlace(mode, packedDictionary(dictionary));
    try {
        // Sized from the dictionary's room, not from the rest of the image behind it.
        UnpackInclude(place.offset, Memory, DTZPackedMemory, place.maxPackedSize);
    } catch (const dtz::CompressionError& error) {
        throw TextureError("The " + std::string(dictionaryName(dictionary)) +
                           " dictionary cannot be unpacked: " + error.what() + ".");
    }
    TextureIndex index = LoadStream(DTZPackedMemory.bytes(), mode, kPackedDictionaryStart);
    browser = TextureBrowser{
        .dictionary = dictionary, .index = std::move(index), .FileMemory = std::move(DTZPackedMemory)};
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

void ReadTextures(TextureBrowser& browser, dtz::ByteStream& Memory, dtz::WorkMode mode)
{
    browser = TextureBrowser{};
    DictionaryChange(browser, Memory, mode, Dictionary::Hud);
}

void DictionaryChange(TextureBrowser& browser, dtz::ByteStream& Memory, dtz::WorkMode mode, Dictionary dictionary)
{
    if (mode == dtz::WorkMode::None)
        return;
    if (isPacked(dictionary)) {
        showPackedDictionary(browser, Memory, mode, dictionary);
        return;
    }
    browser = TextureBrowser{.dictionary = dictionary,
                             .index = LoadStream(Memory.bytes(), mode, dictionaryStart(mode, dictionary)),
                             .FileMemory = {}};
}

dtz::ByteStream& textureStream(TextureBrowser& browser, dtz::ByteStream& Memory)
{
    return isPacked(browser.dictionary) ? browser.FileMemory : Memory;
}

TextureFileImport importTexture(TextureBrowser& browser, dtz::ByteStream& Memory, dtz::WorkMode mode,
                                const TextureEntry& entry, MipPage iMipMap, bool SwizzleMode,
                                TextureFileKind kind, std::span<const std::uint8_t> file,
                                const PictureImportOptions& options)
{
    TextureFileImport result = importTextureFile(textureStream(browser, Memory).bytes(), kind, file, mode, entry,
                                                 iMipMap, SwizzleMode, options);
    if (isPacked(browser.dictionary))
        browser.packedEdited = true;
    return result;
}

std::string PackedSave::tooLargeMessage() const
{
    return "Compressed size is large then possible, impossible to save: " +
           std::to_string(PackedImageSegments.size()) + ">" + std::to_string(place.maxPackedSize);
}

PackedSave packShownDictionary(TextureBrowser& browser, dtz::WorkMode mode)
{
    PackedSave packed;
    if (mode == dtz::WorkMode::None || !isPacked(browser.dictionary) || browser.refused)
        return packed;
    packed.applies = true;
    packed.place = dtz::packedPlace(mode, packedDictionary(browser.dictionary));
    dtz::CompressMemoryFromMemory(browser.FileMemory, packed.PackedImageSegments);
    return packed;
}

void storePackedDictionary(const PackedSave& packed, dtz::ByteStream& Memory)
{
    if (!packed.applies || !packed.fits())
        throw std::logic_error("only a packed dictionary that fits is stored");
    Memory.seek(packed.place.offset);
    Memory.write(packed.PackedImageSegments.bytes());
}

std::optional<std::string> packBackEditedDictionary(TextureBrowser& browser, dtz::ByteStream& Memory,
                                                    dtz::WorkMode mode)
{
    if (!browser.packedEdited)
        return std::nullopt;
    const PackedSave packed = packShownDictionary(browser, mode);
    if (!packed.fits())
        return packed.tooLargeMessage();
    storePackedDictionary(packed, Memory);
    browser.packedEdited = false;
    return std::nullopt;
}

} // namespace quill::textures
