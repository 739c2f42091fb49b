// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/work_mode.h"

#include "support/synth.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace quill::dtz;

namespace {

// Builds a 64-byte image, unless another size is given, that is filled with 0xEE and has the given
// bytes copied in from offset 12. The size must be at least 12 plus the number of bytes, or the
// copy writes past the end of the vector.
std::vector<std::uint8_t> imageWithBytesAt12(std::initializer_list<std::uint8_t> value, std::size_t size = 64)
{
    // The 0xEE filler matches no byte in the cases below, so the bytes around offset 12 cannot add
    // to or complete a value by chance.
    std::vector<std::uint8_t> image(size, 0xEE);
    std::copy(value.begin(), value.end(), image.begin() + 12);
    return image;
}

} // namespace

// Each case checks recognition and then checks that the four text forms agree for that mode:
// workModeText, the caption's English, "Work Mode: " plus workModeName, and the reverse lookup
// workModeFromText. The reverse lookup turns "Work Mode: none" back into None.
TEST(WorkMode, RecognisedByTheValueAtOffset12)
{
    const struct {
        std::initializer_list<std::uint8_t> bytes;
        WorkMode mode;
        const char* text;
    } cases[] = {
        {{0xBC, 0x5F, 0x51, 0x00}, WorkMode::LcsPsp, "Work Mode: LCS PSP"},
        {{0x14, 0x35, 0x52, 0x00}, WorkMode::LcsPs2, "Work Mode: LCS PS2"},
        {{0xDC, 0xB1, 0x56, 0x00}, WorkMode::VcsPsp, "Work Mode: VCS PSP"},
        {{0xB0, 0x69, 0x5A, 0x00}, WorkMode::VcsPs2, "Work Mode: VCS PS2"},
        {{0x00, 0x5F, 0x51, 0x00}, WorkMode::None, "Work Mode: none"},  // near miss, low byte
        {{0xBC, 0x5F, 0x51, 0x01}, WorkMode::None, "Work Mode: none"},  // near miss, high byte
        {{0x00, 0x51, 0x5F, 0xBC}, WorkMode::None, "Work Mode: none"},  // big-endian order
    };
    for (const auto& c : cases) {
        const WorkMode mode = recogniseWorkMode(imageWithBytesAt12(c.bytes));
        EXPECT_EQ(mode, c.mode) << c.text;
        EXPECT_EQ(workModeText(mode), c.text);
        EXPECT_EQ(workModeCaption(mode).english(), c.text);
        EXPECT_EQ(workModeFromText(c.text), c.mode);
        EXPECT_EQ("Work Mode: " + std::string(workModeName(mode)), c.text);
    }
}

// A value needs offset 12 plus four bytes, so an image needs 16 bytes. At sizes 0, 12 and 15 the
// value is missing or cut off and the result is None. The last check shows that exactly 16 bytes
// is enough.
TEST(WorkMode, ShortImagesHaveNoMode)
{
    for (std::size_t size : {0u, 12u, 15u}) {
        auto image = imageWithBytesAt12({0x14, 0x35, 0x52, 0x00}, 16);
        // Shrinking the image drops the tail of the value. At size 15 only its last byte is lost,
        // and that is still enough to give None.
        image.resize(size);
        EXPECT_EQ(recogniseWorkMode(image), WorkMode::None) << size;
    }
    EXPECT_EQ(recogniseWorkMode(imageWithBytesAt12({0x14, 0x35, 0x52, 0x00}, 16)), WorkMode::LcsPs2);
}

