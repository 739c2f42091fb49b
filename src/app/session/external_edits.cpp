// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/external_edits.h"

#include "app/session/app_paths.h"
#include "dtz/file_io.h"
#include "language/shown_text.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace quill::app {

namespace {

// A name a paint program shows in its title: "hud_radar_disc.png", page 2 as "hud_radar_disc_2.png".
QString workFileName(const ExternalEdit& edit)
{
    // The dictionary's name, an underscore and the texture's name, as hud + radar_disc.
    QString name = QString::fromUtf8(textures::dictionaryName(edit.dictionary).data()) + QLatin1Char('_') +
                   edit.textureName;
    // Page 0 gets no suffix, so the largest level's file is hud_radar_disc.png.
    if (edit.level.page() > 0)
        name += QStringLiteral("_%1").arg(edit.level.page());
    // Every character but letters, digits, '_', '.' and '-' becomes '_', keeping the name one file
    // in the work folder; names that differ only in such characters share a file, which begin()
    // then takes as the same edit.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return name + QStringLiteral(".png");
}

} // namespace

ExternalEdits::ExternalEdits(Importer import, QObject* parent)
    : QObject(parent), import_(std::move(import)), watcher_(new QFileSystemWatcher(this)), settle_(new QTimer(this))
{
    // Single-shot and restarted by each change, so it fires only after kSettleMs with no further
    // change.
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, &ExternalEdits::importSettled);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ExternalEdits::noticeChange);
    // A program that saves by renaming a new file over the old one is seen in the folder.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        // A file that exists but is no longer among the watched files was replaced by a rename and
        // is taken as changed.
        for (const ExternalEdit& edit : edits_)
            if (QFileInfo(edit.workFile).lastModified() != QDateTime() && !watcher_->files().contains(edit.workFile))
                noticeChange(edit.workFile);
    });
}

ExternalEdits::~ExternalEdits() = default;

QString ExternalEdits::workFolder() const
{
    // Empty before the first begin() and after stopAll().
    return folder_ ? folder_->path() : QString();
}

int ExternalEdits::indexOf(const QString& workFile) const
{
    const auto found = std::ranges::find(edits_, workFile, &ExternalEdit::workFile);
    // -1 when no edit has that work file.
    return found == edits_.end() ? -1 : static_cast<int>(found - edits_.begin());
}

QString ExternalEdits::begin(ExternalEdit edit, const std::vector<std::uint8_t>& png)
{
    // The folder is made at the first begin() and watched itself, so that renames inside it are
    // seen.
    if (!folder_) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(cache);
        folder_ = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/external-edit-XXXXXX"));
        if (!folder_->isValid()) {
            // Reset so that the next begin() tries again.
            folder_.reset();
            throw dtz::FileError(tr("No work folder can be made in %1.").arg(cache).toStdString());
        }
        watcher_->addPath(folder_->path());
    }
    // The path depends only on dictionary, texture name and page, so beginning the same level
    // again reuses the file and replaces its edit below, in the same place of edits_.
    edit.workFile = folder_->filePath(workFileName(edit));
    edit.problem.clear();
    dtz::replaceFileAtomically(toPath(edit.workFile), png);
    if (const int existing = indexOf(edit.workFile); existing >= 0)
        edits_[static_cast<std::size_t>(existing)] = edit;
    else
        edits_.push_back(edit);
    watch(edit.workFile);
    emit editsChanged();
    return edit.workFile;
}

void ExternalEdits::watch(const QString& path)
{
    if (!watcher_->files().contains(path))
        watcher_->addPath(path);
}

void ExternalEdits::stop(int index)
{
    // An index out of range is ignored.
    if (index < 0 || index >= static_cast<int>(edits_.size()))
        return;
    const QString file = edits_[static_cast<std::size_t>(index)].workFile;
    watcher_->removePath(file);
    // Its pending entry is dropped so that importSettled() does not read a file no longer out.
    std::erase_if(pending_, [&](const Seen& seen) { return seen.path == file; });
    QFile::remove(file);
    edits_.erase(edits_.begin() + index);
    // Stopping the last edit also removes the folder; stopAll() then emits editsChanged() itself.
    if (edits_.empty())
        stopAll();
    else
        emit editsChanged();
}

void ExternalEdits::stopAll()
{
    // With no folder and no edit there is nothing to undo and no signal.
    if (!folder_ && edits_.empty())
        return;
    settle_->stop();
    pending_.clear();
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    edits_.clear();
    folder_.reset(); // removes the folder with whatever the paint programs left in it
    emit editsChanged();
}

void ExternalEdits::noticeChange(const QString& path)
{
    // Paths of no current edit are ignored.
    if (indexOf(path) < 0)
        return;
    const QFileInfo info(path);
    // A file renamed over the watched one is a new file: it is watched anew.
    if (info.exists())
        watch(path);
    auto seen = std::ranges::find(pending_, path, &Seen::path);
    // One pending entry per file; a further change only updates it.
    if (seen == pending_.end())
        seen = pending_.insert(pending_.end(), Seen{path, -1, QDateTime()});
    // A missing file is noted with size -1, so its return reads as a change.
    seen->size = info.exists() ? info.size() : -1;
    seen->modified = info.lastModified();
    // Each change puts the read off by another kSettleMs.
    settle_->start();
}

void ExternalEdits::importSettled()
{
    std::vector<Seen> settled;
    // Each pending file is compared with what was last seen: one still changing, as 40 KB then 80
    // KB, waits another round; an unchanged one is read; a vanished one is dropped.
    for (const Seen& seen : std::exchange(pending_, {})) {
        const QFileInfo info(seen.path);
        if (info.exists() && (info.size() != seen.size || info.lastModified() != seen.modified))
            pending_.push_back({seen.path, info.size(), info.lastModified()}); // still being written
        else if (info.exists())
            settled.push_back(seen);
    }
    if (!pending_.empty())
        settle_->start();
    for (const Seen& seen : settled) {
        // An edit stopped in the meantime is skipped.
        const int index = indexOf(seen.path);
        if (index < 0)
            continue;
        ExternalEdit& edit = edits_[static_cast<std::size_t>(index)];
        try {
            // A refusal is kept in the edit's problem and the edit stays out, so the next save is
            // imported again.
            import_(edit, dtz::readWholeFile(toPath(seen.path)));
            edit.problem.clear();
        } catch (const std::exception& error) {
            edit.problem = language::shownError(error);
        }
        // Emitted for each file read, whether it imported or not.
        emit editsChanged();
    }
}

} // namespace quill::app
