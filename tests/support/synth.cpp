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

namespace {

// Deflate's bits, packed from the low bit of each byte up.
class BitWriter {
public:
    void put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (bitCount_ % 8 == 0)
                bytes_.push_back(0);
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (((value >> i) & 1u) << (bitCount_ % 8)));
            ++bitCount_;
        }
    }
    // A Huffman code goes most significant bit first.
    void putCode(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            put(code >> i, 1);
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    unsigned bitCount_ = 0;
};

// A dynamic block holding only its end, whose code lengths (257 literal and
// length codes, 2 distance codes) end with "repeat 3 times" at the last entry,
// two past the end; then an empty stored block, which brings the stream back to
// a byte boundary. The code-length code: 18 is "0", 1 is "10", 16 is "11".
std::vector<std::uint8_t> overrunningEmptyBlocks()
{
    BitWriter bits;
    bits.put(0x78, 8);
    bits.put(0xDA, 8);
    bits.put(0, 1); // not the last block
    bits.put(2, 2); // dynamic codes
    bits.put(257 - 257, 5);
    bits.put(2 - 1, 5);
    bits.put(18 - 4, 4);
    // Code-length code lengths in their order 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1.
    const int orderLengths[18] = {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    for (const int length : orderLengths)
        bits.put(static_cast<std::uint32_t>(length), 3);
    bits.putCode(2, 2); // literal 0: length 1
    bits.putCode(0, 1);
    bits.put(138 - 11, 7); // literals 1 to 138: none
    bits.putCode(0, 1);
    bits.put(117 - 11, 7); // literals 139 to 255: none
    bits.putCode(2, 2);    // the end of block: length 1
    bits.putCode(2, 2);    // distance 0: length 1
    bits.putCode(3, 2);
    bits.put(0, 2); // repeated 3 times: distance 1, then two entries past the table
    bits.putCode(1, 1); // the block's end; literal 0 is code 0
    bits.put(0, 1);     // an empty stored block, not the last
    bits.put(0, 2);
    std::vector<std::uint8_t> bytes = bits.take();
    bytes.insert(bytes.end(), {0x00, 0x00, 0xFF, 0xFF});
    return bytes;
}

} // namespace

std::vector<std::uint8_t> zlibRefusedStream(std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> stream = overrunningEmptyBlocks();
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::vector<std::uint8_t> raw(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    const int code = deflate(&z, Z_FINISH);
    raw.resize(z.total_out);
    deflateEnd(&z);
    if (code != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    stream.insert(stream.end(), raw.begin(), raw.end());
    const auto check =
        static_cast<std::uint32_t>(adler32_z(adler32(0, nullptr, 0), data.data(), static_cast<z_size_t>(data.size())));
    for (const int shift : {24, 16, 8, 0})
        stream.push_back(static_cast<std::uint8_t>(check >> shift));
    return stream;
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
