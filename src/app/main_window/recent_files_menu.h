// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

namespace quill::app {

class RecentFiles;

// A "Recent files" menu that lists `files` each time it opens; choosing an
// entry calls `open` with its path. With no files it shows one greyed entry.
// `files` must outlive the menu.
QMenu* createRecentFilesMenu(RecentFiles& files, std::function<void(const QString& path)> open, QWidget* parent);

// Fills `menu` with one entry per path ("&1 /path/game.dtz", ...).
void fillRecentFilesMenu(QMenu& menu, const QStringList& paths, const std::function<void(const QString& path)>& open);

} // namespace quill::app
