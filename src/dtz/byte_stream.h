// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace quill::dtz {

// An allocator whose vectors leave new bytes as they find them instead of
// clearing them: a byte that a producer is about to write is not written twice,
// and room that is never written is never touched, so it costs no memory.
template <typename T>
struct UnclearedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <typename U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
};

// A growable in-memory byte stream with a read/write position. The DTZ image,
// the packed dictionaries and every scratch buffer are held in one of these.
class ByteStream {
public:
    ByteStream() = default;
    // A stream holding a copy of `bytes`.
    explicit ByteStream(std::span<const std::uint8_t> bytes);
    explicit ByteStream(const std::vector<std::uint8_t>& bytes) : ByteStream(std::span(bytes)) {}
    // Copies take the bytes in one block copy.
    ByteStream(const ByteStream& other);
    ByteStream& operator=(const ByteStream& other);
    ByteStream(ByteStream&&) noexcept = default;
    ByteStream& operator=(ByteStream&&) noexcept = default;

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
    // Sets the size without moving the position and leaves new bytes unset,
    // for a producer that writes every one of them through bytes() before
    // anything reads them; a shrink afterwards keeps the room, untouched.
    void resizeForOverwrite(std::uint64_t size);
    // Makes room for `capacity` bytes without setting or touching them, so that
    // later growth up to there moves nothing.
    void reserve(std::uint64_t capacity);

    std::span<const std::uint8_t> bytes() const { return bytes_; }
    std::span<std::uint8_t> bytes() { return bytes_; }
    // A copy of the bytes.
    std::vector<std::uint8_t> vector() const { return {bytes_.begin(), bytes_.end()}; }
    // The bytes, copied out; the stream is left empty.
    std::vector<std::uint8_t> release();

private:
    // Sets the size, keeping the bytes; new bytes are left unset. Growth past
    // the room moves the bytes in one block copy.
    void setSize(std::size_t size, std::size_t room);

    std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>> bytes_;
    std::uint64_t position_ = 0;
};

} // namespace quill::dtz
