// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quill::dtz {

// A growable in-memory byte stream with a read/write position. The DTZ image,
// the packed dictionaries and every scratch buffer are held in one of these.
class ByteStream {
public:
    ByteStream() = default;
    explicit ByteStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::uint64_t position() const { return position_; }
    // Any position is allowed; a position past the end reads nothing and a
    // write there first fills the gap with zero bytes.
    void seek(std::uint64_t position) { position_ = position; }

    // Reads up to `count` bytes at the position and advances it; returns how many were read.
    std::size_t read(void* destination, std::size_t count);
    // Writes at the position, advances it and enlarges the stream when the write passes the end.
    void write(const void* source, std::size_t count);
    void write(std::span<const std::uint8_t> source) { write(source.data(), source.size()); }

    // Sets the size without moving the position; new bytes are zero. For
    // producers that write large amounts in place through bytes().
    void resize(std::uint64_t size);
    // Makes room for `capacity` bytes without setting or touching them, so that
    // later growth up to there moves nothing.
    void reserve(std::uint64_t capacity);

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::span<std::uint8_t> bytes() { return bytes_; }
    const std::vector<std::uint8_t>& vector() const { return bytes_; }
    std::vector<std::uint8_t> release() { position_ = 0; return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t position_ = 0;
};

} // namespace quill::dtz
