// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

namespace quill::app {

// The description window: what the program does, its notes and its shortcut.
class DescriptionWindow : public QDialog {
    Q_OBJECT

public:
    explicit DescriptionWindow(QWidget* parent);
    // The lines of its text box, an empty string for an empty line.
    static QStringList lines();
};

// The about box: version, the maker and the caution about modified textures.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent);
    static QStringList cautionLines();
};

} // namespace quill::app
