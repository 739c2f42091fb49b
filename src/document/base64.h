// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::document {

// Standard base64 (RFC 4648: "+" and "/", padded with "="), in which patches
// carry their TM2 files inside JSON text.
std::string base64Encode(std::span<const std::uint8_t> bytes);

struct Base64Decoded {
    std::vector<std::uint8_t> bytes;
    // Empty when the text decoded; otherwise what is wrong with it.
    text::UserText fault;

    bool ok() const { return fault.empty(); }
};

// Decodes padded base64 without line breaks, strictly: a character outside the
// alphabet, a length that is no multiple of four, padding before the end or
// bits left over in the last group are faults.
Base64Decoded base64Decode(std::string_view text);

} // namespace quill::document
