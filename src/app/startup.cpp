// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "intro_form.h"
#include "skins.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

#include <clocale>

namespace quill::app {

namespace {

QString fromView(std::string_view text)
{
    // A string_view need not end in a null, so its size is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void centreOnScreen(QWidget& window)
{
    // Without a primary screen the window stays where it is; otherwise it keeps its size and is
    // centred in the screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
}

} // namespace

void setProgramIdentity()
{
    QCoreApplication::setOrganizationName(fromView(settings::kOrganisationName));
    QCoreApplication::setApplicationName(fromView(settings::kApplicationName));
}

void useDotAsDecimalSeparator()
{
    // Qt's default locale and the C library's numeric locale are both set, so numbers are written
    // and read with a dot and no group separators.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(c);
    std::setlocale(LC_NUMERIC, "C");
}

std::unique_ptr<QSettings> openRunModeStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       fromView(settings::kOrganisationName), fromView(settings::kApplicationName));
}

bool takeFirstRunMarker(QSettings& store)
{
    bool isInteger = false;
    // A missing value, text or any integer other than 1 counts as a first run.
    const int runMode = store.value(kRunModeKey).toInt(&isInteger);
    if (isInteger && runMode == 1)
        return false;
    store.setValue(kRunModeKey, 1);
    store.sync();
    // The marker is stored and flushed first; false also comes back when writing it failed.
    return store.status() == QSettings::NoError;
}

QString applicationDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

bool runFirstStart(const QString& dataFolder, TIntroForm& intro,
                   const std::function<void(const QString&)>& showMessage)
{
    const QString failed = writeSkinPictures(dataFolder);
    if (!failed.isEmpty()) {
        // On a failed picture write the intro is not shown and false is returned.
        showMessage(QStringLiteral("Cannot write the file %1").arg(QDir::toNativeSeparators(failed)));
        return false;
    }
    centreOnScreen(intro);
    intro.exec();
    return true;
}

} // namespace quill::app
