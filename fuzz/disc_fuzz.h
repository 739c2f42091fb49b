// SPDX-License-Identifier: GPL-3.0-or-later
// What the disc fuzz targets share: a disc image given as its sectors that
// are not empty, so that the fuzzer's bytes go to the structures and not to
// the zeros between them.
#pragma once

#include "fuzz_support.h"

#include "disc/disc_tree.h"
#include "disc/sector_device.h"

#include <map>
#include <vector>

namespace quill::fuzz {

// Input: the image's sector count (u16, at most kMostSectors), then sectors,
// each its number (u16, modulo the count), a length (u16, at most 2048) and
// that many bytes; the rest of a sector and every sector not given are zeros.
class SparseImage : public disc::SectorDevice {
public:
    static constexpr std::uint64_t kMostSectors = 4096;

    explicit SparseImage(Input& input);

    disc::ContainerKind kind() const override { return disc::ContainerKind::Iso; }
    std::uint64_t sectorCount() const override { return count_; }
    void readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into) override;
    const std::string& name() const override { return name_; }

    // The input that gives `image` (a whole image of at most kMostSectors sectors).
    static std::vector<std::uint8_t> encode(std::span<const std::uint8_t> image);

private:
    std::uint64_t count_ = 0;
    std::map<std::uint64_t, std::vector<std::uint8_t>> sectors_;
    std::string name_ = "fuzz.iso";
};

// What must hold of any tree a reader accepts: every file's data lie in the
// image, and the room after a file stays inside it. Aborts otherwise.
void checkTree(const disc::DiscTree& tree, disc::SectorDevice& device);

// Writes the disc targets' seeds into CORPUS/<target>/ (disc_seeds.cpp).
void writeDiscSeeds(const std::filesystem::path& corpus);

} // namespace quill::fuzz
