// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <memory>

class QSettings;

namespace quill::app {

// The files opened last, most recent first, kept in the per-user store beside
// the first-run marker (never in Settings.ini), so they survive a restart.
class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    // Keeps the list in the per-user store beside the first-run marker.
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

} // namespace quill::app
