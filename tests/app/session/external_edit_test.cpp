// SPDX-License-Identifier: GPL-3.0-or-later
// "Edit in external program" with a fake paint program: a script that saves the work file twice.
#include "app/preferences/preferences.h"
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/session/external_edits.h"
#include "app/session/texture_controller.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "document/document.h"
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/synth_pictures.h"
#include "support/temp_dir.h"
#include "textures/image_files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::textures::Dictionary;

namespace {

// Runs the event loop until `done` holds or a generous while has passed.
bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

void runEventsFor(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

class ExternalEditTest : public ::testing::Test {
protected:
    ExternalEditTest()
    {
        writeFile(game, makeGameDtz(WorkMode::LcsPs2));
        EXPECT_TRUE(session.open(fromPath(game)));
        controller.selectDictionary(Dictionary::Hud); // radar_disc, 64 x 64 with 3 levels, is row 0
        controller.selectTexture(0);
        writeFile(first, quill::textures::encodePng(gradientPicture(64, 64, 40)));
        writeFile(second, quill::textures::encodePng(gradientPicture(64, 64, 900)));
    }
    ~ExternalEditTest() override { PreferenceStore().store({}); }

    // A paint program that saves the picture in place (its first bytes, then
    // all of them, as a slow writer does), then saves another by renaming a
    // new file over it.
    void usePaintProgram()
    {
        const auto script = dir / "paint.sh";
        const std::string text = "#!/bin/sh\n"
                                 "sleep 0.3\n"
                                 "head -c 300 '" + first.string() + "' > \"$1\"\n"
                                 "sleep 0.01\n"
                                 "cat '" + first.string() + "' > \"$1\"\n"
                                 "sleep 1\n"
                                 "cat '" + second.string() + "' > \"$1.part\"\n"
                                 "mv \"$1.part\" \"$1\"\n";
        writeFile(script, std::vector<std::uint8_t>(text.begin(), text.end()));
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        Preferences preferences;
        preferences.textureEditor = fromPath(script);
        ASSERT_TRUE(PreferenceStore().store(preferences));
    }

    TempDir dir;
    std::filesystem::path game = dir / "game.dtz";
    std::filesystem::path first = dir / "first.png";
    std::filesystem::path second = dir / "second.png";
    RecordingChannel channel;
    EditorSession session{channel};
    TextureController controller{session};
};

} // namespace

TEST_F(ExternalEditTest, TwoSavesInThePaintProgramAreTwoUndoStepsAsTheCommandLineImportsThem)
{
    usePaintProgram();
    QStringList problems;
    QObject::connect(&controller.externalEdits(), &ExternalEdits::editsChanged, [&] {
        for (const ExternalEdit& edit : controller.externalEdits().edits())
            if (!edit.problem.isEmpty())
                problems << edit.problem;
    });
    channel.answers = {"Keep them"};
    controller.editExternally();
    ASSERT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
    EXPECT_EQ(channel.questions.value(0),
              "Rebuild the smaller levels of radar_disc from each picture saved in the outside program?");
    ASSERT_EQ(controller.externalEdits().edits().size(), 1u);
    const QString folder = controller.externalEdits().workFolder();
    // The work folder lies under the per-user cache folder, never beside the game.
    EXPECT_TRUE(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/"));
    EXPECT_FALSE(folder.startsWith(fromPath(dir.path())));
    // The work file starts as the texture's PNG export.
    EXPECT_EQ(readFile(toPath(controller.externalEdits().edits()[0].workFile)),
              session.document().exportTexture(*controller.selectedEntry(), controller.level(), true,
                                               quill::textures::TextureFileKind::Png));

    ASSERT_TRUE(waitFor([&] { return session.undoStack().count() == 2; }));
    runEventsFor(300); // nothing more comes
    EXPECT_EQ(session.undoStack().count(), 2);
    EXPECT_EQ(session.undoStack().undoText(), "Import texture radar_disc");
    EXPECT_TRUE(problems.isEmpty()) << "a half-written file was read: " << problems.join('\n').toStdString();

    // The same bytes as the command-line tool's imports of the two pictures.
    ASSERT_TRUE(session.save().fileWritten);
    writeFile(dir / "original.dtz", makeGameDtz(WorkMode::LcsPs2));
    ASSERT_EQ(runCli({"import", (dir / "original.dtz").string(), "--dict", "hud", "--texture", "radar_disc",
                      first.string(), "-o", (dir / "once.dtz").string()})
                  .status,
              0);
    ASSERT_EQ(runCli({"import", (dir / "once.dtz").string(), "--dict", "hud", "--texture", "radar_disc",
                      second.string(), "-o", (dir / "twice.dtz").string()})
                  .status,
              0);
    EXPECT_EQ(readFile(game), readFile(dir / "twice.dtz"));

    session.undoStack().undo();
    EXPECT_EQ(session.undoStack().index(), 1);

    // Closing the file stops the edit and removes the work folder.
    session.close();
    EXPECT_TRUE(controller.externalEdits().edits().empty());
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(ExternalEditTest, AWorkFileThatNoLongerDecodesKeepsTheLastImportAndSaysWhy)
{
    Preferences preferences;
    preferences.textureEditor = QStringLiteral("true"); // a program that changes nothing
    ASSERT_TRUE(PreferenceStore().store(preferences));
    channel.answers = {"Keep them"};
    controller.editExternally();
    ASSERT_EQ(controller.externalEdits().edits().size(), 1u);
    const auto work = toPath(controller.externalEdits().edits()[0].workFile);

    writeFile(work, readFile(first));
    ASSERT_TRUE(waitFor([&] { return session.undoStack().count() == 1; }));
    const auto imported = std::vector<std::uint8_t>(session.document().image().bytes().begin(),
                                                    session.document().image().bytes().end());
    writeFile(work, std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    ASSERT_TRUE(waitFor([&] { return !controller.externalEdits().edits()[0].problem.isEmpty(); }));
    EXPECT_EQ(session.undoStack().count(), 1);
    EXPECT_TRUE(std::ranges::equal(session.document().image().bytes(), imported));

    // A picture of another size is told too; Stop ends the edit and removes its file.
    writeFile(work, quill::textures::encodePng(gradientPicture(32, 32, 10)));
    ASSERT_TRUE(waitFor([&] {
        return controller.externalEdits().edits()[0].problem.startsWith("The picture is 32 x 32");
    }));
    controller.externalEdits().stop(0);
    EXPECT_TRUE(controller.externalEdits().edits().empty());
    EXPECT_FALSE(std::filesystem::exists(work));
}
