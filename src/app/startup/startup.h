// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QSettings;

namespace quill::app {

class GreetingWindow;

// Numbers are formatted with "." and no thousands separator whatever the
// user's locale, through Qt and the C library alike. Call it after the
// application object is made, which adopts the user's locale.
void useDotAsDecimalSeparator();

// Decides the run's kind before any window exists, and stores 1 for the next
// start. Returns true for a first run: no marker, 0, or any value other than 1
// (which is replaced, so that a stray value cannot make every start a first run
// that ends itself). A marker that cannot be stored gives a normal run, for the
// same reason.
bool takeFirstRunMarker(QSettings& store);

// The first run: writes the skin pictures into `dataFolder` and shows the
// greeting modally. Returns true when the greeting was shown (the run then
// ends); when a picture cannot be written the failure is shown through
// `showMessage`, no greeting follows and false lets the main window open.
bool runFirstStart(const QString& dataFolder, GreetingWindow& intro,
                   const std::function<void(const QString&)>& showMessage);

} // namespace quill::app
