// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from settings_file.h, which the window's Qt headers include:
// Qt's moc cannot read <concepts> when it is the first standard header it meets.
#pragma once

#include "text/user_text.h"

namespace quill::settings {

// A write that could not reach the settings file; its text is shown to the user.
class SettingsWriteError : public text::UserError {
public:
    using text::UserError::UserError;
};

} // namespace quill::settings
