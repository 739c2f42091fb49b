// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace quill::textures {

// A texture that cannot be decoded, exported or imported, or a TM2 file that does
// not fit the texture; the text says what is wrong in words a user understands.
class TextureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quill::textures
