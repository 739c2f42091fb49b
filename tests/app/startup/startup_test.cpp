// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/link_label.h"
#include "app/look/skins.h"
#include "app/main_window/window_settings_io.h"
#include "app/preferences/user_store.h"
#include "app/startup/greeting_window.h"
#include "app/startup/startup.h"
#include "app/support/test_application.h"

#include "support/synth.h"
#include "support/temp_dir.h"
#include "settings/settings_file.h"
#include "quillmore_version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quill::app;
using namespace quill::testsupport;
using quill::settings::Backdrop;
using quill::settings::DisplayMode;

namespace {

class StartupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setProgramIdentity(); }

    QString folder(const char* name = "") const { return QString::fromStdString((dir / name).string()); }

    TempDir dir;
};

// A stand-in for the main window with the settings it shows.
class FakeMainWindow : public QWidget {
public:
    DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(DisplayMode mode) { displayMode_ = mode; }
    Backdrop backdrop() const { return backdrop_; }
    void setBackdrop(Backdrop backdrop) { backdrop_ = backdrop; }

private:
    DisplayMode displayMode_ = DisplayMode::Colours;
    Backdrop backdrop_ = Backdrop::Transparent;
};

} // namespace

// Each case writes the run-mode value (or none) to a fresh INI file, checks what
// takeFirstRunMarker reports, then reads the file again: only a stored "1" means a normal run, and
// whatever was there before, 1 is stored afterwards.
TEST_F(StartupTest, RunModeDecidesTheRunAndAlwaysLeavesOneStored)
{
    struct Case {
        const char* stored; // nullptr: no value
        bool firstRun;
    };
    const Case cases[] = {{nullptr, true}, {"0", true}, {"1", false}, {"7", true}, {"-1", true}, {"text", true}};
    for (const Case& c : cases) {
        const QString path = folder("marker.ini");
        // Removing the file keeps a value written by the previous case from leaking into this one.
        QFile::remove(path);
        {
            QSettings store(path, QSettings::IniFormat);
            if (c.stored)
                store.setValue(kRunModeKey, QString::fromLatin1(c.stored));
        }
        QSettings store(path, QSettings::IniFormat);
        EXPECT_EQ(takeFirstRunMarker(store), c.firstRun) << (c.stored ? c.stored : "missing");
        // A separate QSettings on the same path must see 1 after the call, for missing, "0", "7",
        // "-1" and "text" alike.
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(kRunModeKey).toInt(), 1);
    }
}

// "blocker" is a plain file, so a marker.ini beneath it can never be created; the call must then
// report a normal run rather than a first run.
TEST_F(StartupTest, AMarkerThatCannotBeStoredGivesANormalRun)
{
    // Otherwise every start would be a first run that ends itself.
    writeFile(dir / "blocker", std::vector<std::uint8_t>{1});
    QSettings store(folder("blocker") + "/marker.ini", QSettings::IniFormat);
    EXPECT_FALSE(takeFirstRunMarker(store));
}

// Uses the real per-user store (kept apart from the user's data by Qt's test mode) and removes the
// key before and after, so the test leaves the store as it found it.
TEST_F(StartupTest, TheMarkerLivesInTheUsersNativeStoreAndTheSecondStartIsNormal)
{
    const auto store = openUserStore();
    EXPECT_EQ(store->format(), QSettings::NativeFormat);
    EXPECT_EQ(store->organizationName(), "Ravelin");
    EXPECT_EQ(store->applicationName(), "Quillmore");
    store->remove(kRunModeKey);
    EXPECT_TRUE(takeFirstRunMarker(*store));
    // A newly opened store sees the marker the first call left, so the second start is normal.
    EXPECT_FALSE(takeFirstRunMarker(*openUserStore()));
    store->remove(kRunModeKey);
}

// startProgram is replaced so nothing is launched; it records the program and its argument count.
// The zero-delay timer fires once runFirstStart waits on the greeting: it records every visible
// top-level window and then presses Continue.
TEST_F(StartupTest, FirstRunWritesTheNinePicturesAndShowsOnlyTheGreeting)
{
    GreetingWindow intro;
    QStringList started;
    intro.startProgram = [&](const QString& program, const QStringList& arguments) {
        started << program << QString::number(arguments.size());
        return true;
    };
    QList<QWidget*> shown;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                shown << widget;
        intro.continueButton()->click();
    });
    QStringList messages;
    EXPECT_TRUE(runFirstStart(folder(), intro, [&](const QString& text) { messages << text; }));

    EXPECT_EQ(shown, QList<QWidget*>{&intro});
    EXPECT_TRUE(messages.isEmpty());
    // The program restarted is this executable, with no arguments.
    EXPECT_EQ(started, (QStringList{QCoreApplication::applicationFilePath(), "0"}));
    EXPECT_FALSE(intro.isVisible());
    // QDir::Name sorts case-sensitively, so "PagesLeft.png" comes before every "band-" file ('P'
    // sorts before 'b'), and "band-left-8.png" before "band-left.png" ('-' sorts before '.').
    const QStringList files = QDir(folder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"PagesLeft.png", "PagesRight.png", "band-break.png", "band-center.png",
                                  "band-left-8.png", "band-left.png", "band-light.png", "band-right-8.png",
                                  "band-right.png"}));
    // Each written file must decode as a PNG, not merely exist.
    for (const QString& file : files)
        EXPECT_FALSE(QImage(QDir(folder()).filePath(file), "PNG").isNull()) << file.toStdString();
}

