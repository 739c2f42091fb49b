// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

// Each test gets a fresh temporary directory and form. The form's message callback collects
// messages instead of showing them, so tests can assert on them.
class FormCoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Test mode keeps QStandardPaths away from the user's real locations.
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        // The static QApplication is built once and outlives every test; argc and argv are static
        // too, since QApplication keeps references to them.
        static QApplication app(argc, argv);
    }

    FormCoreTest()
    {
        form.showMessage = [this](const QString& text) { messages << text; };
    }

    TempDir dir;
    TFormCore form;
    QStringList messages;
};

} // namespace

TEST_F(FormCoreTest, StartsWithNoFile)
{
    EXPECT_EQ(form.workModeText(), "Work Mode: none");
    EXPECT_EQ(form.unpackedSizeText(), "Unpacked size: none");
    EXPECT_EQ(form.packedSizeText(), "Packed size: none");
    EXPECT_EQ(form.fileNameText(), "File: none");
    EXPECT_FALSE(form.saveAction()->isEnabled());
    EXPECT_FALSE(form.closeAction()->isEnabled());
}

TEST_F(FormCoreTest, OpenSaveAndClose)
{
    const auto file = makeGameDtz(WorkMode::LcsPs2);
    writeFile(dir / "game.dtz", file);
    form.openFile(QString::fromStdString((dir / "game.dtz").string()));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(form.workModeText(), "Work Mode: LCS PS2");
    EXPECT_EQ(form.packedSizeText(), QString("Packed size: %1").arg(file.size()));
    // Once a file is open, the name is shown indented and without the "File:" prefix.
    EXPECT_EQ(form.fileNameText(), "   game.dtz");
    EXPECT_TRUE(form.saveAction()->isEnabled());

    form.saveAction()->trigger();
    EXPECT_TRUE(messages.isEmpty());
    // Saving rewrites the file on disk, so its bytes no longer equal the synthesized input.
    EXPECT_NE(readFile(dir / "game.dtz"), file);

    form.closeAction()->trigger();
    EXPECT_EQ(form.workModeText(), "Work Mode: none");
    EXPECT_EQ(form.fileNameText(), "File: none");
    EXPECT_FALSE(form.saveAction()->isEnabled());
}

TEST_F(FormCoreTest, FailedOpenShowsTheMessage)
{
    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
    form.openFile(QString::fromStdString((dir / "bad.dtz").string()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Compression error"));
    // After a failed open the sizes read "-1" rather than "none", while the file name is still
    // shown.
    EXPECT_EQ(form.packedSizeText(), "-1");
    EXPECT_EQ(form.unpackedSizeText(), "-1");
    EXPECT_EQ(form.workModeText(), "Work Mode: none");
    EXPECT_EQ(form.fileNameText(), "   bad.dtz");
    EXPECT_FALSE(form.saveAction()->isEnabled());
}
