// SPDX-License-Identifier: GPL-3.0-or-later
// The window's language: chosen in the preferences, kept in the per-user
// store, and taken by every window made once a translator is installed.
#include "window_test_support.h"

#include "app/main_window/preferences_dialog.h"
#include "app/preferences/preferences.h"
#include "app/preferences/user_store.h"
#include "language/language.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

using namespace quill::testsupport;
namespace app = quill::app;

namespace {

// Stands in for a German translation whatever the .ts holds yet.
class MenuTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (QLatin1String(context) == QLatin1String("quill::app::MainWindow") &&
            QLatin1String(sourceText) == QLatin1String("File"))
            return QStringLiteral("Datei");
        return {};
    }
    bool isEmpty() const override { return false; }
};

class LanguageWindowTest : public WindowTest {
protected:
    QString firstMenuTitle() const { return editor->menuBar()->actions().front()->text(); }
};

} // namespace

TEST_F(LanguageWindowTest, DeutschChosenInThePreferencesIsStoredForTheNextStart)
{
    QTimer::singleShot(0, [this] {
        auto* dialog = editor->findChild<app::PreferencesDialog*>();
        ASSERT_NE(dialog, nullptr);
        auto* languages = dialog->findChild<QComboBox*>(QStringLiteral("languageList"));
        ASSERT_NE(languages, nullptr);
        EXPECT_EQ(languages->itemText(0), "System");
        EXPECT_NE(languages->findText(QStringLiteral("Deutsch")), -1);
        QStringList notes;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            notes << label->text();
        EXPECT_TRUE(notes.contains(QStringLiteral("Applies at the next start.")));
        languages->setCurrentText(QStringLiteral("Deutsch"));
        dialog->accept();
    });
    child<QAction>("preferencesAction")->trigger();
    EXPECT_EQ(app::loadPreferences(*app::openUserStore()).language, "de");
    // Not applied at once: the window keeps its texts until the next start.
    EXPECT_EQ(firstMenuTitle(), "File");
}

TEST_F(LanguageWindowTest, AWindowMadeAfterATranslatorIsInstalledShowsItsTexts)
{
    MenuTranslator german;
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    editor.restart();
    EXPECT_EQ(firstMenuTitle(), "Datei");
    QCoreApplication::removeTranslator(&german);
    editor.restart();
    EXPECT_EQ(firstMenuTitle(), "File");
}

TEST_F(LanguageWindowTest, TheBuiltInGermanReachesTheWindow)
{
    ASSERT_TRUE(quill::language::useTranslation(*QCoreApplication::instance(), QStringLiteral("de")));
    editor.restart();
    // Whatever the translation holds for "File" yet, English while it has none.
    EXPECT_EQ(firstMenuTitle(), QCoreApplication::translate("quill::app::MainWindow", "File"));
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}