TEST_F(StartupTest, ClosingTheGreetingWithoutContinueStartsNothing)
{
    GreetingWindow intro;
    int starts = 0;
    // The counter rises on every call and the lambda then returns true, so any launch would show
    // up as a non-zero count.
    intro.startProgram = [&](const QString&, const QStringList&) { return ++starts > 0; };
    QTimer::singleShot(0, [&] { intro.close(); });
    // Closing the greeting still counts as a successful first start, but no program may be
    // launched.
    EXPECT_TRUE(runFirstStart(folder(), intro, [](const QString&) {}));
    EXPECT_EQ(starts, 0);
}

// Pictures written into a folder under a plain file must fail: runFirstStart returns false and
// reports exactly one message.
TEST_F(StartupTest, PicturesThatCannotBeWrittenAreReportedOnceAndNoGreetingFollows)
{
    writeFile(dir / "blocker", std::vector<std::uint8_t>{1});
    GreetingWindow intro;
    // The timer closes the greeting if it is shown, so the test cannot hang waiting on it.
    QTimer::singleShot(0, [&] { intro.close(); }); // in case it were shown
    QStringList messages;
    EXPECT_FALSE(runFirstStart(folder("blocker"), intro, [&](const QString& text) { messages << text; }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Cannot write the file ")) << messages[0].toStdString();
}

// The label texts are compared exactly, including their leading and trailing spaces. The link is
// bold and underlined at rest; hovering drops only the underline, and leaving brings it back.
// openLink is replaced so that no browser opens.
TEST_F(StartupTest, GreetingTextsAndLink)
{
    GreetingWindow intro;
    EXPECT_EQ(intro.windowTitle(), "Quillmore");
    EXPECT_EQ(intro.size(), QSize(375, 221));
    QStringList texts;
    for (const QLabel* label : intro.findChildren<QLabel*>())
        texts << label->text();
    for (const QString& text :
         {QStringLiteral("  Quillmore  "), QStringLiteral("    Version: %1  ").arg(QString::fromLatin1(quill::kVersion)),
          QStringLiteral("   For news, updates and other useful info, please visit official site:"),
          QStringLiteral("   This message is only displayed on the first time you load the application."), kMakerSite})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_EQ(intro.continueButton()->text(), "Continue");

    LinkLabel* link = intro.link();
    QStringList opened;
    link->openLink = [&](const QUrl& url) { opened << url.toString(); };
    EXPECT_TRUE(link->font().bold() && link->font().underline());
    link->startHover();
    EXPECT_TRUE(link->font().bold() && !link->font().underline());
    link->endHover();
    EXPECT_TRUE(link->font().underline());
    link->openAddress();
    EXPECT_EQ(opened, QStringList{kMakerSite});
}

// Only Windows below version 6.2 gets the plain band pictures; every other system, an unknown one
// included, gets the eight-band variant.
TEST_F(StartupTest, BandVariantFollowsTheSystemVersion)
{
    using V = QOperatingSystemVersion;
    EXPECT_FALSE(usesEightBands(V(V::Windows, 6, 1)));
    EXPECT_TRUE(usesEightBands(V(V::Windows, 6, 2)));
    EXPECT_TRUE(usesEightBands(V(V::Windows, 10, 0)));
    EXPECT_TRUE(usesEightBands(V(V::MacOS, 10, 0)));
    EXPECT_TRUE(usesEightBands(V(V::Unknown, 0, 0)));
}

TEST_F(StartupTest, SkinsLoadThePictureVariantAndMissingFilesDrawPlainly)
{
    // writeSkinPictures returns an empty result when every picture was written.
    ASSERT_TRUE(writeSkinPictures(folder()).isEmpty());
    const SkinSet eight = loadSkinSet(folder(), true);
    const SkinSet plain = loadSkinSet(folder(), false);
    EXPECT_TRUE(eight.hasBand() && eight.hasPageEnds());
    // The reference image goes through a QPixmap, as the loaded pictures do, so both sides are
    // compared after the same conversion.
    const auto asLoaded = [](const char* name) { return QPixmap::fromImage(drawSkinPicture(name)).toImage(); };
    EXPECT_EQ(eight.bandLeft.toImage(), asLoaded("bandleft_8"));
    EXPECT_EQ(eight.bandRight.toImage(), asLoaded("bandright_8"));
    EXPECT_EQ(plain.bandLeft.toImage(), asLoaded("bandleft"));
    EXPECT_EQ(plain.bandRight.toImage(), asLoaded("bandright"));
    // The two variants must differ; otherwise the checks above could not tell which one was
    // loaded.
    EXPECT_NE(asLoaded("bandleft"), asLoaded("bandleft_8"));

    for (const SkinPicture& picture : kSkinPictures)
        QFile::remove(QDir(folder()).filePath(picture.fileName));
    // With every picture removed, the set has neither band nor page ends, yet a StatusBox using it
    // must still draw.
    const auto missing = std::make_shared<const SkinSet>(loadSkinSet(folder()));
    EXPECT_FALSE(missing->hasBand() || missing->hasPageEnds());
    StatusBox box(missing);
    box.setText("Work Mode: none");
    box.resize(145, 20);
    const QImage drawn = box.grab().toImage();
    EXPECT_FALSE(drawn.isNull());
    // The centre of the 145 × 20 box must be opaque, showing that a panel is drawn without any
    // pictures.
    EXPECT_NE(drawn.pixelColor(72, 10).alpha(), 0); // the plain panel behind the text
}

// Qt's default locale is switched to German and then checked to give "1,5", so the later "1.5"
// shows the effect of useDotAsDecimalSeparator; 1234567.5 must also come out with no group
// separators.
TEST_F(StartupTest, NumbersUseADotUnderAGermanOrFrenchLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().toString(1.5), "1,5");
    useDotAsDecimalSeparator();
    EXPECT_EQ(QLocale().toString(1.5), "1.5");
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 1), "1234567.5");

    // The C library's formatting needs the system's German or French locale data.
    bool localeSet = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    // If neither locale is installed, French locale data is built with localedef into the
    // temporary folder, and LOCPATH points there only for as long as setlocale needs to load it.
    if (!localeSet && std::system(("localedef -i fr_FR -f UTF-8 " + (dir / "fr_FR.UTF-8").string() +
                                   " >/dev/null 2>&1").c_str()) == 0) {
        setenv("LOCPATH", dir.path().c_str(), 1);
        localeSet = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
        unsetenv("LOCPATH");
    }
    if (!localeSet)
        GTEST_SKIP() << "no German or French locale on this system";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ASSERT_STREQ(text, "1,5");
    useDotAsDecimalSeparator();
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    // Restoring the C locale keeps later tests in this program from formatting numbers with a
    // comma.
    std::setlocale(LC_ALL, "C");
}

