// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synth.h"

#include "support/synth_tables.h"
#include "support/synth_textures.h"

#include "document/document.h"
#include "dtz/endian.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quill::testsupport {

namespace {

// Lays the game's structures over `image`, which holds every fixed place.
std::vector<std::uint8_t> withGameStructures(std::vector<std::uint8_t> image, dtz::WorkMode mode,
                                             const TexturePainting& painting = {})
{
    dtz::writeU32(image, 12, mode == dtz::WorkMode::None ? 0x12345678u : dtz::identifyingValue(mode));
    if (mode != dtz::WorkMode::None)
        writeSynthTables(image, mode);
    for (const dtz::ByteRun& run : dtz::zeroRuns(mode)) {
        std::fill_n(image.begin() + run.offset, run.length, kRunFill);
        image[run.offset - 1] = kRunNeighbour;
        image[run.offset + run.length] = kRunNeighbour;
    }
    addTextures(image, mode, synthTextures, painting);
    return image;
}

// Some room after the last fixed place, as a real image has.
std::size_t minimumImageSize(dtz::WorkMode mode)
{
    return mode == dtz::WorkMode::None ? 4096 : document::Document::requiredImageSize(mode) + 4096;
}

} // namespace

std::vector<std::uint8_t> makeImage(dtz::WorkMode mode)
{
    return withGameStructures(std::vector<std::uint8_t>(minimumImageSize(mode), 0), mode);
}

std::vector<std::uint8_t> imageLikeBytes(std::size_t size)
{
    std::mt19937 random(42);
    std::vector<std::uint8_t> data(size, 0);
    for (std::size_t block = 0; block < size; block += 4096) {
        const std::size_t end = std::min(size, block + 4096);
        for (std::size_t i = block; i < end; ++i) {
            switch ((block / 4096) % 4) {
            case 0: break;
            case 1: data[i] = static_cast<std::uint8_t>((i % 112) * 3); break;
            default: data[i] = static_cast<std::uint8_t>(random() % 24);
            }
        }
    }
    return data;
}

std::vector<std::uint8_t> makeFilledImage(dtz::WorkMode mode, std::size_t size)
{
    return withGameStructures(imageLikeBytes(std::max(size, minimumImageSize(mode))), mode);
}

std::vector<std::uint8_t> makeNoiseImage(dtz::WorkMode mode, std::size_t size)
{
    // Palette indices at random, each within the texture's depth.
    TexturePainting noise;
    noise.pixels = [](const SynthTexture& texture, dtz::WorkMode textureMode, textures::MipPage page) {
        auto pixels = synthPixels(texture, textureMode, page);
        std::mt19937 random(page.level() * 7919 + texture.width);
        for (auto& pixel : pixels)
            pixel = static_cast<std::uint8_t>(random() % (1u << texture.bitsPerPixel));
        return pixels;
    };
    return withGameStructures(randomBytes(std::max(size, minimumImageSize(mode)), 1234), mode, noise);
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data)
{
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(length);
    if (compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> zlibUncompress(std::span<const std::uint8_t> stream)
{
    std::vector<std::uint8_t> out;
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw std::runtime_error("inflateInit failed");
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    std::uint8_t buffer[65536];
    int code = Z_OK;
    while (code == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        code = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    if (code != Z_STREAM_END)
        throw std::runtime_error("not a complete zlib stream");
    return out;
}

std::vector<std::uint8_t> makeGameDtz(dtz::WorkMode mode)
{
    return zlibCompress(makeImage(mode));
}

std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file " + path.string());
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quill::testsupport
