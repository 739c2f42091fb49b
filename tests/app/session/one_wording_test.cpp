// SPDX-License-Identifier: GPL-3.0-or-later
// What the window and the command-line tool tell of the same situation is the
// same text, the document layer's: a file that does not open, a save that
// waits for a yes (the window asks, the tool refuses), a refused patch and a
// stream the games' zlib refuses.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "cli_document.h"
#include "document/document.h"
#include "document/patch.h"
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace quill::app;
using namespace quill::testsupport;
using quill::apptest::RecordingChannel;
using quill::document::WriteRisk;
using quill::dtz::WorkMode;
namespace fs = std::filesystem;

namespace {

// Removes one trailing line end only, so the tool's stderr, which ends its last message with a
// line end, can be compared with session messages that have none; "a\n\n" becomes "a\n", and an
// empty string stays empty.
std::string withoutLastLineEnd(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Each test gets a fresh temporary folder; game is the one path that the cases write, move, link
// or remove, and channel records every box and question the session would show.
class OneWordingTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path game = dir / "game.dtz";
    RecordingChannel channel;
};

} // namespace

TEST_F(OneWordingTest, AFileThatDoesNotOpen)
{
    // A whole synthesised image cut to a fixed length, which the "too short" case compresses, so
    // its zlib stream is complete but the data inside is cut.
    auto tooShort = makeImage(WorkMode::LcsPs2);
    tooShort.resize(0x4E4A30);
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"no zlib stream", [&] { writeFile(game, std::vector<std::uint8_t>{1, 2, 3}); }},
        {"no game", [&] { writeFile(game, makeGameDtz(WorkMode::None)); }},
        {"too short", [&] { writeFile(game, zlibCompress(tooShort)); }},
        {"missing", [&] { fs::remove(game); }},
    };
    // For each case the expected wording comes from the document layer's own open() of the same
    // file; the session must show exactly that one message, and the tool must print it on stderr
    // and exit with status 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const std::string text = quill::document::Document().open(game).text().english();
        // Cleared before each case, and the session is built afresh, so only this case's message
        // is compared.
        channel.messages.clear();
        EditorSession session(channel);
        EXPECT_FALSE(session.open(fromPath(game)));
        EXPECT_EQ(channel.messages, QStringList{fromUtf8(text)});
        const auto run = runCli({"info", game.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, text + "\n");
    }
}

TEST_F(OneWordingTest, ASaveThatWaitsForAYes)
{
    const struct {
        const char* what;
        WriteRisk risk;
        bool keepBackup;
        std::function<void()> onDisk;
    } cases[] = {
        {"changed", WriteRisk::ChangedOnDisk, true, [&] { writeFile(game, makeGameDtz(WorkMode::VcsPsp)); }},
        {"gone", WriteRisk::Gone, true, [&] { fs::rename(game, dir / "moved.dtz"); }},
        {"hard linked, no backup", WriteRisk::InPlaceWithoutBackup, false,
         [&] { fs::create_hard_link(game, dir / "deployed.dtz"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing all three names lets each case start from one fresh game.dtz, with no moved
        // copy or hard link left by the case before.
        for (const char* name : {"game.dtz", "moved.dtz", "deployed.dtz"})
            fs::remove(dir / name);
        writeFile(game, makeGameDtz(WorkMode::LcsPs2));
        const std::string text = quill::document::writeRiskText(c.risk, game).english();

        // The window asks; unanswered, nothing is written.
        channel.questions.clear();
        EditorSession session(channel);
        session.setKeepBackup(c.keepBackup);
        ASSERT_TRUE(session.open(fromPath(game)));
        // The tool refuses.
        quill::document::Document document;
        // The document is opened before onDisk() runs, so both it and the session hold the file as
        // it was; the change made afterwards is the risk both must report in the same words.
        ASSERT_TRUE(document.open(game).ok());
        c.onDisk();
        // The recording channel is given no answer here, so the session's question goes unanswered
        // and save writes nothing.
        EXPECT_FALSE(session.save().fileWritten);
        ASSERT_EQ(channel.questions.size(), 1);
        // Only the shared text and the space after it are compared; the rest of the question is
        // the window's own.
        EXPECT_TRUE(channel.questions[0].startsWith(fromUtf8(text + " "))) << channel.questions[0].toStdString();
        // The tool is given the same keepBackup choice as the session; its refusal must start with
        // the same text, followed by its own statement that nothing was written.
        const auto refusals = quill::cli::writeRefusals(document, {.keepBackup = c.keepBackup});
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_TRUE(refusals[0].starts_with(text + " Nothing was written; ")) << refusals[0];
    }
}

TEST_F(OneWordingTest, ARefusedPatch)
{
    writeFile(game, makeGameDtz(WorkMode::LcsPs2));
    const fs::path otherMode = dir / "vcs.json";
    // Diffing the LCS PS2 game with itself writes a patch made for that work mode, which the VCS
    // file opened below must refuse.
    ASSERT_EQ(runCli({"diff", game.string(), game.string(), "-o", otherMode.string()}).status, 0);
    writeFile(dir / "vcs.dtz", makeGameDtz(WorkMode::VcsPs2));
    writeFile(dir / "bad.json", std::vector<std::uint8_t>{'{'});
    EditorSession session(channel);
    ASSERT_TRUE(session.open(fromPath(dir / "vcs.dtz")));
    // Three refusals: a patch of another work mode, a JSON file holding only "{", and a path that
    // does not exist.
    for (const fs::path& patch : {otherMode, dir / "bad.json", dir / "missing.json"}) {
        SCOPED_TRACE(patch.filename().string());
        const PatchApplication applied = session.applyPatchFile(fromPath(patch));
        EXPECT_FALSE(applied.applied);
        const auto run = runCli({"patch", (dir / "vcs.dtz").string(), patch.string()});
        EXPECT_EQ(run.status, 1);
        // Each session message must be one line of the tool's stderr, in the same order.
        EXPECT_EQ(applied.messages.join(QLatin1Char('\n')), fromUtf8(withoutLastLineEnd(run.err)));
        EXPECT_TRUE(run.err.starts_with("The patch was not applied; nothing changed:\n")) << run.err;
    }
}

TEST_F(OneWordingTest, AStreamTheGamesRefuse)
{
    writeFile(game, zlibRefusedStream(makeImage(WorkMode::VcsPsp)));
    QString heard;
    EditorSession session(channel);
    QObject::connect(&session, &EditorSession::streamWarningChanged, [&](const QString& warning) { heard = warning; });
    ASSERT_TRUE(session.open(fromPath(game)));
    QElapsedTimer clock;
    clock.start();
    // The session checks the stream away from the main thread and tells the result by a signal, so
    // events are pumped until the warning arrives or five seconds pass.
    while (heard.isEmpty() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    const auto run = runCli({"info", game.string()});
    // The tool still reads the file, exiting with 0, and gives the warning on stderr.
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard, fromUtf8(withoutLastLineEnd(run.err)));
}
