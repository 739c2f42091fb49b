// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QSettings;
class QWidget;

namespace quill::app {

// The files opened last, most recent first, kept in the per-user store beside
// the first-run marker (never in Settings.ini), so they survive a restart.
class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    // Keeps the list in the per-user store of the first-run marker.
    RecentFiles();
    // Keeps the list in `store`, for tests.
    explicit RecentFiles(std::unique_ptr<QSettings> store);
    ~RecentFiles();

    // Puts a file that was just opened at the top; it appears only once, and
    // the oldest beyond eight drop out.
    void remember(const QString& path);
    // The files, most recent first; those that no longer exist are dropped
    // from the list and the store.
    QStringList paths();

private:
    QStringList stored() const;
    void store(const QStringList& paths);

    std::unique_ptr<QSettings> store_;
};

// A "Recent files" menu that lists `files` each time it opens; choosing an
// entry calls `open` with its path. With no files it shows one greyed entry.
// `files` must outlive the menu.
QMenu* createRecentFilesMenu(RecentFiles& files, std::function<void(const QString& path)> open, QWidget* parent);

// Fills `menu` with one entry per path ("&1 /path/game.dtz", ...).
void fillRecentFilesMenu(QMenu& menu, const QStringList& paths, const std::function<void(const QString& path)>& open);

} // namespace quill::app
