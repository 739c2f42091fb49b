// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include "dtz/byte_stream.h"
#include "dtz/compression.h"
#include "dtz/endian.h"
#include "support/synth.h"
#include "tables/table_layout.h"
#include "tables/layouts.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>
#include <zlib.h>

namespace quill::fuzz {

std::uint8_t Input::byte()
{
    return at_ < bytes_.size() ? bytes_[at_++] : 0;
}

std::uint16_t Input::word()
{
    const std::uint8_t low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8));
}

std::span<const std::uint8_t> Input::take(std::size_t count)
{
    const std::size_t start = std::min(at_, bytes_.size());
    const std::size_t n = std::min(count, bytes_.size() - start);
    at_ = start + n;
    return bytes_.subspan(start, n);
}

std::string_view Input::restText()
{
    const auto bytes = rest();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

dtz::WorkMode modeOf(std::uint8_t selector)
{
    return dtz::kGameModes[selector % std::size(dtz::kGameModes)];
}

namespace {

// The scratch files go when the fuzzer ends, so that runs do not fill the memory-backed folder.
std::vector<std::filesystem::path>& scratchFiles()
{
    static std::vector<std::filesystem::path> files;
    static const int registered = std::atexit([] {
        std::error_code ignored;
        for (const auto& file : scratchFiles())
            std::filesystem::remove(file, ignored);
    });
    (void)registered;
    return files;
}

} // namespace

std::filesystem::path scratchFile(std::string_view name)
{
    const std::filesystem::path shm = "/dev/shm";
    const auto folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto path = folder / ("quillmore-fuzz-" + std::to_string(getpid()) + "-" + std::string(name));
    scratchFiles().push_back(path);
    return path;
}

void writeScratch(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<std::uint8_t>& baseImage(dtz::WorkMode mode)
{
    static std::map<dtz::WorkMode, std::vector<std::uint8_t>> images;
    auto& image = images[mode];
    if (image.empty())
        image = testsupport::makeImage(mode);
    return image;
}

document::Document& openedGame(dtz::WorkMode mode)
{
    static std::map<dtz::WorkMode, std::unique_ptr<document::Document>> documents;
    auto& document = documents[mode];
    if (!document) {
        const auto path = scratchFile("base.dtz");
        writeScratch(path, testsupport::makeGameDtz(mode));
        document = std::make_unique<document::Document>();
        document->LoadFile(path);
        std::filesystem::remove(path);
    }
    return *document;
}

namespace {

using textures::Dictionary;

std::uint64_t placeOffset(dtz::WorkMode mode, std::uint8_t place)
{
    switch (place) {
    case 0: return textures::dictionaryStart(mode, Dictionary::Hud);
    case 1: return textures::dictionaryStart(mode, Dictionary::Generic);
    case 2: return textures::dictionaryStart(mode, Dictionary::Particle);
    case 3: return textures::positionWordPlace(mode, Dictionary::Fonts);
    case 4: return textures::positionWordPlace(mode, Dictionary::Menu);
    case 7: case 8: case 9: case 10: {
        const auto kind = static_cast<tables::TableKind>(place - 7);
        return tables::tableLayout(kind, tables::gameOf(mode)).pieces(mode).front().offset;
    }
    default: return 0; // 11: the image from its start, offsets counted in 128-byte steps
    }
}

void patchPackedDictionary(std::vector<std::uint8_t>& image, dtz::WorkMode mode, Dictionary dictionary,
                           std::uint16_t offset, std::span<const std::uint8_t> bytes)
{
    const dtz::PackedPlace place = dtz::packedPlace(mode, textures::packedDictionary(dictionary));
    dtz::ByteStream whole(image);
    whole.seek(place.offset);
    dtz::ByteStream inflated;
    dtz::InflateStream(whole, inflated);
    dtz::ByteStream content(inflated.release());
    content.seek(offset);
    content.write(bytes);
    dtz::ByteStream packed;
    dtz::CompressMemoryFromMemory(content, packed);
    const auto stream = packed.bytes();
    std::copy_n(stream.begin(), std::min<std::size_t>(stream.size(), place.maxPackedSize),
                image.begin() + place.offset);
}

} // namespace

void applyPatches(std::vector<std::uint8_t>& image, dtz::WorkMode mode, Input& input)
{
    while (!input.empty()) {
        const std::uint8_t place = input.byte() % kPlaceCount;
        const std::uint16_t offset = input.word();
        const auto bytes = input.take(input.byte());
        if (place == 5 || place == 6) {
            patchPackedDictionary(image, mode, place == 5 ? Dictionary::Fonts : Dictionary::Menu, offset, bytes);
            continue;
        }
        const std::uint64_t at = placeOffset(mode, place) + (place == 11 ? std::uint64_t{offset} * 128 : offset);
        if (at + bytes.size() <= image.size())
            std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

std::vector<std::uint8_t> storedZlibStream(std::span<const std::uint8_t> data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> stream(size);
    compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), 0);
    stream.resize(size);
    return stream;
}

void visitEveryTexture(document::Document& document)
{
    for (const Dictionary dictionary : textures::kDictionaries) {
        try {
            document.selectDictionary(dictionary);
        } catch (const textures::TextureError&) {
            continue;
        }
        const auto stream = document.textureStream().bytes();
        for (const textures::TextureEntry& entry : document.textures().index.entries) {
            // Every page, and the one after the last (a raster announces at most 15).
            for (std::uint32_t number = 0; number <= entry.mipMaps; ++number) {
                try {
                    const auto page = textures::MipPage::fromPage(number);
                    textures::renderPreview(stream, document.workMode(), entry, page, entry.swizzled);
                    textures::ExportTM2(stream, document.workMode(), entry, page, entry.swizzled);
                } catch (const textures::TextureError&) {
                }
            }
        }
    }
}

} // namespace quill::fuzz
