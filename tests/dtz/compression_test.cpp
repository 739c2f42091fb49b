// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/compression.h"

#include "support/synth.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

using namespace quill::dtz;
using quill::testsupport::zlibCompress;

namespace {

// Alternates 512-byte runs: every third run holds seeded random values below 7, the others a fixed
// arithmetic pattern, so the data compresses only partly; one size and seed always give the same
// bytes.
std::vector<std::uint8_t> mixedData(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = (i / 512) % 3 == 0 ? static_cast<std::uint8_t>(random() % 7) : static_cast<std::uint8_t>(i * 31 / 7);
    return data;
}

// Inflates a whole file with inflateImage into a fresh stream and returns its bytes; a
// CompressionError passes through to the caller.
std::vector<std::uint8_t> inflate(std::vector<std::uint8_t> file)
{
    ByteStream source(std::move(file));
    ByteStream memory;
    inflateImage(source, memory);
    return memory.release();
}

// What our inflate says of a stream it refuses; empty when it takes it.
std::string refusal(std::vector<std::uint8_t> file, std::uint64_t limit = kMaxInflatedSize)
{
    ByteStream source(std::move(file));
    ByteStream memory;
    try {
        // The limit defaults to kMaxInflatedSize; only a CompressionError is caught and turned
        // into its message.
        inflateStream(source, memory, limit);
    } catch (const CompressionError& error) {
        return error.what();
    }
    return {};
}

// zlib's own word on a damaged stream, from inflating it straight.
std::string zlibOwnMessage(const std::vector<std::uint8_t>& file)
{
    // A 1 MiB output buffer holds the test data; one Z_FINISH call leaves zlib's word in
    // stream.msg, which is null when zlib reports nothing, giving an empty string.
    std::vector<std::uint8_t> out(1 << 20);
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = const_cast<Bytef*>(file.data());
    stream.avail_in = static_cast<uInt>(file.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    return message;
}

// A zlib stream of `data` whose header announces a window of 2^(8 + `windowCode`) bytes.
std::vector<std::uint8_t> withAnnouncedWindow(std::vector<std::uint8_t> stream, int windowCode)
{
    // The first byte becomes method 8 with the window code in its high nibble; the second keeps
    // its top three bits and gets low bits making both bytes, read big-endian, divisible by 31.
    // Example: code 2 gives 0x28; a second byte 0xDA masks to 0xC0, 40*256+192 = 10432 leaves 16
    // mod 31, so 15 is added, making 0xCF.
    stream[0] = static_cast<std::uint8_t>(windowCode << 4 | 8);
    stream[1] &= 0xE0;
    stream[1] = static_cast<std::uint8_t>(stream[1] + (31 - (stream[0] * 256 + stream[1]) % 31) % 31);
    return stream;
}

} // namespace

TEST(Compression, DeflateEqualsZlibLevel9ForAnySize)
{
    // Sizes include empty, one byte, both sides of 1024 and sizes well past 64 KiB; each is seeded
    // with its own size, and the output must match zlib level 9 byte for byte.
    for (std::size_t size : {0u, 1u, 1023u, 1024u, 2048u, 100000u, 300001u}) {
        const auto data = mixedData(size, static_cast<unsigned>(size));
        ByteStream source(data);
        ByteStream packed;
        deflateWhole(source, packed);
        EXPECT_EQ(packed.vector(), zlibCompress(data)) << size;

        // Deflating again gives the same bytes.
        ByteStream again;
        // source is deflated again without a seek; identical output shows the result does not
        // depend on where the first call left the source.
        deflateWhole(source, again);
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
    deflateWhole(source, packed);
    EXPECT_GT(packed.size(), data.size());
    EXPECT_EQ(packed.vector(), zlibCompress(data));
    // After deflating, the destination's position stands at its end.
    EXPECT_EQ(packed.position(), packed.size());
}

TEST(Compression, InflatedSizeThatIsAMultipleOf1024)
{
    const auto data = mixedData(4096, 7);
    // 4096 bytes, exactly four times 1024, must come back whole.
    EXPECT_EQ(inflate(zlibCompress(data)), data);
}

TEST(Compression, BytesAfterTheStreamAreIgnored)
{
    const auto data = mixedData(5000, 3);
    auto file = zlibCompress(data);
    const std::size_t streamLength = file.size();
    // Eight bytes, one of them zero, follow the stream; inflateImage must stop at the stream's end
    // and leave source just past it.
    file.insert(file.end(), {'t', 'r', 'a', 'i', 'l', 0, 1, 2});
    ByteStream source(file);
    ByteStream memory;
    inflateImage(source, memory);
    EXPECT_EQ(memory.vector(), data);
    EXPECT_EQ(source.position(), streamLength);
}

TEST(Compression, DamagedStreamsAreErrors)
{
    const auto data = mixedData(20000, 5);
    const auto good = zlibCompress(data);
    auto corrupt = good;
    // Flipping all bits of the middle byte damages the deflate data; flipping the low bit of the
    // last byte damages only the Adler-32 trailer.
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

// A refused stream is told with the words zlib's own inflate gives, whichever inflater read it first.
TEST(Compression, RefusedStreamsGetZlibsOwnMessages)
{
    const auto good = zlibCompress(mixedData(20000, 5));
    auto corrupt = good;
    corrupt[good.size() / 2] ^= 0xFF;
    auto badChecksum = good;
    badChecksum.back() ^= 0x01;
    auto badBlockType = good;
    badBlockType[2] |= 0x06; // the first block's type becomes 3, which does not exist

    // Every way the input runs short, from half the stream down to an empty file or a lone header
    // byte, gets this one message.
    const std::string cutShort = "the compressed data ends before the end of its stream";
    EXPECT_EQ(refusal({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)}), cutShort);
    EXPECT_EQ(refusal({good.begin(), good.end() - 4}), cutShort);
    EXPECT_EQ(refusal({good.begin(), good.end() - 1}), cutShort);
    EXPECT_EQ(refusal({}), cutShort);
    EXPECT_EQ(refusal({0x78}), cutShort);
    // Bytes that begin like a zip record fail the zlib header check.
    EXPECT_EQ(refusal({'P', 'K', 3, 4, 0, 0, 0, 0, 1, 2, 3}), "incorrect header check");
    EXPECT_EQ(refusal(badChecksum), "incorrect data check");
    EXPECT_EQ(refusal(badBlockType), "invalid block type");
    // Damage in the middle can fail in more than one way, so the expected text is whatever zlib's
    // own inflate reports for the same bytes, and it must not be empty.
    EXPECT_EQ(refusal(corrupt), zlibOwnMessage(corrupt));
    EXPECT_FALSE(refusal(corrupt).empty());
}

// Content of exactly the limit is taken; one byte more is refused, however the stream is laid out.
TEST(Compression, TheLimitHoldsToTheByte)
{
    // A run of one value compresses very well and random bytes hardly at all, so the limit is
    // checked for both kinds of stream.
    constexpr std::uint64_t limit = 1024 * 1024;
    for (const bool noise : {false, true}) {
        const auto exact = noise ? quill::testsupport::randomBytes(limit, 3) : std::vector<std::uint8_t>(limit, 7);
        ByteStream source(zlibCompress(exact));
        ByteStream memory;
        inflateStream(source, memory, limit);
        EXPECT_EQ(memory.vector(), exact) << noise;

        auto over = exact;
        over.push_back(1);
        // One byte past 1 MiB is refused, and the message gives the limit in MiB.
        EXPECT_EQ(refusal(zlibCompress(over), limit), "the unpacked data would exceed 1 MiB") << noise;
    }
}

// A stream read from inside a larger buffer, with bytes before and after it, as
// the packed dictionaries lie in the image.
TEST(Compression, AStreamInsideABufferIsReadFromItsPosition)
{
    const auto data = mixedData(40000, 2);
    const auto stream = zlibCompress(data);
    // Five 0xEE bytes come before the stream and 300 bytes of 0x78, the usual first byte of a zlib
    // header, come after it; the trailing bytes must not be read as more stream.
    std::vector<std::uint8_t> buffer(5, 0xEE);
    buffer.insert(buffer.end(), stream.begin(), stream.end());
    buffer.insert(buffer.end(), 300, 0x78);
    ByteStream source(buffer);
    source.seek(5);
    ByteStream memory;
    inflateStream(source, memory);
    EXPECT_EQ(memory.vector(), data);
    // The source ends exactly past the stream, not at the end of the buffer.
    EXPECT_EQ(source.position(), 5 + stream.size());

    // A stream that ends exactly where the buffer does.
    ByteStream exact(stream);
    ByteStream again;
    inflateStream(exact, again);
    EXPECT_EQ(again.vector(), data);
    EXPECT_EQ(exact.position(), stream.size());
}

// A header may announce a window smaller than zlib's default: a stream that
// keeps to it is read, and one that reaches further back is read as zlib alone reads it.
TEST(Compression, AStreamIsHeldToTheWindowItsHeaderAnnounces)
{
    // 2000 random bytes followed by the same 2000, so the second half matches 2000 bytes back:
    // beyond a 1 KiB window but inside a 2 KiB one.
    auto data = quill::testsupport::randomBytes(2000, 4);
    const auto repeat = data;
    data.insert(data.end(), repeat.begin(), repeat.end()); // matches 2000 bytes back

    z_stream stream{};
    // The output buffer is sized by deflateBound and cut to total_out once deflate returns
    // Z_STREAM_END.
    deflateInit2(&stream, 9, Z_DEFLATED, 11, 8, Z_DEFAULT_STRATEGY); // a 2 KiB window
    std::vector<std::uint8_t> small(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = small.data();
    stream.avail_out = static_cast<uInt>(small.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    small.resize(stream.total_out);
    deflateEnd(&stream);
    EXPECT_EQ(inflate(small), data);

    // The default-window stream's header is rewritten to announce 1 KiB while its matches still
    // reach 2000 bytes back; our inflate must give exactly what zlib's inflate gives.
    const auto reachesTooFar = withAnnouncedWindow(zlibCompress(data), 2); // 1 KiB announced
    ByteStream source(reachesTooFar);
    ByteStream byZlib;
    inflateStreamWithZlib(source, byZlib);
    EXPECT_EQ(inflate(reachesTooFar), byZlib.vector());
}

TEST(Compression, InflatingStopsAtTheSizeLimit)
{
    // 300000 zeros pack into a small stream that unpacks far past the 100000 limit; inflating must
    // throw and never hold more than the limit.
    const std::vector<std::uint8_t> zeros(300000, 0);
    ByteStream source(zlibCompress(zeros));
    ByteStream memory;
    EXPECT_THROW(inflateStream(source, memory, 100000), CompressionError);
    EXPECT_LE(memory.size(), 100000u);
}

TEST(Compression, AFailedInflateLeavesTheDestinationAsItWas)
{
    const std::vector<std::uint8_t> before{1, 2, 3};
    const auto good = zlibCompress(mixedData(200000, 4));
    // One stream unpacks past the limit and one is cut 100 bytes short; whichever fault stops
    // each, the destination entered at position 1 must keep its three bytes.
    for (const auto& file : {zlibCompress(std::vector<std::uint8_t>(300000, 0)),
                             std::vector<std::uint8_t>(good.begin(), good.end() - 100)}) {
        ByteStream source(file);
        ByteStream memory(before);
        memory.seek(1);
        EXPECT_THROW(inflateStream(source, memory, 100000), CompressionError);
        EXPECT_EQ(memory.vector(), before);
    }
}

TEST(Compression, InflatingAtAPositionKeepsTheBytesBefore)
{
    const auto data = mixedData(70000, 6);
    ByteStream source(zlibCompress(data));
    ByteStream memory(std::vector<std::uint8_t>{9, 9});
    memory.seek(2);
    inflateStream(source, memory);
    // Output goes in at position 2, after the two 9s, and the position ends at the new end.
    ASSERT_EQ(memory.size(), data.size() + 2);
    EXPECT_EQ(memory.position(), memory.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), memory.bytes().begin() + 2));
    EXPECT_EQ(memory.bytes()[0], 9);
}

TEST(Compression, DeflateOverAFileKeepsItsLaterBytes)
{
    const auto data = mixedData(3000, 9);
    const auto stream = zlibCompress(data);
    // The old file is 100 bytes longer than the new stream; deflateImage writes from the start and
    // keeps the bytes after it.
    std::vector<std::uint8_t> oldFile(stream.size() + 100, 0xCC);
    ByteStream file(oldFile);
    ByteStream image(data);
    deflateImage(image, file);
    ASSERT_EQ(file.size(), oldFile.size());
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), file.bytes().begin()));
    EXPECT_EQ(file.bytes()[stream.size()], 0xCC);
    // Since inflating ignores bytes after the stream, the overwritten file still unpacks to the
    // data.
    EXPECT_EQ(inflate(file.vector()), data);

    // A file shorter than the new stream grows to the stream's length.
    ByteStream shortFile(std::vector<std::uint8_t>(3, 0xCC));
    image.seek(0);
    deflateImage(image, shortFile);
    EXPECT_EQ(shortFile.vector(), stream);
}

