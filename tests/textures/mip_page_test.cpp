// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/mip_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

using quill::textures::kFullSizeLevel;
using quill::textures::MipPage;

// A page is one less than its level, so the largest 32-bit page, 4294967295, is level 2^32, which
// is why levels are 64-bit.
TEST(MipPage, PagesCountFromZeroAndLevelsFromOne)
{
    const struct {
        std::uint32_t page;
        std::uint64_t level;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {14, 15}, {std::numeric_limits<std::uint32_t>::max(), 1ull << 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(MipPage::fromPage(c.page).level(), c.level) << c.page;
        EXPECT_EQ(MipPage::fromLevel(c.level).page(), c.page) << c.level;
        EXPECT_EQ(MipPage::fromLevel(c.level), MipPage::fromPage(c.page));
    }
    EXPECT_EQ(kFullSizeLevel, MipPage::fromPage(0));
    // A default-constructed page is the full-size level, page 0.
    EXPECT_EQ(MipPage{}, kFullSizeLevel);
    EXPECT_LT(MipPage::fromPage(1), MipPage::fromPage(2));
}

TEST(MipPage, LevelsOutsideTheRangeAreRefused)
{
    // Level 0 has no page, and 2^32 + 1 would need page 2^32, which does not fit in 32 bits.
    EXPECT_THROW(MipPage::fromLevel(0), std::out_of_range);
    EXPECT_THROW(MipPage::fromLevel((1ull << 32) + 1), std::out_of_range);
}
