// SPDX-License-Identifier: GPL-3.0-or-later
// Disc images for the disc tests, made by genisoimage, compressed by a CSO
// and ZSO writer of their own and read back by tools that share no code with
// the program: 7z, isoinfo and libcdio's ISO 9660 and UDF readers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quill::testsupport {

struct DiscEntry {
    std::string path; // "DATA/GAME.DTZ"; genisoimage's ISO 9660 names are upper-case 8.3
    std::vector<std::uint8_t> bytes;
};

enum class DiscForm {
    Psp, // ISO 9660 only, as a UMD image
    Ps2, // ISO 9660 and a UDF bridge, as genisoimage -udf writes a DVD
};

struct DiscContents {
    DiscForm form = DiscForm::Psp;
    std::vector<DiscEntry> files;
    // Paths whose data comes first on the disc, in this order; the others
    // follow where genisoimage puts them.
    std::vector<std::string> order;
    // Paths whose data is written but that neither tree lists, so that their
    // sectors are a free gap: hidden from ISO 9660 and, on the PS2 form,
    // marked deleted in their UDF directory. Their names must be unique.
    std::vector<std::string> gaps;
    bool pad = true; // genisoimage's 150 sectors after the last file
    bool joliet = false;
};

// A whole image file, read at once (the fixtures are small).
std::vector<std::uint8_t> readImage(const std::filesystem::path& path);

// Builds the image with genisoimage. Throws std::runtime_error when it fails.
void buildDiscImage(const DiscContents& contents, const std::filesystem::path& iso);

// The tree most tests use: SYSTEM.CNF, DATA/BEFORE.BIN, DATA/GAME.DTZ (with
// `game`), `gapSectors` free sectors after it, DATA/AFTER.BIN,
// DATA/SUB/NESTED.BIN and MOVIES/INTRO.PSS, in this order on the disc.
DiscContents gameDisc(DiscForm form, std::vector<std::uint8_t> game, std::uint64_t gapSectors = 0);

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};
// Runs a program (searched in PATH) with these arguments, the first being its name.
ToolRun runTool(const std::vector<std::string>& args);

enum class BlockFormat { Cso, Zso };

// Writes `iso` as a CSO version 1 (raw deflate at zlib `level`) or a ZSO
// (LZ4 at HC `level`, plain LZ4 for 0) container, blocks that do not shrink
// stored as they are, each block aligned to 1 << `indexShift` bytes.
void compressIso(const std::filesystem::path& iso, const std::filesystem::path& out, BlockFormat format,
                 std::uint32_t blockSize, std::uint8_t indexShift = 0, int level = 9);
// The image a CSO or ZSO file holds. Throws std::runtime_error when it is damaged.
std::vector<std::uint8_t> decompressImage(const std::filesystem::path& container);

// What the blocks of a CSO or ZSO file are stored as: the bytes between
// index entries, one entry per block, and whether each is stored uncompressed.
struct StoredBlocks {
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<bool> uncompressed;
};
StoredBlocks storedBlocks(const std::filesystem::path& container);

// Every file of an image by path ("DATA/GAME.DTZ"), as an independent reader sees it.
using DiscFiles = std::map<std::string, std::vector<std::uint8_t>>;
DiscFiles readWith7z(const std::filesystem::path& iso, const std::string& type); // type "iso" or "udf"
DiscFiles readWithIsoinfo(const std::filesystem::path& iso);
DiscFiles readWithLibiso9660(const std::filesystem::path& iso);
DiscFiles readWithLibudf(const std::filesystem::path& iso);
// The volume size in sectors isoinfo reads from the primary volume descriptor.
std::uint64_t isoinfoVolumeSectors(const std::filesystem::path& iso);

} // namespace quill::testsupport