TEST(Compression, RefusalByZlibTellsWhatTheGameWouldRefuse)
{
    // 300000 bytes is more than a quarter MiB, so the same good stream passes the full limit and
    // is refused at 1024 * 1024 / 4.
    const std::vector<std::uint8_t> content = mixedData(300000, 5);
    const std::vector<std::uint8_t> good = zlibCompress(content);
    std::vector<std::uint8_t> cutShort(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> trailerBroken = good;
    trailerBroken.back() ^= 1;
    // A run of code lengths repeated past the end of the table: libdeflate
    // reads it, zlib does not.
    const std::vector<std::uint8_t> repeatPastTheEnd = {
        0xff, 0x78, 0xda, 0xed, 0xc1, 0x31, 0x11, 0x00, 0x30, 0x08, 0x04, 0xb0, 0xd7, 0x80, 0x96, 0x6a, 0x41, 0x0b,
        0xf2, 0x19, 0xeb, 0x81, 0xcb, 0x92, 0x7c, 0xd3, 0xaf, 0x02, 0x00, 0x00, 0x00, 0x9c, 0xb3, 0x43, 0x1b, 0x01, 0x15};
    // refusal is nullopt when zlib takes the stream whole within the limit, and otherwise holds
    // zlib's words.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> stream;
        std::uint64_t limit;
        std::optional<std::string> refusal;
    };
    // The repeat case skips the table's first entry, so the stream handed over begins at its
    // second.
    const Case cases[] = {
        {"whole", good, kMaxInflatedSize, std::nullopt},
        {"cut short", cutShort, kMaxInflatedSize, "the compressed data ends before the end of its stream"},
        {"wrong check value", trailerBroken, kMaxInflatedSize, "incorrect data check"},
        {"too large", good, 1024 * 1024 / 4, "the unpacked data would exceed 0 MiB"},
        {"repeat past the end", {repeatPastTheEnd.begin() + 1, repeatPastTheEnd.end()}, kMaxInflatedSize,
         "invalid bit length repeat"},
    };
    // For each case refusalByZlib and inflateStreamWithZlib must give the same verdict in the same
    // words.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto byZlib = refusalByZlib(c.stream, c.limit);
        EXPECT_EQ(byZlib ? std::optional(byZlib->english()) : std::nullopt, c.refusal);
        // refusalByZlib agrees with zlib's inflate word for word.
        ByteStream source(c.stream);
        ByteStream memory;
        std::optional<std::string> thrown;
        try {
            inflateStreamWithZlib(source, memory, c.limit);
        } catch (const CompressionError& error) {
            thrown = error.what();
        }
        EXPECT_EQ(thrown, c.refusal);
    }
    // libdeflate reads the malformed stream, so only refusalByZlib tells it.
    EXPECT_EQ(refusal({repeatPastTheEnd.begin() + 1, repeatPastTheEnd.end()}), "");
}
