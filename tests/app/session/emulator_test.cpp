// SPDX-License-Identifier: GPL-3.0-or-later
// The emulator's command line becomes a program and its arguments, the image
// put where "%f" stands, never through a shell.
#include "app/session/emulator.h"

#include <gtest/gtest.h>

using quill::app::emulatorArguments;

TEST(Emulator, TheCommandLineIsSplitAndTheImagePutInPlace)
{
    const QString image = QStringLiteral("/games/my disc/game.iso");
    const struct {
        const char* commandLine;
        QStringList arguments;
    } cases[] = {
        {"PPSSPPSDL %f", {"PPSSPPSDL", image}},
        {"PPSSPPSDL", {"PPSSPPSDL", image}},
        {"pcsx2-qt -fullscreen -- %f", {"pcsx2-qt", "-fullscreen", "--", image}},
        {"\"/opt/my emulator/run\" --disc=%f --fast", {"/opt/my emulator/run", "--disc=" + image, "--fast"}},
        {"emu --title=a;b|c %f", {"emu", "--title=a;b|c", image}},
        {"%f", {"%f", image}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(emulatorArguments(QString::fromUtf8(c.commandLine), image), c.arguments);
    }
}
