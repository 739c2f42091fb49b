// SPDX-License-Identifier: GPL-3.0-or-later
// Containers are told by their content: a plain image, CSO and ZSO read the
// same sectors; anything else is named in its message, and a damaged
// container is refused before it can make the reader go astray.
#include "disc/container.h"
#include "disc/disc_error.h"
#include "disc/disc_image.h"

#include "support/disc_checks.h"

#include <zlib.h>

using namespace quill;
using namespace quill::disctest;
using testsupport::BlockFormat;

namespace {

// Reads every sector of the device, in one call, into a buffer of sectorCount times kSectorSize
// bytes.
std::vector<std::uint8_t> allSectors(disc::SectorDevice& device)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(device.sectorCount() * disc::kSectorSize));
    device.readSectors(0, device.sectorCount(), bytes);
    return bytes;
}

// Opens the image and reads all its sectors, so damage found only while reading blocks is caught
// as well as damage found on opening; returns the DiscError text, or (opened) if nothing was
// thrown, and lets other exceptions pass through.
std::string openingMessage(const fs::path& path)
{
    try {
        disc::DiscImage image(path);
        disc::SectorDevice& device = image.sectors();
        allSectors(device);
    } catch (const disc::DiscError& error) {
        return error.what();
    }
    return "(opened)";
}

// Only a part of the message is matched, so expected may be just its beginning.
void expectMessage(const fs::path& path, const std::string& expected)
{
    const std::string message = openingMessage(path);
    EXPECT_NE(message.find(expected), std::string::npos) << message;
}

// Builds a 4096-byte zero-filled header with the given four-byte magic, 24 at byte 4 and the
// version at byte 20, enough for the opener to name the container kind and version.
std::vector<std::uint8_t> header(const char* magic, std::uint8_t version)
{
    std::vector<std::uint8_t> bytes(4096, 0);
    std::copy_n(magic, 4, bytes.begin());
    bytes[4] = 24;
    bytes[9] = 0x10; // 1 MiB of image
    bytes[17] = 0x08; // 2048-byte blocks
    bytes[20] = version;
    return bytes;
}

} // namespace

// Every CSO and ZSO setting, including 8192-byte blocks with index shift 11, must give the same
// sectors as the plain image and the same game file bytes.
TEST(Container, CsoAndZsoReadTheSameSectorsAsThePlainImage)
{
    GameDisc disc(DiscForm::Ps2, 30000);
    disc::DiscImage plain(disc.iso);
    const auto expected = allSectors(plain.sectors());
    const struct {
        BlockFormat format;
        std::uint32_t blockSize;
        std::uint8_t shift;
        int level;
    } cases[] = {
        {BlockFormat::Cso, 2048, 0, 9}, {BlockFormat::Cso, 16384, 4, 6}, {BlockFormat::Cso, 8192, 11, 1},
        {BlockFormat::Zso, 2048, 0, 12}, {BlockFormat::Zso, 16384, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.blockSize) + " bytes a block, index shift " + std::to_string(c.shift));
        // The name says ISO: only the content counts.
        const fs::path packed = disc.dir / "packed.iso";
        testsupport::compressIso(disc.iso, packed, c.format, c.blockSize, c.shift, c.level);
        disc::DiscImage image(packed);
        EXPECT_EQ(image.container(), c.format == BlockFormat::Cso ? disc::ContainerKind::Cso : disc::ContainerKind::Zso);
        EXPECT_TRUE(allSectors(image.sectors()) == expected);
        // Reads that start and end inside blocks.
        const auto game = onlyFile(image);
        std::vector<std::uint8_t> middle(5000);
        // Neither 3000 nor 8000 is a multiple of any block size here, so the read starts and ends
        // inside a block.
        image.read(game, 3000, middle);
        EXPECT_TRUE(std::equal(middle.begin(), middle.end(), disc.game().begin() + 3000));
        EXPECT_TRUE(image.read(game) == disc.game());
    }
}

