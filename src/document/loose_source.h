// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/source.h"

namespace quill::document {

// A game.dtz that is a file of its own. A save replaces the file through a
// temporary file, keeping its permissions, owner and group, or, when it has
// other names (hard links), writes it in place.
class LooseSource : public Source {
public:
    explicit LooseSource(std::filesystem::path path);

    Location location() const override { return {path_, {}}; }
    std::string shownName() const override;
    std::string fileName() const override;
    std::filesystem::path backupPath() const override;
    dtz::ByteStream read() override;
    const dtz::FileIdentity& identity() const override { return identity_; }
    // A file only touched is unchanged (dtz::compareWithDisk).
    dtz::DiskChange diskChange() override;
    bool writtenInPlace() const override;
    bool mayWriteAnew() const override { return true; }
    std::optional<std::uint64_t> roomAfter() const override { return std::nullopt; }
    std::optional<dtz::ByteStream> currentBytes(std::uint64_t room) override;
    void save(std::uint64_t room, const std::function<void(dtz::ByteStream&)>& putStream,
              const WriteOptions& options, SaveResult& result) override;

private:
    std::filesystem::path path_;
    dtz::FileIdentity identity_;
};

} // namespace quill::document
