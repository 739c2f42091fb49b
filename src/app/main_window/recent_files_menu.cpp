// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/recent_files_menu.h"

#include "app/preferences/recent_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

namespace quill::app {

void fillRecentFilesMenu(QMenu& menu, const QStringList& paths, const std::function<void(const QString& path)>& open)
{
    // Clearing first removes the previous entries, so refilling on every opening never lists a
    // path twice.
    menu.clear();
    if (paths.isEmpty()) {
        menu.addAction(QCoreApplication::translate("quill::app::MainWindow", "(none)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString shown = QDir::toNativeSeparators(path);
        // A single '&' would be taken as a mnemonic marker. Doubling it shows the character
        // itself, so "a&b.dtz" is written as "a&&b.dtz".
        shown.replace(u'&', QStringLiteral("&&"));
        // Entries are numbered from 1, and "&1" makes the digit the entry's mnemonic key.
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        // The lambda holds its own copy of the path. Using the menu as the context object ties the
        // connection's lifetime to the menu.
        QObject::connect(entry, &QAction::triggered, &menu, [open, path] { open(path); });
    }
}

QMenu* createRecentFilesMenu(RecentFiles& files, std::function<void(const QString& path)> open, QWidget* parent)
{
    auto* menu = new QMenu(QCoreApplication::translate("quill::app::MainWindow", "Recent files"), parent);
    menu->setObjectName(QStringLiteral("recentFilesMenu"));
    // `files` is captured by reference, which is why it must outlive the menu. `open` is moved
    // into the lambda once and copied into each entry's connection.
    const auto refill = [menu, &files, open = std::move(open)] { fillRecentFilesMenu(*menu, files.paths(), open); };
    refill();
    // Refilling on each aboutToShow lists the paths as they are at the moment the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, refill);
    return menu;
}

} // namespace quill::app
