// SPDX-License-Identifier: GPL-3.0-or-later
// The bar above the pages with the stream warning: beside a change on disk,
// closed by the user, and shown by the window once the session's check found it.
#include "window_test_support.h"

#include "app/main_window/file_bar.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QToolButton>

using namespace quill::testsupport;
namespace app = quill::app;
using quill::dtz::DiskChange;
using quill::dtz::WorkMode;

namespace {

const QString kWarning = QStringLiteral("game.dtz opens here, but the games' zlib refuses its stream (invalid bit "
                                        "length repeat), so the game would not load it. Saving writes a stream the "
                                        "game reads.");
const QString kChanged = QStringLiteral("game.dtz was changed by another program.");

bool reloadOffered(const app::FileBar& bar)
{
    return !bar.findChild<QPushButton*>(QStringLiteral("reloadButton"))->isHidden();
}

} // namespace

TEST(FileBarWarning, StandsBelowAChangeOnDiskAndStaysClosedUntilThereIsNews)
{
    app::FileBar bar;
    const auto shown = [&] { return !bar.isHidden(); };
    bar.showStreamWarning(kWarning);
    EXPECT_TRUE(shown());
    EXPECT_EQ(bar.text(), kWarning);
    EXPECT_FALSE(reloadOffered(bar));

    bar.showChange(DiskChange::Changed, false, QStringLiteral("game.dtz"));
    EXPECT_EQ(bar.text(), kChanged + QLatin1Char('\n') + kWarning);
    EXPECT_TRUE(reloadOffered(bar));

    bar.findChild<QToolButton*>(QStringLiteral("dismissButton"))->click();
    EXPECT_FALSE(shown());
    // The same warning again, or the change gone, is no news.
    bar.showStreamWarning(kWarning);
    bar.showChange(DiskChange::Unchanged, false, QStringLiteral("game.dtz"));
    EXPECT_FALSE(shown());
    EXPECT_EQ(bar.text(), kWarning);
    bar.showChange(DiskChange::Changed, false, QStringLiteral("game.dtz"));
    EXPECT_TRUE(shown());

    // Without the warning only the change is told; with neither the bar goes.
    bar.showStreamWarning(QString());
    EXPECT_EQ(bar.text(), kChanged);
    bar.showChange(DiskChange::Unchanged, false, QStringLiteral("game.dtz"));
    EXPECT_FALSE(shown());
}

class StreamWarningWindowTest : public WindowTest {};

TEST_F(StreamWarningWindowTest, TheWindowShowsTheWarningInTheBarWithoutABox)
{
    writeFile(dir / "game.dtz", zlibRefusedStream(makeImage(WorkMode::LcsPsp)));
    auto* bar = child<app::FileBar>("fileBar");
    editor->openFile(qPath(dir / "game.dtz"));
    ASSERT_TRUE(session().isOpen());
    QElapsedTimer clock;
    clock.start();
    while (bar->isHidden() && clock.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->text(), kWarning);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Saved, the stream is zlib's own and the bar has nothing more to say.
    editor->saveAction()->trigger();
    EXPECT_TRUE(bar->isHidden());
}
