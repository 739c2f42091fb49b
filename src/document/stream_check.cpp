// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/stream_check.h"

#include "dtz/compression.h"

namespace quill::document {

// The bytes move into a const buffer behind a shared pointer, so copies of the check point to one
// buffer and none can change it while a check runs.
StreamCheck::StreamCheck(std::string fileName, dtz::ByteStream packed)
    : fileName_(std::move(fileName)), packed_(std::make_shared<const dtz::ByteStream>(std::move(packed)))
{
}

std::optional<text::UserText> StreamCheck::warning() const
{
    // Only a default-constructed check lacks a buffer. A stream given to the constructor is always
    // checked, even an empty one.
    if (!packed_)
        return std::nullopt;
    const std::optional<text::UserText> refusal = dtz::refusalByZlib(packed_->bytes());
    // zlib's own words go inside the file's warning.
    return refusal ? std::optional(zlibRefusalWarning(fileName_, *refusal)) : std::nullopt;
}

text::UserText zlibRefusalWarning(std::string_view fileName, const text::UserText& refusal)
{
    return text::UserText(USER_TEXT("document", "%1 opens here, but the games' zlib refuses its stream (%2), so the "
                                                "game would not load it. Saving writes a stream the game reads."),
                          fileName, refusal);
}

} // namespace quill::document