// Test mode redirects writable locations, so it is switched off just long enough to ask for the
// real folder and then switched back on; the paths are compared after lexical normalisation.
TEST_F(StartupTest, SettingsFolderIsQtsApplicationConfigurationFolder)
{
    QStandardPaths::setTestModeEnabled(false);
    const QString qt = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(std::filesystem::path(qt.toStdString()).lexically_normal(), quill::settings::userConfigFolder());
}

TEST_F(StartupTest, WindowSettingsSurviveCloseAndAFailedWriteStillCloses)
{
    const auto path = dir / "Settings.ini";
    // The existing comment and the unrelated section must survive byte for byte, with new sections
    // appended after them using CRLF line ends.
    const std::string before = "; mine\r\n[handling_lcs_definitions]\r\n_fDD=Flags\r\n";
    writeFile(path, std::vector<std::uint8_t>(before.begin(), before.end()));
    QStringList messages;
    const auto record = [&](const QString& text) { messages << text; };
    {
        FakeMainWindow window;
        keepWindowSettings(window, path, record);
        // With no form or display sections in the file, the window starts with its own defaults
        // and a size of 750 × 400.
        EXPECT_EQ(currentWindowSettings(window),
                  (quill::settings::WindowSettings{DisplayMode::Colours, Backdrop::Transparent, 750, 400}));
        window.setDisplayMode(DisplayMode::Mixed);
        window.setBackdrop(Backdrop::Pink);
        window.resize(900, 500);
        window.show();
        EXPECT_TRUE(window.close());
    }
    EXPECT_TRUE(messages.isEmpty());
    const auto bytes = readFile(path);
    // Closing writes the size under "Width" and "Weight", with Mixed stored as 3 and Pink as 6.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              before + "[form]\r\nWidth=900\r\nWeight=500\r\n[DisplayMode]\r\nvalue=3\r\n[Background]\r\nvalue=6\r\n");
    FakeMainWindow restarted;
    keepWindowSettings(restarted, path, record);
    EXPECT_EQ(currentWindowSettings(restarted),
              (quill::settings::WindowSettings{DisplayMode::Mixed, Backdrop::Pink, 900, 500}));

    // A Settings.ini under the plain file x.ini cannot be written, yet close() must still succeed
    // and report one "Unable to write to" message with the path.
    writeFile(dir / "x.ini", std::vector<std::uint8_t>{1});
    const auto blocked = dir / "x.ini" / "Settings.ini";
    FakeMainWindow window;
    keepWindowSettings(window, blocked, record);
    window.show();
    EXPECT_TRUE(window.close());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "Unable to write to " + blocked.string());
}
