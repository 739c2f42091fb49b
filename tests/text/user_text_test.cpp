// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/user_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using quill::text::errorText;
using quill::text::UserError;
using quill::text::UserText;

// A language in which every template known to it reads otherwise.
std::string pirate(const char* context, const char* text)
{
    // Keys join the context and the template with '|'. Any template not in the map comes back
    // unchanged, so an untranslated nested text still renders.
    static const std::map<std::string, std::string> known{
        {"disc|The image %1 is damaged: %2", "Arr, %2 (in %1)"},
        {"disc|its path table is %1 bytes long", "its map be %1 bytes"},
    };
    const auto found = known.find(std::string(context) + '|' + text);
    return found == known.end() ? text : found->second;
}

// The second value is itself a UserText with an integer value, so one constant covers both nesting
// and non-string values.
const UserText kDamaged{USER_TEXT("disc", "The image %1 is damaged: %2"), "game.iso",
                        UserText(USER_TEXT("disc", "its path table is %1 bytes long"), 3)};

TEST(UserTextTest, EnglishFillsInEveryValueAndNestedText)
{
    EXPECT_EQ(kDamaged.english(), "The image game.iso is damaged: its path table is 3 bytes long");
    EXPECT_EQ(UserText(USER_TEXT("disc", "no values")).english(), "no values");
    EXPECT_TRUE(UserText().empty());
    // Verbatim text is never read as a template, so neither the lone % nor %1 is replaced.
    EXPECT_EQ(UserText::verbatim("50% of %1").english(), "50% of %1");
}

TEST(UserTextTest, EachTemplateIsTranslatedBeforeItsValuesGoIn)
{
    // The values may sit in another order, and a value holding a placeholder stays as it is.
    EXPECT_EQ(kDamaged.shown(pirate), "Arr, its map be 3 bytes (in game.iso)");
    // The first value holds "%2". The expected output shows it goes in once, after translation,
    // and is not substituted again.
    const UserText tricky{USER_TEXT("disc", "The image %1 is damaged: %2"), "%2.iso", "gone"};
    EXPECT_EQ(tricky.shown(pirate), "Arr, gone (in %2.iso)");
}

TEST(UserTextTest, AFailureKeepsItsTextAndOtherFailuresTheirOwnWords)
{
    // what() gives the English rendering. errorText returns the full UserText, so the failure can
    // still be translated. A plain std exception falls back to its own message.
    const UserError failure(kDamaged);
    EXPECT_STREQ(failure.what(), kDamaged.english().c_str());
    EXPECT_EQ(errorText(failure).shown(pirate), "Arr, its map be 3 bytes (in game.iso)");
    EXPECT_EQ(errorText(std::runtime_error("disk full")).english(), "disk full");
}

} // namespace