// Clears an image of 0xFF that is exactly dtzPlacesEnd bytes long. The count of zeros must equal
// the sum of the run lengths, so runs never overlap, and every run must be bounded by 0xFF on both
// sides. VcsPs2 has 7 runs but 6 × 64 + 256 = 640 bytes, so exactly one of its runs is 256 bytes
// long.
TEST(ZeroRuns, EachModeClearsItsRunsAndNothingElse)
{
    const struct {
        WorkMode mode;
        std::size_t runs;
        std::size_t zeroedBytes;
    } cases[] = {
        {WorkMode::LcsPsp, 8, 8 * 64},
        {WorkMode::LcsPs2, 8, 8 * 64},
        {WorkMode::VcsPsp, 7, 7 * 64},
        {WorkMode::VcsPs2, 7, 6 * 64 + 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(workModeText(c.mode)));
        ASSERT_EQ(zeroRuns(c.mode).size(), c.runs);
        // Sizing the buffer to dtzPlacesEnd gives every run room in this mode. The size check
        // after clearing shows that clearing never grows or shrinks the image.
        std::vector<std::uint8_t> bytes(dtzPlacesEnd(c.mode), 0xFF);
        ByteStream image(bytes);
        clearZeroRuns(image, c.mode);
        EXPECT_EQ(image.size(), bytes.size());
        const auto zeros = static_cast<std::size_t>(std::count(image.bytes().begin(), image.bytes().end(), 0));
        EXPECT_EQ(zeros, c.zeroedBytes);
        for (const ByteRun& run : zeroRuns(c.mode)) {
            // Reading the byte before each run assumes that no run starts at offset 0.
            EXPECT_EQ(image.bytes()[run.offset - 1], 0xFF);
            EXPECT_EQ(image.bytes()[run.offset], 0);
            EXPECT_EQ(image.bytes()[run.offset + run.length - 1], 0);
            EXPECT_EQ(image.bytes()[run.offset + run.length], 0xFF);
        }
    }
}

// 0x7800F − 0x77F10 + 1 = 0x100, which is the single 256-byte run. The bytes on either side of it
// must keep the synthetic image's kRunNeighbour value. The six other starts listed are the 64-byte
// runs.
TEST(ZeroRuns, VcsPs2LongRunCoversExactly77F10To7800F)
{
    ByteStream image(quill::testsupport::makeImage(WorkMode::VcsPs2));
    clearZeroRuns(image, WorkMode::VcsPs2);
    const auto bytes = image.bytes();
    for (std::size_t i = 0x77F10; i <= 0x7800F; ++i)
        ASSERT_EQ(bytes[i], 0) << std::hex << i;
    EXPECT_EQ(bytes[0x77F0F], quill::testsupport::kRunNeighbour);
    EXPECT_EQ(bytes[0x78010], quill::testsupport::kRunNeighbour);
    for (std::uint32_t start : {0x94320u, 0x9D3C0u, 0x8D0C0u, 0x8A1E0u, 0x77D40u, 0x77280u})
        for (std::uint32_t i = 0; i < 64; ++i)
            ASSERT_EQ(bytes[start + i], 0) << std::hex << start + i;
}

// In None mode the 64 bytes stay 0xFF. A 64-byte image is too short for LcsPs2's runs, so clearing
// it throws out_of_range and the image keeps its size.
TEST(ZeroRuns, NoneModeAndTooShortImage)
{
    ByteStream small(std::vector<std::uint8_t>(64, 0xFF));
    clearZeroRuns(small, WorkMode::None);
    EXPECT_EQ(std::count(small.bytes().begin(), small.bytes().end(), 0xFF), 64);
    EXPECT_THROW(clearZeroRuns(small, WorkMode::LcsPs2), std::out_of_range);
    EXPECT_EQ(small.size(), 64u);
}

// Spot checks of the table of packed places. Offsets are written in hex or decimal as they stand.
// For VcsPs2, dtzPlacesEnd is a place that starts at 0x581330 plus its 68197 reserved bytes.
TEST(PackedPlaces, OffsetsAndReservedSizes)
{
    EXPECT_EQ(packedPlace(WorkMode::LcsPs2, PackedDictionary::Menu).offset, 0x4E4A30u);
    EXPECT_EQ(packedPlace(WorkMode::LcsPs2, PackedDictionary::Menu).maxPackedSize, 43687u);
    EXPECT_EQ(packedPlace(WorkMode::LcsPsp, PackedDictionary::Fonts).offset, 5122844u);
    EXPECT_EQ(packedPlace(WorkMode::VcsPsp, PackedDictionary::Menu).maxPackedSize, 78238u);
    EXPECT_EQ(packedPlace(WorkMode::VcsPs2, PackedDictionary::Fonts).maxPackedSize, 21731u);
    EXPECT_EQ(dtzPlacesEnd(WorkMode::VcsPs2), 0x581330u + 68197u);
}
