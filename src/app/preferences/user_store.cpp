// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/preferences/user_store.h"

#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QSettings>

#include <string_view>

namespace quill::app {

namespace {

// The names are UTF-8 views, converted with their explicit size, so they need not end in a zero
// byte.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// QStandardPaths::AppDataLocation and a QSettings made without names both place their files by
// these names, so this must run before either is used.
void setProgramIdentity()
{
    QCoreApplication::setOrganizationName(fromView(settings::kOrganisationName));
    QCoreApplication::setApplicationName(fromView(settings::kApplicationName));
}

// The names are passed explicitly, so the store's place does not depend on setProgramIdentity
// having run; NativeFormat means the registry on Windows.
std::unique_ptr<QSettings> openUserStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       fromView(settings::kOrganisationName), fromView(settings::kApplicationName));
}

} // namespace quill::app
