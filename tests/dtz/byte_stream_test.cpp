// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/byte_stream.h"
#include "dtz/endian.h"

#include <gtest/gtest.h>

using quill::dtz::ByteStream;

TEST(ByteStream, ReadsUpToTheEndAndAdvances)
{
    ByteStream stream({1, 2, 3, 4, 5});
    stream.seek(3);
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    // Only two bytes remain after position 3, so read returns 2, fills buffer[0] and buffer[1] and
    // leaves the other two entries untouched.
    EXPECT_EQ(stream.read(buffer, 4), 2u);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(buffer[2], 9);
    EXPECT_EQ(stream.position(), 5u);
    // At the end, and after a seek past the end, read returns 0 instead of failing.
    EXPECT_EQ(stream.read(buffer, 4), 0u);
    stream.seek(100);
    EXPECT_EQ(stream.read(buffer, 4), 0u);
}

TEST(ByteStream, WritesOverAndGrowsPastTheEnd)
{
    ByteStream stream({1, 2, 3});
    stream.seek(2);
    const std::uint8_t data[] = {7, 8, 9};
    stream.write(data, 3);
    EXPECT_EQ(stream.vector(), (std::vector<std::uint8_t>{1, 2, 7, 8, 9}));
    EXPECT_EQ(stream.position(), 5u);

    stream.seek(7); // a gap is filled with zeros
    stream.write(data, 1);
    // Seeking to 7 on a five-byte stream and writing one byte fills positions 5 and 6 with zeros,
    // giving eight bytes.
    EXPECT_EQ(stream.vector(), (std::vector<std::uint8_t>{1, 2, 7, 8, 9, 0, 0, 7}));
}

TEST(Endian, LittleEndianWhateverTheHost)
{
    std::vector<std::uint8_t> bytes(8, 0);
    // The value is written at offset 1, least significant byte first, whatever the host's byte
    // order.
    quill::dtz::writeU32(bytes, 1, 0x00523514);
    EXPECT_EQ(bytes[1], 0x14);
    EXPECT_EQ(bytes[2], 0x35);
    EXPECT_EQ(bytes[3], 0x52);
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(quill::dtz::readU32(bytes, 1), 0x00523514u);
    quill::dtz::writeLE<std::int16_t>(bytes, 6, -2);
    EXPECT_EQ(quill::dtz::readLE<std::int16_t>(bytes, 6), -2);
    // -2 as int16 is stored as FE FF, so reading the same two bytes unsigned gives 0xFFFE.
    EXPECT_EQ(quill::dtz::readU16(bytes, 6), 0xFFFEu);
}
