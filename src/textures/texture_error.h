// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <string>

namespace quill::textures {

// A texture that cannot be decoded, exported or imported, or a TM2 file that does
// not fit the texture; the text says what is wrong in words a user understands.
class TextureError : public text::UserError {
public:
    using text::UserError::UserError;
    // A text already in the user's language, which no translation changes.
    explicit TextureError(const std::string& shown)
        : text::UserError(text::UserText::verbatim(shown))
    {
    }
};

} // namespace quill::textures
