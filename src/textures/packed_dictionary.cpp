// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/packed_dictionary.h"

#include "dtz/compression.h"
#include "dtz/endian.h"

namespace quill::textures {

bool positionWordMatches(std::span<const std::uint8_t> image, dtz::WorkMode mode, Dictionary dictionary)
{
    const std::uint32_t place = positionWordPlace(mode, dictionary);
    // The sum is widened to 64 bits so a place near the 32-bit limit cannot wrap; the whole 4-byte
    // word must lie inside the image, or the dictionary is not recognised.
    if (image.size() < std::uint64_t{place} + 4)
        return false;
    return dtz::readU32(image, place) == dtz::packedPlace(mode, packedDictionary(dictionary)).offset;
}

void inflateAt(std::uint64_t offset, dtz::ByteStream& source, dtz::ByteStream& destination, std::uint64_t packedRoom)
{
    source.seek(offset);
    // Placing the destination at its current end makes the inflated content append rather than
    // overwrite.
    destination.seek(destination.size());
    dtz::inflateStream(source, destination, kMaxUnpackedDictionarySize, packedRoom);
}

} // namespace quill::textures
