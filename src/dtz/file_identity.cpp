// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/file_identity.h"

#include <zlib.h>

#include <fstream>
#include <optional>

namespace quill::dtz {

FileIdentity identityOf(const FileStamp& stamp, std::span<const std::uint8_t> bytes)
{
    return {stamp, static_cast<std::uint32_t>(crc32_z(crc32_z(0, Z_NULL, 0), bytes.data(), bytes.size()))};
}

namespace {

// CRC-32 of the whole file, read in small pieces; nothing when it cannot be read.
std::optional<std::uint32_t> fileCrc32(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    uLong crc = crc32_z(0, Z_NULL, 0);
    char buffer[64 * 1024];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<z_size_t>(file.gcount()));
    if (file.bad())
        return std::nullopt;
    return static_cast<std::uint32_t>(crc);
}

} // namespace

DiskChange compareWithDisk(const std::filesystem::path& path, FileIdentity& known)
{
    const auto now = fileStamp(path);
    if (!now) {
        std::error_code ec;
        return std::filesystem::exists(path, ec) || ec ? DiskChange::Changed : DiskChange::Gone;
    }
    if (now->size != known.stamp.size)
        return DiskChange::Changed;
    if (now->modified == known.stamp.modified)
        return DiskChange::Unchanged;
    if (fileCrc32(path) != known.crc32)
        return DiskChange::Changed;
    // Written meanwhile with other bytes and then the same again shows here as
    // unchanged: the bytes are what counts.
    known.stamp.modified = now->modified;
    return DiskChange::Unchanged;
}

} // namespace quill::dtz
