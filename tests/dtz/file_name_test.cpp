// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/file_name.h"

#include <gtest/gtest.h>

using quill::dtz::shortenedFileName;

TEST(FileName, FoldersDroppedAndLongNamesShortened)
{
    const std::string sixty = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX"; // 60 characters
    ASSERT_EQ(sixty.size(), 60u);
    const struct {
        std::string path;
        std::string shown;
    } cases[] = {
        {"C:\\games\\game.dtz", "game.dtz"},
        {"/home/user/games/game.dtz", "game.dtz"},
        {"game.dtz", "game.dtz"},
        {"C:\\x\\12345678901234567890", "12345678901234567890"},            // exactly 20: whole
        {"123456789012345678901", "1234567890123456789..."},                // 21: first 19
        {sixty, sixty.substr(0, 19) + sixty.substr(49) + "..."},           // 60: 1-19, 50-60
        {"/d/\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9.dtz",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9..."},
    };
    // Lengths count characters, not bytes: twenty é plus .dtz, 24 characters in 44 bytes, are cut
    // to the first 19 é and the three dots.
    for (const auto& c : cases)
        EXPECT_EQ(shortenedFileName(c.path), c.shown) << c.path;
}

TEST(FileName, PathsAsUtf8Text)
{
    const std::u8string name = u8"/d/caf\u00e9 \u2116 1.dtz";
    // utf8Path gives the path's text as UTF-8 bytes: é as C3 A9 and the numero sign as E2 84 96.
    EXPECT_EQ(quill::dtz::utf8Path(std::filesystem::path(name)), "/d/caf\xC3\xA9 \xE2\x84\x96 1.dtz");
}
