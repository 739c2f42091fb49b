// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace quill::app {

// --help and --version, answered before the window's QApplication exists so
// that they need no display (the manual page is made from them at build
// time). The exit status when one of them was asked for, nothing otherwise.
std::optional<int> answerHelpOrVersion(int argc, char** argv);

// The file to open at start, the first argument that is no option ("" for
// none); nothing, with a message on standard error, for an unknown option.
// Needs the QApplication, which takes Qt's own options away first.
std::optional<QString> fileToOpen();

// Every window (the main window, the greeting, the about box, the
// description) carries the program's icon; the desktop entry's name lets the
// desktop shell match the window to its menu entry.
void useApplicationIcon();

} // namespace quill::app
