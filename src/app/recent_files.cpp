// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_files.h"

#include "startup.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace quill::app {

namespace {

constexpr char kRecentFilesKey[] = "RecentFiles";

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

// The list shares the store that the startup code opens for the first-run marker.
RecentFiles::RecentFiles() : RecentFiles(openRunModeStore()) {}

RecentFiles::RecentFiles(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}

RecentFiles::~RecentFiles() = default;

QStringList RecentFiles::stored() const
{
    return store_->value(kRecentFilesKey).toStringList();
}

void RecentFiles::store(const QStringList& paths)
{
    store_->setValue(kRecentFilesKey, paths);
    store_->sync();
}

void RecentFiles::remember(const QString& path)
{
    const QString added = absolutePath(path);
    QStringList paths = stored();
    paths.removeIf([&](const QString& kept) { return samePath(kept, added); });
    paths.prepend(added);
    while (paths.size() > kMaxFiles)
        paths.removeLast();
    // The store is written and synced on every call, even when the file was already at the top.
    store(paths);
}

QStringList RecentFiles::paths()
{
    const QStringList all = stored();
    QStringList existing = all;
    existing.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    if (existing.size() != all.size())
        store(existing);
    return existing;
}

void fillRecentFilesMenu(QMenu& menu, const QStringList& paths, const std::function<void(const QString& path)>& open)
{
    // Entries from the last fill are removed first, so a refill never duplicates them.
    menu.clear();
    if (paths.isEmpty()) {
        // A disabled placeholder keeps the submenu from opening empty.
        menu.addAction(QStringLiteral("(none)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QString shown = QDir::toNativeSeparators(path);
        // A single '&' would mark the next letter as a shortcut: "R&D/game.dtz" would show as
        // "RD/game.dtz" with D underlined, so it is doubled to show literally.
        shown.replace(u'&', QStringLiteral("&&"));
        // "&1" makes the entry's number its keyboard shortcut; with at most eight files the
        // numbers run from 1 to 8.
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        // The path and the callback are copied into the slot; the menu as context object ends the
        // connection along with the menu.
        QObject::connect(entry, &QAction::triggered, &menu, [open, path] { open(path); });
    }
}

QMenu* createRecentFilesMenu(RecentFiles& files, std::function<void(const QString& path)> open, QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("Recent files"), parent);
    menu->setObjectName(QStringLiteral("RecentFiles1"));
    // `files` is held by reference here, which is why it must outlive the menu.
    const auto refill = [menu, &files, open = std::move(open)] { fillRecentFilesMenu(*menu, files.paths(), open); };
    // Filled once at once, so the menu is already right if it is shown before aboutToShow.
    refill();
    // Refilling on every opening drops files deleted since, and shows files remembered since,
    // through paths().
    QObject::connect(menu, &QMenu::aboutToShow, menu, refill);
    return menu;
}

} // namespace quill::app
