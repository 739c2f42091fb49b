// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace quill::disc {

// Every failure of the disc library: the text is a whole English sentence for
// the user, naming the image or file it is about. A failure before a write has
// left the image as it was.
class DiscError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quill::disc
