// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/image_file.h"
#include "disc/sector_device.h"

namespace quill::disc {

// An image file that holds the sectors one after the other.
class PlainImage : public SectorDevice {
public:
    explicit PlainImage(const std::filesystem::path& path);

    ContainerKind kind() const override { return ContainerKind::Iso; }
    std::uint64_t sectorCount() const override { return sectorCount_; }
    void readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into) override;
    const std::string& name() const override { return name_; }

private:
    ImageFile file_;
    std::uint64_t bytes_;
    std::uint64_t sectorCount_;
    std::string name_;
};

} // namespace quill::disc
