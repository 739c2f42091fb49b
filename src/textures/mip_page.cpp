// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/mip_page.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace quill::textures {

MipPage MipPage::fromLevel(std::uint64_t level)
{
    // Level 0 names no page, and a level past 2^32 would need a page wider than 32 bits; in range,
    // level 3 becomes page 2.
    if (level == 0 || level - 1 > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range("mip level " + std::to_string(level) + " does not exist; levels count from 1");
    return MipPage(static_cast<std::uint32_t>(level - 1));
}

} // namespace quill::textures
