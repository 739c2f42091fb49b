// SPDX-License-Identifier: GPL-3.0-or-later
// The guide's list of shortcuts is the window's: every key of every action and
// shortcut of the window with a file open is listed, and every listed key is one.
#include "app/guide/guide_window.h"
#include "app/main_window/window_test_support.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QShortcut>

#include <set>

namespace quill::testsupport {
namespace {

using KeySet = std::set<QString>;

// The keys in backquotes in the first column of the page's table rows.
KeySet listedKeys()
{
    QFile page(QStringLiteral(":/guide/shortcuts.md"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    KeySet keys;
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
        if (!line.startsWith(u'|'))
            continue;
        const QString firstCell = line.section(u'|', 1, 1);
        for (const auto& match : quoted.globalMatch(firstCell))
            keys.insert(match.captured(1));
    }
    return keys;
}

KeySet windowKeys(const QWidget& window)
{
    KeySet keys;
    for (const QAction* action : window.findChildren<QAction*>()) {
        for (const QKeySequence& sequence : action->shortcuts())
            keys.insert(sequence.toString(QKeySequence::PortableText));
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        for (const QKeySequence& sequence : shortcut->keys())
            keys.insert(sequence.toString(QKeySequence::PortableText));
    }
    return keys;
}

class ShortcutListTest : public WindowTest {};

TEST_F(ShortcutListTest, ListIsTheWindowsShortcuts)
{
    writeFile(dir / "game.dtz", makeGameDtz(dtz::WorkMode::LcsPs2));
    editor->openFile(qPath(dir / "game.dtz"));
    ASSERT_TRUE(session().isOpen());

    const KeySet listed = listedKeys();
    const KeySet window = windowKeys(*editor);
    for (const QString& key : window)
        EXPECT_TRUE(listed.count(key)) << "not in shortcuts.md: " << key.toStdString();
    for (const QString& key : listed)
        EXPECT_TRUE(window.count(key)) << "not a shortcut of the window: " << key.toStdString();
}

TEST_F(ShortcutListTest, UserGuideOpensTheGuide)
{
    child<QAction>("userGuideAction")->trigger();
    auto* guide = editor->findChild<app::GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->browser()->source().path(), QStringLiteral("/guide/index.md"));
}

} // namespace
} // namespace quill::testsupport
