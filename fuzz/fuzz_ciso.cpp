// SPDX-License-Identifier: GPL-3.0-or-later
// CSO and ZSO files: a header and index of any shape are refused before the
// reader allocates or reads past the file, every block reads the same
// whether asked for alone or with its neighbours, and a container that opens
// as a disc takes a write of its first file, which then reads back.
// Input: the container file, seeded with small images compressed both ways.
#include "fuzz_support.h"

#include "disc/container.h"
#include "disc/disc_error.h"
#include "disc/disc_write.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace quill;

namespace {

// Sectors read one at a time and all at once agree.
void checkSectors(disc::SectorDevice& device)
{
    const std::uint64_t count = std::min<std::uint64_t>(device.sectorCount(), 64);
    std::vector<std::uint8_t> together(static_cast<std::size_t>(count * disc::kSectorSize));
    device.readSectors(0, count, together);
    std::vector<std::uint8_t> alone(disc::kSectorSize);
    for (std::uint64_t sector = count; sector-- > 0;) {
        device.readSectors(sector, 1, alone);
        if (!std::equal(alone.begin(), alone.end(), together.begin() + static_cast<std::ptrdiff_t>(sector * disc::kSectorSize))) {
            std::fprintf(stderr, "sector %llu reads otherwise alone\n", static_cast<unsigned long long>(sector));
            std::abort();
        }
    }
}

void writeFirstFile(const std::filesystem::path& path)
{
    disc::DiscImage image(path);
    // A copy: the write reads the image again, which replaces its tree.
    const std::vector<disc::DiscFile> files = image.tree().files;
    for (const disc::DiscFile& file : files) {
        if (file.size == 0 || file.extents.size() != 1 || file.embedded || file.attributeSectors > 0 ||
            file.size > (1u << 20))
            continue;
        std::vector<std::uint8_t> content = image.read(file);
        std::ranges::reverse(content);
        content.resize(content.size() + 3000, 0x5A);
        const auto result = disc::writeFile(image, file, content, disc::Placement::MayMoveToEnd);
        if (image.read(result.file) != content) {
            std::fprintf(stderr, "%s does not read back as written\n", file.path.c_str());
            std::abort();
        }
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto path = fuzz::scratchFile("fuzz.cso");
    fuzz::writeScratch(path, {data, size});
    try {
        const auto device = disc::openSectorDevice(path);
        checkSectors(*device);
    } catch (const disc::DiscError&) {
        return 0;
    }
    try {
        writeFirstFile(path);
    } catch (const disc::DiscError&) {
    }
    return 0;
}
