// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/shown_text.h"

#include <QCoreApplication>

namespace quill::language {

namespace {

// Handed to UserText::shown as the lookup for each template: Qt's installed translators are asked
// for the context and text, and the source text comes back when none of them has it.
std::string translatedTemplate(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace

std::string shownBytes(const text::UserText& text)
{
    return text.shown(translatedTemplate);
}

QString shownText(const text::UserText& text)
{
    // fromStdString reads the bytes as UTF-8, so values and translations keep any non-ASCII
    // letters.
    return QString::fromStdString(shownBytes(text));
}

QString shownError(const std::exception& error)
{
    return shownText(text::errorText(error));
}

std::string shownErrorBytes(const std::exception& error)
{
    return shownBytes(text::errorText(error));
}

} // namespace quill::language
