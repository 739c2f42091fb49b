// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quill::dtz {

ByteStream::ByteStream(std::span<const std::uint8_t> bytes)
{
    // A new stream has no capacity, so the room is exactly the copied length. memcpy is skipped
    // for empty input, where data() may be null.
    setSize(bytes.size(), bytes.size());
    if (!bytes.empty())
        std::memcpy(bytes_.data(), bytes.data(), bytes.size());
}

ByteStream::ByteStream(const ByteStream& other) : ByteStream(other.bytes())
{
    // The capacity of `other` is not carried over, only its bytes and position.
    position_ = other.position_;
}

ByteStream& ByteStream::operator=(const ByteStream& other)
{
    // Building the copy first leaves `*this` as it was when the copy throws.
    if (this != &other)
        *this = ByteStream(other);
    return *this;
}

void ByteStream::setSize(std::size_t size, std::size_t room)
{
    if (size > bytes_.capacity()) {
        // The vector would move its bytes one by one; a fresh one takes them at once.
        decltype(bytes_) grown;
        grown.reserve(std::max(size, room));
        // Because of the allocator, resize leaves these bytes unset. Only the old content is
        // copied in.
        grown.resize(size);
        if (!bytes_.empty())
            std::memcpy(grown.data(), bytes_.data(), bytes_.size());
        bytes_.swap(grown);
    } else {
        // Within the capacity, resize never moves the bytes.
        bytes_.resize(size);
    }
}

std::size_t ByteStream::read(void* destination, std::size_t count)
{
    // A read past the end leaves the position where it is.
    if (position_ >= bytes_.size())
        return 0;
    const auto available = static_cast<std::size_t>(bytes_.size() - position_);
    const std::size_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(destination, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void ByteStream::write(const void* source, std::size_t count)
{
    if (count == 0)
        return;
    // The test is written as a subtraction so that `position_ + count` cannot wrap.
    if (position_ > bytes_.max_size() - count)
        throw std::length_error("byte stream too large");
    const auto end = static_cast<std::size_t>(position_) + count;
    if (end > bytes_.size()) {
        const std::size_t oldSize = bytes_.size();
        // Doubling the capacity keeps many small writes cheap. For example, capacity 100 and an
        // end at 101 reserve 200.
        setSize(end, std::max(end, 2 * bytes_.capacity()));
        // The gap between the old end and the position reads as zeros.
        if (position_ > oldSize)
            std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(oldSize),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(position_), std::uint8_t{0});
    }
    std::memcpy(bytes_.data() + position_, source, count);
    position_ = end;
}

void ByteStream::resize(std::uint64_t size)
{
    const std::size_t oldSize = bytes_.size();
    resizeForOverwrite(size);
    if (bytes_.size() > oldSize)
        std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(oldSize), bytes_.end(), std::uint8_t{0});
}

void ByteStream::resizeForOverwrite(std::uint64_t size)
{
    if (size > bytes_.max_size())
        throw std::length_error("byte stream too large");
    const auto wanted = static_cast<std::size_t>(size);
    // Halving before doubling keeps the room from overflowing. For example, capacity 1000 and size
    // 1500 give room 2000.
    setSize(wanted, std::max(wanted, std::min(bytes_.max_size() / 2, bytes_.capacity()) * 2));
}

void ByteStream::reserve(std::uint64_t capacity)
{
    if (capacity > bytes_.max_size())
        throw std::length_error("byte stream too large");
    if (capacity > bytes_.capacity()) {
        const std::size_t size = bytes_.size();
        setSize(static_cast<std::size_t>(capacity), static_cast<std::size_t>(capacity));
        // Shrinking back to the old size keeps the new capacity and touches none of its bytes.
        bytes_.resize(size);
    }
}

std::vector<std::uint8_t> ByteStream::release()
{
    // The member's allocator type differs from the plain vector's, so the bytes are copied rather
    // than moved out.
    std::vector<std::uint8_t> bytes(bytes_.begin(), bytes_.end());
    bytes_ = {};
    position_ = 0;
    return bytes;
}

} // namespace quill::dtz
