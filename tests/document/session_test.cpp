// SPDX-License-Identifier: GPL-3.0-or-later
// A long editing session in one process: opening, editing and saving the same
// file again and again leaves nothing behind. Under LeakSanitizer (the dev
// build) every allocation of the rounds must be released.
#include "document/document.h"

#include "support/session.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMORE_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLMORE_LEAK_CHECK 1
#endif
#ifdef QUILLMORE_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

using namespace quill;

namespace {

// QUILLMORE_SESSION_ROUNDS sets a longer session for a run by hand.
int sessionRounds()
{
    const char* rounds = std::getenv("QUILLMORE_SESSION_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 4;
}

} // namespace

TEST(Session, RoundsOfOpenEditSaveLeakNothing)
{
    testsupport::TempDir dir;
    const auto path = dir / "game.dtz";
    testsupport::writeFile(path, testsupport::makeGameDtz(dtz::WorkMode::LcsPs2));
    document::Document document;
    const int rounds = sessionRounds();
    for (int round = 0; round < rounds; ++round)
        testsupport::openEditAndSave(document, path, round);

    // Every round's edits reached the file: the last one opens with its weapons cell.
    document::Document reopened;
    ASSERT_TRUE(reopened.open(path).ok());
    const tables::Grid& weapons = reopened.grid(tables::TableKind::Weapons);
    const int last = rounds - 1;
    EXPECT_EQ(weapons.text(1, 1 + last % (weapons.rowCount() - 1)), std::to_string(last % 90));

    document.close();
    reopened.close();
#ifdef QUILLMORE_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the session's rounds leaked; see the report above";
#endif
}
