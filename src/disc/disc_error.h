// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

namespace quill::disc {

// Every failure of the disc library: the text is a whole sentence for the
// user, naming the image or file it is about. A failure before a write has
// left the image as it was.
class DiscError : public text::UserError {
public:
    using text::UserError::UserError;
};

} // namespace quill::disc
