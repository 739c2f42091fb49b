// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/stream_check.h"

#include "dtz/compression.h"
#include "dtz/file_name.h"

namespace quill::document {

StreamCheck::StreamCheck(std::filesystem::path file, dtz::ByteStream packed)
    : file_(std::move(file)), packed_(std::make_shared<const dtz::ByteStream>(std::move(packed)))
{
}

std::optional<std::string> StreamCheck::warning() const
{
    if (!packed_)
        return std::nullopt;
    const std::optional<std::string> refusal = dtz::refusalByZlib(packed_->bytes());
    return refusal ? std::optional(zlibRefusalWarning(file_, *refusal)) : std::nullopt;
}

std::string zlibRefusalWarning(const std::filesystem::path& file, std::string_view refusal)
{
    return dtz::utf8Path(file.filename()) + " opens here, but the games' zlib refuses its stream (" +
           std::string(refusal) + "), so the game would not load it. Saving writes a stream the game reads.";
}

} // namespace quill::document
