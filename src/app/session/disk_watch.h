// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>

class QFileSystemWatcher;
class QTimer;

namespace quill::app {

// Tells when another program may have changed the watched file: the system
// reports a write, rename or removal of the file or a change in its folder,
// or the program becomes the active one again (a file replaced by a rename is
// no longer watched until it is added again, so a report can be missed).
// Whether it really changed is for the listener to find out; the reports of a
// burst of writes come as one.
class DiskWatch : public QObject {
    Q_OBJECT

public:
    explicit DiskWatch(QObject* parent = nullptr);

    void watch(const std::filesystem::path& file);
    void stop();
    // Watches the file again after it was replaced by a rename (as a save does).
    void rewatch();

signals:
    void mayHaveChanged();

private:
    void noticed();

    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    QString file_;
};

} // namespace quill::app
