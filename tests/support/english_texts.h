// SPDX-License-Identifier: GPL-3.0-or-later
// The English of texts made as templates, for comparing with what a test expects.
#pragma once

#include "text/user_text.h"

#include <string>
#include <vector>

namespace quill::testsupport {

inline std::vector<std::string> englishOf(const std::vector<text::UserText>& texts)
{
    std::vector<std::string> english;
    for (const text::UserText& text : texts)
        english.push_back(text.english());
    return english;
}

} // namespace quill::testsupport
