// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace quill::textures {

// One mip level of a texture. The window, the command line (--level P), export
// file names (font3_2.tm2) and patches number the levels as pages from 0, page
// 0 being the full-size level; the level rule counts them from 1. This is the
// one place where the two numbers meet.
class MipPage {
public:
    // Page 0, the full-size level.
    constexpr MipPage() = default;

    static constexpr MipPage fromPage(std::uint32_t page) { return MipPage(page); }
    // `level` counted from 1. Throws std::out_of_range for 0, which names no level.
    static MipPage fromLevel(std::uint64_t level);

    constexpr std::uint32_t page() const { return page_; }
    // The level counted from 1 (wide enough for the last page).
    constexpr std::uint64_t level() const { return std::uint64_t{page_} + 1; }

    friend constexpr auto operator<=>(MipPage, MipPage) = default;

private:
    explicit constexpr MipPage(std::uint32_t page) : page_(page) {}

    std::uint32_t page_ = 0;
};

// Page 0: the full-size level.
inline constexpr MipPage kFullSizeLevel{};

} // namespace quill::textures
