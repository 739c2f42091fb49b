// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/case_fold.h"

#include <gtest/gtest.h>

using namespace quill::tables;

TEST(CaseFold, EachCharacterFoldsToOneAsUnicodeSimpleFoldingSays)
{
    struct Case {
        const char* name;
        std::string text;
        std::string folded;
    };
    // Each text must fold as expected and its folded form must fold to itself. Simple folding maps
    // one character to one, so sharp s stays and the three-byte Kelvin sign becomes a one-byte k;
    // final sigma folds like the medial one, and ill-formed bytes pass unchanged.
    const Case cases[] = {
        {"ASCII", "Pistol UZI 9mm", "pistol uzi 9mm"},
        {"Latin-1", "\xC3\x89" "CLAIR \xC3\x9C" "ber", "\xC3\xA9" "clair \xC3\xBC" "ber"},
        {"Greek final sigma", "\xCE\xA3\xCF\x83\xCF\x82", "\xCF\x83\xCF\x83\xCF\x83"},
        {"Cyrillic", "\xD0\x96\xD0\x96", "\xD0\xB6\xD0\xB6"},
        // Simple folding keeps one character for one: no "ss".
        {"sharp s", "\xC3\x9F", "\xC3\x9F"},
        // The Kelvin sign folds to a one-byte "k".
        {"Kelvin sign", "\xE2\x84\xAA", "k"},
        {"U+0000 and controls", std::string("A\0\t", 3), std::string("a\0\t", 3)},
        {"ill-formed bytes stay", "A\xC3" "B\xFF", "a\xC3" "b\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(foldCase(c.text), c.folded);
        EXPECT_EQ(foldCase(c.folded), c.folded);
    }
}

TEST(CaseFold, ContainsSetsLetterCaseAsideOnBothSides)
{
    // Both texts are folded before searching, so an empty needle matches, and since sharp s never
    // becomes "ss", "Stra\xC3\x9F" "e" does not contain "strasse".
    EXPECT_TRUE(containsIgnoringCase("SAWNOFF SHOTGUN", "shotgun"));
    EXPECT_TRUE(containsIgnoringCase("\xC3\x89" "clair", "\xC3\xA9" "CL"));
    EXPECT_TRUE(containsIgnoringCase("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCF\x82"));
    EXPECT_TRUE(containsIgnoringCase("any", ""));
    EXPECT_FALSE(containsIgnoringCase("Stra\xC3\x9F" "e", "strasse"));
    EXPECT_FALSE(containsIgnoringCase("Uzi", "uzis"));
}
