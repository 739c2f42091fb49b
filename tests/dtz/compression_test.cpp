// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/compression.h"

#include "support/synth.h"

#include <gtest/gtest.h>

#include <random>

using namespace quill::dtz;
using quill::testsupport::zlibCompress;

namespace {

std::vector<std::uint8_t> mixedData(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = (i / 512) % 3 == 0 ? static_cast<std::uint8_t>(random() % 7) : static_cast<std::uint8_t>(i * 31 / 7);
    return data;
}

std::vector<std::uint8_t> inflate(std::vector<std::uint8_t> file)
{
    ByteStream source(std::move(file));
    ByteStream memory;
    DecompressFileToMemory(source, memory);
    return memory.release();
}

} // namespace

TEST(Compression, DeflateEqualsZlibLevel9ForAnySize)
{
    for (std::size_t size : {0u, 1u, 1023u, 1024u, 2048u, 100000u, 300001u}) {
        const auto data = mixedData(size, static_cast<unsigned>(size));
        ByteStream source(data);
        ByteStream packed;
        CompressMemoryFromMemory(source, packed);
        EXPECT_EQ(packed.vector(), zlibCompress(data)) << size;

        // Deflating again gives the same bytes.
        ByteStream again;
        CompressMemoryFromMemory(source, again);
        EXPECT_EQ(again.vector(), packed.vector()) << size;
        EXPECT_EQ(inflate(packed.vector()), data) << size;
    }
}

// Random bytes pack to more than they were: the destination grows several times on the way.
TEST(Compression, DeflateOfIncompressibleDataEqualsZlibLevel9)
{
    std::mt19937 random(5);
    std::vector<std::uint8_t> data(300001);
    for (auto& byte : data)
        byte = static_cast<std::uint8_t>(random());
    ByteStream source(data);
    ByteStream packed;
    CompressMemoryFromMemory(source, packed);
    EXPECT_GT(packed.size(), data.size());
    EXPECT_EQ(packed.vector(), zlibCompress(data));
    EXPECT_EQ(packed.position(), packed.size());
}

TEST(Compression, InflatedSizeThatIsAMultipleOf1024)
{
    const auto data = mixedData(4096, 7);
    EXPECT_EQ(inflate(zlibCompress(data)), data);
}

TEST(Compression, BytesAfterTheStreamAreIgnored)
{
    const auto data = mixedData(5000, 3);
    auto file = zlibCompress(data);
    const std::size_t streamLength = file.size();
    file.insert(file.end(), {'t', 'r', 'a', 'i', 'l', 0, 1, 2});
    ByteStream source(file);
    ByteStream memory;
    DecompressFileToMemory(source, memory);
    EXPECT_EQ(memory.vector(), data);
    EXPECT_EQ(source.position(), streamLength);
}

TEST(Compression, DamagedStreamsAreErrors)
{
    const auto data = mixedData(20000, 5);
    const auto good = zlibCompress(data);
    auto corrupt = good;
    corrupt[good.size() / 2] ^= 0xFF;
    auto badChecksum = good;
    badChecksum.back() ^= 0x01;

    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"trailer missing", std::vector<std::uint8_t>(good.begin(), good.end() - 4)},
        {"not zlib", std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 1, 2, 3}},
        {"empty", {}},
        {"corrupt data", corrupt},
        {"bad checksum", badChecksum},
    };
    for (const auto& c : cases)
        EXPECT_THROW(inflate(c.file), CompressionError) << c.what;
}

TEST(Compression, InflatingStopsAtTheSizeLimit)
{
    const std::vector<std::uint8_t> zeros(300000, 0);
    ByteStream source(zlibCompress(zeros));
    ByteStream memory;
    EXPECT_THROW(InflateStream(source, memory, 100000), CompressionError);
    EXPECT_LE(memory.size(), 100000u);
}

TEST(Compression, AFailedInflateLeavesTheDestinationAsItWas)
{
    const std::vector<std::uint8_t> before{1, 2, 3};
    const auto good = zlibCompress(mixedData(200000, 4));
    for (const auto& file : {zlibCompress(std::vector<std::uint8_t>(300000, 0)),
                             std::vector<std::uint8_t>(good.begin(), good.end() - 100)}) {
        ByteStream source(file);
        ByteStream memory(before);
        memory.seek(1);
        EXPECT_THROW(InflateStream(source, memory, 100000), CompressionError);
        EXPECT_EQ(memory.vector(), before);
    }
}

TEST(Compression, InflatingAtAPositionKeepsTheBytesBefore)
{
    const auto data = mixedData(70000, 6);
    ByteStream source(zlibCompress(data));
    ByteStream memory(std::vector<std::uint8_t>{9, 9});
    memory.seek(2);
    InflateStream(source, memory);
    ASSERT_EQ(memory.size(), data.size() + 2);
    EXPECT_EQ(memory.position(), memory.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), memory.bytes().begin() + 2));
    EXPECT_EQ(memory.bytes()[0], 9);
}

TEST(Compression, DeflateOverAFileKeepsItsLaterBytes)
{
    const auto data = mixedData(3000, 9);
    const auto stream = zlibCompress(data);
    std::vector<std::uint8_t> oldFile(stream.size() + 100, 0xCC);
    ByteStream file(oldFile);
    ByteStream image(data);
    CompressFileFromMemory(image, file);
    ASSERT_EQ(file.size(), oldFile.size());
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.bytes().begin()));
    EXPECT_EQ(file.bytes()[stream.size()], 0xCC);
    EXPECT_EQ(inflate(file.vector()), data);

    // A file shorter than the new stream grows to the stream's length.
    ByteStream shortFile(std::vector<std::uint8_t>(3, 0xCC));
    image.seek(0);
    CompressFileFromMemory(image, shortFile);
    EXPECT_EQ(shortFile.vector(), stream);
}
