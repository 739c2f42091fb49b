// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/byte_stream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quill::dtz {

std::size_t ByteStream::read(void* destination, std::size_t count)
{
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
    if (position_ > bytes_.max_size() - count)
        throw std::length_error("byte stream too large");
    const auto end = static_cast<std::size_t>(position_) + count;
    if (end > bytes_.size())
        bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, source, count);
    position_ = end;
}

void ByteStream::resize(std::uint64_t size)
{
    if (size > bytes_.max_size())
        throw std::length_error("byte stream too large");
    bytes_.resize(static_cast<std::size_t>(size));
}

void ByteStream::reserve(std::uint64_t capacity)
{
    if (capacity > bytes_.max_size())
        throw std::length_error("byte stream too large");
    bytes_.reserve(static_cast<std::size_t>(capacity));
}

} // namespace quill::dtz
