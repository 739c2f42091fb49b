// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/recent_files_menu.h"
#include "app/preferences/recent_files.h"
#include "app/preferences/user_store.h"
#include "app/support/test_application.h" // the application the menu needs

#include "support/temp_dir.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

using quill::app::RecentFiles;

namespace {

// Removes the RecentFiles key from the per-user store before and after each test, so no test sees
// another's list or leaves one behind.
class RecentFilesTest : public ::testing::Test {
protected:
    RecentFilesTest() { forget(); }
    ~RecentFilesTest() override { forget(); }

    static void forget() { quill::app::openUserStore()->remove(QStringLiteral("RecentFiles")); }

    // A file that exists, named `name` in the test's folder.
    QString file(const QString& name) const
    {
        const QString path = QDir(QString::fromStdString(folder.path().string())).filePath(name);
        QFile created(path);
        EXPECT_TRUE(created.open(QIODevice::WriteOnly));
        return path;
    }

    quill::testsupport::TempDir folder;
};

} // namespace

// Each name is remembered in a scope of its own object; a new object, as at the next start, reads
// them newest first, and the store's key holds the same list.
TEST_F(RecentFilesTest, SurviveARestartInThePerUserStore)
{
    const QString a = file(QStringLiteral("a.dtz"));
    const QString b = file(QStringLiteral("b.dtz"));
    {
        RecentFiles files;
        files.remember(a);
        files.remember(b);
    }
    // A new store object, as at the next start, finds them beside "RunMode".
    RecentFiles restarted;
    EXPECT_EQ(restarted.paths(), (QStringList{b, a}));
    const auto store = quill::app::openUserStore();
    EXPECT_EQ(store->value(QStringLiteral("RecentFiles")).toStringList(), (QStringList{b, a}));
}

// After ten files opened in turn, only game9 down to game2 remain. opened[5] is game4; reaching it
// through sub/.. moves it to the top as the same path, listed once.
TEST_F(RecentFilesTest, KeepEightMostRecentFirstWithoutDuplicates)
{
    RecentFiles files;
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        opened.prepend(file(QStringLiteral("game%1.dtz").arg(i)));
        files.remember(opened.front());
    }
    EXPECT_EQ(files.paths(), opened.mid(0, 8));

    // Opening a listed file again moves it to the top, also by another spelling.
    const QString again = opened[5];
    files.remember(QDir(QString::fromStdString(folder.path().string())).filePath(QStringLiteral("sub/../game4.dtz")));
    const QStringList paths = files.paths();
    ASSERT_EQ(paths.size(), 8);
    EXPECT_EQ(paths.front(), again);
    EXPECT_EQ(paths.count(again), 1);
}

// Deleting a remembered file removes it from the list and from what a new object reads.
TEST_F(RecentFilesTest, MissingFilesAreDropped)
{
    RecentFiles files;
    const QString kept = file(QStringLiteral("kept.dtz"));
    const QString gone = file(QStringLiteral("gone.dtz"));
    files.remember(kept);
    files.remember(gone);
    QFile::remove(gone);
    EXPECT_EQ(files.paths(), QStringList{kept});
    EXPECT_EQ(RecentFiles().paths(), QStringList{kept});
}

// An empty list gives the menu one disabled entry. Entries are numbered &1, &2, … as accelerators,
// and a literal & in a path is doubled so that it shows as itself.
TEST_F(RecentFilesTest, TheMenuOpensTheChosenFile)
{
    RecentFiles files;
    QStringList chosen;
    std::unique_ptr<QMenu> menu(quill::app::createRecentFilesMenu(
        files, [&](const QString& path) { chosen.append(path); }, nullptr));
    EXPECT_EQ(menu->title(), "Recent files");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions().front()->isEnabled());

    const QString first = file(QStringLiteral("R&D game.dtz"));
    const QString second = file(QStringLiteral("other.dtz"));
    files.remember(first);
    files.remember(second);
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(second));
    EXPECT_EQ(menu->actions()[1]->text(), "&2 " + QDir::toNativeSeparators(first).replace("&", "&&"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(chosen, QStringList{first});
}
