// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/caption_text.h"

namespace quill::app {

QString captionText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // Every U+0000 is removed wherever it stands: "Banshee\0\0\0" is drawn as "Banshee".
    shown.remove(QChar(u'\0'));
    return shown;
}

} // namespace quill::app
