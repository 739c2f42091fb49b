// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/disk_watch.h"

#include "app/session/app_paths.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>

namespace quill::app {

namespace {

// Long enough for a program writing the file in pieces to finish.
constexpr int kSettleMs = 200;

} // namespace

DiskWatch::DiskWatch(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this))
{
    // The timer is restarted on each report, so writes that come 50 ms apart keep pushing it back,
    // and mayHaveChanged is sent once, 200 ms after the last one.
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, [this] {
        // The check drops a timeout that comes after stop() cleared the file.
        if (!file_.isEmpty())
            emit mayHaveChanged();
    });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &DiskWatch::noticed);
    // Changes to the folder are reported too, because a file replaced by a rename or deleted and
    // written again may no longer be watched itself.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::noticed);
    // Without a QGuiApplication (a QCoreApplication alone) there is no application state, and only
    // the watcher's reports count.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                noticed();
        });
}

void DiskWatch::watch(const std::filesystem::path& file)
{
    // The watch on any earlier file and its folder is dropped first, so only one file is ever
    // watched.
    stop();
    file_ = fromPath(file);
    const QString folder = QFileInfo(file_).absolutePath();
    // A folder that does not exist is not added; then only the file itself and the program
    // becoming active again can report a change.
    if (QFileInfo(folder).isDir())
        watcher_->addPath(folder);
    rewatch();
}

void DiskWatch::stop()
{
    settle_->stop();
    file_.clear();
    // Each list is checked for being empty, because QFileSystemWatcher warns when removePaths is
    // given an empty list.
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
}

void DiskWatch::rewatch()
{
    // QFileSystemWatcher stops watching a file that was removed or replaced; the file is added
    // again only if it exists and is not already watched, since adding it twice fails.
    if (!file_.isEmpty() && !watcher_->files().contains(file_) && QFileInfo::exists(file_))
        watcher_->addPath(file_);
}

void DiskWatch::noticed()
{
    if (file_.isEmpty())
        return;
    // The report may come from the file being replaced, which takes it off the watch, so it is
    // added again before waiting for the burst to end.
    rewatch();
    settle_->start();
}

} // namespace quill::app
