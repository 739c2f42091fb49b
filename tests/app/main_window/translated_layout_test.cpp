// SPDX-License-Identifier: GPL-3.0-or-later
// Every page, menu and dialog of the window at its smallest size, with texts
// longer than a translation should make them: each text must show whole.
//
// QUILLMORE_LAYOUT_QM, a list of .qm files (separated as PATH is), puts real
// translations in place of the pseudo-translation; QUILLMORE_LAYOUT_PICTURES,
// a folder, keeps a picture of every page, menu and dialog visited there for
// translators.
#include "app/grids/column_chart.h"
#include "app/main_window/file_bar.h"
#include "app/main_window/find_in_tables_dialog.h"
#include "app/main_window/table_menu.h"
#include "app/startup/greeting_window.h"
#include "app/support/clipped_texts.h"
#include "app/support/pseudo_translator.h"
#include "app/texture_page/texture_file_dialogs.h"
#include "app/main_window/window_test_support.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>

#include <memory>

using namespace quill;
using namespace quill::app;
using namespace quill::apptest;
using namespace quill::testsupport;

namespace {

// The labels that shorten a long text on purpose, showing it whole in a tooltip.
const QSet<QString> kElidedByDesign{
    QStringLiteral("fileNameBox"),
    QStringLiteral("roomBox"),
    QStringLiteral("importOutcomeLabel"),
};

// The translations the program's texts go through while a test runs:
// QUILLMORE_LAYOUT_QM's files, or the pseudo-translation.
class InstalledTranslations {
public:
    InstalledTranslations()
    {
        const QString files = qEnvironmentVariable("QUILLMORE_LAYOUT_QM");
        if (files.isEmpty())
            translators_.push_back(std::make_unique<PseudoTranslator>());
        for (const QString& file : files.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(file))
                unreadable_ << file;
            translators_.push_back(std::move(translator));
        }
        for (const auto& translator : translators_)
            QCoreApplication::installTranslator(translator.get());
    }
    ~InstalledTranslations()
    {
        for (const auto& translator : translators_)
            QCoreApplication::removeTranslator(translator.get());
    }
    InstalledTranslations(const InstalledTranslations&) = delete;
    InstalledTranslations& operator=(const InstalledTranslations&) = delete;

    const QStringList& unreadable() const { return unreadable_; }

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
    QStringList unreadable_;
};

// Pictures of what a test visits, numbered in the order visited, when
// QUILLMORE_LAYOUT_PICTURES names a folder.
class PictureAlbum {
public:
    void take(const QString& place, QWidget& widget)
    {
        if (folder_.isEmpty())
            return;
        QDir().mkpath(folder_);
        QString name = place;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        const QString file = QStringLiteral("%1-%2.png").arg(++taken_, 2, 10, QLatin1Char('0')).arg(name);
        widget.grab().save(QDir(folder_).filePath(file));
    }

private:
    QString folder_ = qEnvironmentVariable("QUILLMORE_LAYOUT_PICTURES");
    // Numbered across the tests of a run, in the order taken.
    static inline int taken_ = 0;
};

class TranslatedLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(translations.unreadable().isEmpty()) << translations.unreadable().join(u' ').toStdString();
        editor->resize(editor->minimumSize());
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }

    void openGame()
    {
        writeFile(dir / "game.dtz", makeGameDtz(dtz::WorkMode::LcsPs2));
        editor->openFile(qPath(dir / "game.dtz"));
        ASSERT_TRUE(editor.session().isOpen());
    }

    // Checks the texts of `widget` as it is shown now, noting what is clipped under `place`.
    void look(const QString& place, QWidget& widget)
    {
        QCoreApplication::processEvents();
        for (ClippedText clipped : findClippedTexts(widget, kElidedByDesign)) {
            clipped.widget = place + QStringLiteral(": ") + clipped.widget;
            found.push_back(clipped);
        }
        album.take(place, widget);
    }

    // Every page of `tabs` and of the page controls on its pages.
    void visitPages(QTabWidget& tabs, const QString& place)
    {
        for (int index = 0; index < tabs.count(); ++index) {
            tabs.setCurrentIndex(index);
            const QString page = place + QStringLiteral(" > ") + tabs.tabText(index);
            QWidget* shown = tabs.widget(index);
            QList<QTabWidget*> inner = shown->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
            if (auto* nested = qobject_cast<QTabWidget*>(shown))
                inner = {nested};
            if (inner.isEmpty())
                look(page, *editor);
            for (QTabWidget* nested : inner)
                visitPages(*nested, page);
        }
    }

    // Triggers the window's action `name` and looks at the modal dialog it
    // opens, at the size it opens with, then cancels it.
    void lookAtModalDialog(const QString& place, const char* name)
    {
        bool seen = false;
        QObject whileTriggered;
        QTimer::singleShot(0, &whileTriggered, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen = true;
                look(place, *dialog);
                dialog->reject();
            }
        });
        auto* action = editor->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        EXPECT_TRUE(seen) << place.toStdString();
    }

    void expectNothingClipped() const { EXPECT_TRUE(found.empty()) << '\n' << describe(found).toStdString(); }

    InstalledTranslations translations;
    TempDir dir;
    RecordingChannel channel;
    Editor editor{channel};
    PictureAlbum album;
    std::vector<ClippedText> found;
};

TEST_F(TranslatedLayout, everyPageShowsItsTextsWhole)
{
    look(QStringLiteral("no file open"), *editor);
    openGame();
    visitPages(*editor->findChild<QTabWidget*>(QStringLiteral("pageTabs")), QStringLiteral("window"));

    auto* fileBar = editor->findChild<FileBar*>();
    for (const auto& [change, place] : {std::pair{dtz::DiskChange::Changed, "file changed on disk"},
                                        std::pair{dtz::DiskChange::Gone, "file gone from disk"}}) {
        fileBar->showChange(change, true, QStringLiteral("game.dtz"));
        look(QString::fromLatin1(place), *editor);
    }
    expectNothingClipped();
}

TEST_F(TranslatedLayout, everyMenuFitsTheScreenAndTheMenuBarTheWindow)
{
    openGame();
    for (QMenu* menu : editor->findChildren<QMenu*>()) {
        menu->ensurePolished();
        const std::vector<ClippedText> oversized = findOversizedMenu(*menu);
        found.insert(found.end(), oversized.begin(), oversized.end());
        album.take(QStringLiteral("menu ") + (menu->title().isEmpty() ? menu->objectName() : menu->title()), *menu);
    }
    const std::vector<ClippedText> hidden = findHiddenMenuEntries(*editor);
    found.insert(found.end(), hidden.begin(), hidden.end());
    expectNothingClipped();
}

TEST_F(TranslatedLayout, everyDialogShowsItsTextsWhole)
{
    openGame();
    lookAtModalDialog(QStringLiteral("Preferences"), "preferencesAction");
    lookAtModalDialog(QStringLiteral("Change selected cells"), "changeCellsAction");
    lookAtModalDialog(QStringLiteral("Description"), "descriptionAction");
    lookAtModalDialog(QStringLiteral("About"), "aboutAction");

    editor->findChild<QAction*>(QStringLiteral("findInTablesAction"))->trigger();
    FindInTablesDialog& finder = editor->tableMenu().findDialog();
    finder.findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("1"));
    finder.find();
    look(QStringLiteral("Find in tables"), finder);
    finder.close();

    GreetingWindow greeting;
    greeting.show();
    look(QStringLiteral("greeting"), greeting);

    TextureImportDialog import(editor.get(), ImportQuestion{qPath(dir.path()), QStringLiteral("hud.tm2"), true, true});
    import.show();
    look(QStringLiteral("texture import"), import);
    TextureExportDialog exportDialog(editor.get(), qPath(dir.path()), QStringLiteral("hud.png"));
    exportDialog.show();
    look(QStringLiteral("texture export"), exportDialog);

    auto* grid = editor->findChild<TableGrid*>(QStringLiteral("GridWeaponsLCS"));
    ASSERT_NE(grid, nullptr);
    std::unique_ptr<ColumnChart> chart(grid->chartColumn(1));
    look(QStringLiteral("column chart"), *chart);
    expectNothingClipped();
}

} // namespace
