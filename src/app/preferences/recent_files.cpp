// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/preferences/recent_files.h"

#include "app/preferences/user_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace quill::app {

namespace {

// The list is kept under this one key as a string list, so the whole list is read and written at
// once.
constexpr char kRecentFilesKey[] = "RecentFiles";

// A relative path or one with "." or ".." becomes one absolute form: "docs/../game.dtz" opened
// from /home/u gives "/home/u/game.dtz", so the same file reached two ways is listed once.
QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// File names on Windows ignore case, so "C:\Game.DTZ" and "c:\game.dtz" count as one entry there;
// elsewhere any differing character makes two entries.
bool samePath(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

RecentFiles::RecentFiles() : RecentFiles(openUserStore()) {}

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
    // The list as read is kept to compare with the result, so the store is only written when
    // something moved, was added or fell off.
    const QStringList before = stored();
    QStringList paths = before;
    paths.removeIf([&](const QString& kept) { return samePath(kept, added); });
    paths.prepend(added);
    // With eight stored and a new path put in front there are nine, and the oldest one at the end
    // is dropped.
    while (paths.size() > kMaxFiles)
        paths.removeLast();
    // Writing the store waits on the disk; reopening the newest file changes nothing.
    if (paths != before)
        store(paths);
}

QStringList RecentFiles::paths()
{
    const QStringList all = stored();
    QStringList existing = all;
    // Files deleted or moved away since they were remembered are left out; the store is only
    // rewritten when at least one was.
    existing.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    if (existing.size() != all.size())
        store(existing);
    return existing;
}

} // namespace quill::app
