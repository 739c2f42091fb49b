// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose stream the games' zlib refuses: the session opens it at once,
// checks the stream on a worker thread and tells the warning by a signal, only
// while that file is still the one open.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using namespace quill::testsupport;

namespace {

QString warningFor(const char* name)
{
    return QString::fromLatin1(name) +
           QStringLiteral(" opens here, but the games' zlib refuses its stream (invalid bit length repeat), so the "
                          "game would not load it. Saving writes a stream the game reads.");
}

class StreamWarningTest : public ::testing::Test {
protected:
    StreamWarningTest()
    {
        const auto image = makeImage(WorkMode::VcsPs2);
        writeFile(dir / "refused.dtz", zlibRefusedStream(image));
        writeFile(dir / "other.dtz", zlibRefusedStream(image));
        writeFile(dir / "read.dtz", zlibCompress(image));
        QObject::connect(&session, &EditorSession::streamWarningChanged,
                         [this](const QString& warning) { heard << warning; });
    }
    QString path(const char* name) const { return fromPath(dir / name); }
    // Runs the event loop until the session said something or five seconds passed.
    bool waitForWarning()
    {
        QElapsedTimer clock;
        clock.start();
        while (heard.isEmpty() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return !heard.isEmpty();
    }

    TempDir dir;
    RecordingChannel channel;
    EditorSession session{channel};
    QStringList heard;
};

} // namespace

TEST_F(StreamWarningTest, TheSignalComesWithTheTextOnceTheFileIsShown)
{
    ASSERT_TRUE(session.open(path("refused.dtz")));
    // Open does not wait for the check.
    EXPECT_TRUE(session.isOpen());
    ASSERT_TRUE(waitForWarning());
    EXPECT_EQ(heard, QStringList{warningFor("refused.dtz")});
    EXPECT_EQ(session.streamWarning(), warningFor("refused.dtz"));
    EXPECT_TRUE(channel.messages.isEmpty()) << "no box: " << channel.messages.join('\n').toStdString();

    // Saved, the file holds zlib's own stream.
    heard.clear();
    EXPECT_TRUE(session.save().fileWritten);
    EXPECT_EQ(heard, QStringList{QString()});
    EXPECT_TRUE(session.streamWarning().isEmpty());
}

TEST_F(StreamWarningTest, OnlyTheFileStillOpenIsWarnedOf)
{
    // Set aside at once, the first file's check tells nothing; the checks run one at a time, in order.
    ASSERT_TRUE(session.open(path("refused.dtz")));
    ASSERT_TRUE(session.open(path("read.dtz")));
    ASSERT_TRUE(session.open(path("other.dtz")));
    ASSERT_TRUE(waitForWarning());
    EXPECT_EQ(heard, QStringList{warningFor("other.dtz")});

    // Closing takes the warning back; a stream zlib reads gives none.
    heard.clear();
    session.close();
    EXPECT_EQ(heard, QStringList{QString()});
    heard.clear();
    ASSERT_TRUE(session.open(path("read.dtz")));
    ASSERT_TRUE(session.open(path("refused.dtz")));
    ASSERT_TRUE(waitForWarning());
    EXPECT_EQ(heard, QStringList{warningFor("refused.dtz")});
}
