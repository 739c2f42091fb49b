// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_tree.h"
#include "disc/image_file.h"
#include "disc/sector_device.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quill::disc {

// An open disc image: its container, its trees, and what it was when opened.
// Reads go to the file as they are asked; nothing of the image is kept but
// its directories.
class DiscImage {
public:
    // Opens the image at `path`, recognising its container by content, and
    // reads its trees. Throws DiscError when it is not a disc image this
    // program reads, when it is damaged, or when an unfinished write waits
    // beside it (see pendingWrite in disc/journal.h).
    explicit DiscImage(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }
    ContainerKind container() const { return device_->kind(); }
    // The file's identity when its trees were read, to tell before a write
    // whether anything else wrote it since.
    const ImageIdentity& identity() const { return identity_; }
    const DiscTree& tree() const { return tree_; }
    SectorDevice& sectors() { return *device_; }

    // See findFiles in disc/disc_tree.h.
    std::vector<DiscFile> findFiles(std::string_view name) const;
    // Reads `into.size()` bytes of the file from `offset` straight into `into`.
    void read(const DiscFile& file, std::uint64_t offset, std::span<std::uint8_t> into);
    std::vector<std::uint8_t> read(const DiscFile& file);
    // Bytes the file may grow by where it lies (see roomAfter in disc/disc_tree.h).
    std::uint64_t roomAfter(const DiscFile& file);

    // Reads the image again, as it is now on disk.
    void reopen();

private:
    std::filesystem::path path_;
    std::unique_ptr<SectorDevice> device_;
    ImageIdentity identity_;
    DiscTree tree_;
};

// The image's size in bytes: the file's for a plain image, the header's for a CSO or ZSO.
std::uint64_t imageBytes(DiscImage& image);

} // namespace quill::disc
