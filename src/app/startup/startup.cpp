// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/startup.h"

#include "app/look/skins.h"
#include "app/preferences/user_store.h"
#include "app/startup/greeting_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStyle>

#include <clocale>

namespace quill::app {

namespace {

// Without a primary screen the window keeps its position. Otherwise its current size is centred
// within the screen's available geometry.
void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
}

} // namespace

void useDotAsDecimalSeparator()
{
    // With the C locale and no group separators, 1234.5 formats as "1234.5" and never as "1,234.5"
    // or "1 234,5".
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(c);
    // Qt's default does not reach the C library, so the C library's number locale is set
    // separately for its formatting and parsing.
    std::setlocale(LC_NUMERIC, "C");
}

bool takeFirstRunMarker(QSettings& store)
{
    bool isInteger = false;
    // isInteger stays false for a missing key or a non-numeric value, so only a stored integer 1
    // counts as a normal run.
    const int runMode = store.value(kRunModeKey).toInt(&isInteger);
    if (isInteger && runMode == 1)
        return false;
    store.setValue(kRunModeKey, 1);
    // Writes the marker out now and reads the store's status, so a failed write gives a normal run
    // instead of a first run.
    store.sync();
    return store.status() == QSettings::NoError;
}

bool runFirstStart(const QString& dataFolder, GreetingWindow& intro,
                   const std::function<void(const QString&)>& showMessage)
{
    // An empty result means every picture was written; otherwise it names the file that failed.
    const QString failed = writeSkinPictures(dataFolder);
    if (!failed.isEmpty()) {
        showMessage(QCoreApplication::translate("quill::app::GreetingWindow", "Cannot write the file %1")
                        .arg(QDir::toNativeSeparators(failed)));
        return false;
    }
    centreOnScreen(intro);
    // Blocks until the greeting closes; true is returned however it was closed.
    intro.exec();
    return true;
}

} // namespace quill::app
