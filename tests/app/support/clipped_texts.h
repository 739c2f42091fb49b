// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>

#include <vector>

class QMainWindow;
class QMenu;
class QWidget;

namespace quill::apptest {

// A text the user cannot read whole: wider (or, wrapped, taller) than the room
// its widget gives it, or where its widget draws it cut by a parent.
struct ClippedText {
    QString widget; // class, object name and the nearest named ancestor
    QString text;
    int size = 0;   // the text's width (or a wrapped text's height) in pixels
    int room = 0;
    QString how;
};

// Every visible label, button, check box, radio button, group box title, tab,
// combo box's current item and line edit placeholder under `top` (itself
// included) whose text does not fit, measured by its font against the room its
// style draws it in. Widgets named in `elidedByDesign` shorten their text on
// purpose and are only checked for being in sight. Widgets inside a scroll
// area's viewport come into sight by scrolling and count as in sight.
std::vector<ClippedText> findClippedTexts(const QWidget& top, const QSet<QString>& elidedByDesign = {});

// A menu grows with its texts and only fails when it grows past the screen.
std::vector<ClippedText> findOversizedMenu(QMenu& menu);

// The menu bar's entries that the window's width pushes out of sight.
std::vector<ClippedText> findHiddenMenuEntries(QMainWindow& window);

// One line per finding, for a test's failure message.
QString describe(const std::vector<ClippedText>& found);

} // namespace quill::apptest