TEST(Container, WhatIsNoDiscImageIsNamed)
{
    testsupport::TempDir dir;
    const std::vector<std::uint8_t> game = testsupport::makeGameDtz(dtz::WorkMode::LcsPs2);
    // Twenty raw 2352-byte sectors with the ISO 9660 volume descriptor marker, a type byte 1 then
    // CD001, placed 16 bytes into sector 16, where a raw sector's data begins after its sync and
    // header.
    std::vector<std::uint8_t> raw(20 * 2352, 0);
    std::copy_n("\1CD001", 6, raw.begin() + 16 * 2352 + 16);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
        bool discKind; // a disc image of a kind this program names, not some other file
    } cases[] = {
        {"CSO version 2", header("CISO", 2),
         "x.img is a CSO version 2 image, which this program cannot open; convert it to CSO version 1, ZSO or a plain ISO image.", true},
        {"DAX", header("DAX\0", 1), "x.img is a DAX image, which this program cannot open; convert it to CSO, ZSO or a plain ISO image.", true},
        {"game.dtz", game, "x.img is a zlib stream, such as a game.dtz, not a disc image; open it as a game.dtz.", false},
        {"raw CD sectors", raw, "x.img is a raw CD image of 2352-byte sectors, which this program cannot open", true},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "x.img is not a disc image: it holds no ISO 9660 or UDF volume and no CSO or ZSO header.", false},
        {"nothing", {}, "x.img is not a disc image", false},
        {"ZSO version 3", header("ZISO", 3), "x.img is a ZSO version 3 image, which this program cannot open", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(dir / "x.img", c.bytes);
        expectMessage(dir / "x.img", c.says);
        // looksLikeDiscImage is true only for cases marked discKind; a missing file gives false
        // and a real plain ISO gives true.
        EXPECT_EQ(disc::looksLikeDiscImage(dir / "x.img"), c.discKind);
    }
    EXPECT_FALSE(disc::looksLikeDiscImage(dir / "missing.img"));
    GameDisc disc(DiscForm::Psp, 1000);
    EXPECT_TRUE(disc::looksLikeDiscImage(disc.iso));
}

// Each case alters a copy of a good CSO and expects a message naming the fault, with no read
// outside the file.
TEST(Container, ADamagedCsoIsRefusedWithoutReadingPastTheFile)
{
    GameDisc disc(DiscForm::Psp, 10000);
    const fs::path packed = disc.dir / "game.cso";
    testsupport::compressIso(disc.iso, packed, BlockFormat::Cso, 2048);
    const auto good = testsupport::readImage(packed);
    // Every case starts again from the good bytes, so the faults never add up.
    const auto changed = [&](auto change) {
        auto bytes = good;
        change(bytes);
        testsupport::writeFile(packed, bytes);
    };
    // Writes v little-endian at offset at.
    const auto putLe32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Index entries are 4 bytes each from offset 24: resizing to 24 + 40 keeps the header and ten
    // entries, and the entry set at 24 + 20 x 4 is reported as block 19.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
        const char* says;
    } cases[] = {
        {"index cut short", [](auto& b) { b.resize(24 + 40); }, "game.cso is damaged: its block index runs past the end of the file."},
        {"image larger than any index the file holds", [](auto& b) { b[15] = 0x40; },
         "game.cso is damaged: its block index runs past the end of the file."},
        {"blocks cut short", [](auto& b) { b.resize(b.size() - 3000); },
         "game.cso is damaged: its blocks run past the end of the file, which may be cut short."},
        {"block size not a power of two", [&](auto& b) { putLe32(b, 16, 3000); },
         "game.cso is damaged: its CSO header gives a block size of 3000 bytes."},
        {"index shift too large", [](auto& b) { b[21] = 40; }, "game.cso is damaged: its CSO header gives an index shift of 40."},
        {"index entry past the end", [&](auto& b) { putLe32(b, 24 + 20 * 4, 0x7FFFFFFF); },
         "game.cso is damaged: the index entry of block 19 points outside the file."},
        {"block that does not inflate", [&](auto& b) {
             // The low two bytes of entry 16 give where block 16's data starts with shift 0; eight
             // 0xFF bytes there make that block fail to inflate.
             const std::size_t at = b[24 + 16 * 4] | (b[24 + 16 * 4 + 1] << 8);
             std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), 8, 0xFF);
         },
         "game.cso is damaged: block 16 does not decompress."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        changed(c.change);
        expectMessage(packed, c.says);
    }
}

// Level 12 with shift 3 on a 40000-byte game file yields both stored and compressed blocks; both
// kinds must exist before reading back the game file shows stored blocks are read as they are.
TEST(Container, ABlockThatDoesNotShrinkIsReadAsStored)
{
    GameDisc disc(DiscForm::Psp, 40000);
    const fs::path packed = disc.dir / "game.zso";
    testsupport::compressIso(disc.iso, packed, BlockFormat::Zso, 2048, 3, 12);
    const auto stored = testsupport::storedBlocks(packed);
    ASSERT_TRUE(std::ranges::find(stored.uncompressed, true) != stored.uncompressed.end());
    ASSERT_TRUE(std::ranges::find(stored.uncompressed, false) != stored.uncompressed.end());
    disc::DiscImage image(packed);
    EXPECT_TRUE(image.read(onlyFile(image)) == disc.game());
}
