// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the user guide's pictures from the program itself: the main window over
// a copy of the demo file on a virtual display, the pages and dialogs the guide
// shows, each saved as a PNG. Any step that does not come out as planned stops
// it with a message, so that a change to the window that breaks a picture is
// seen.
//
// guide-pictures DEMO.DTZ OUTDIR
#include "app/grids/table_grid.h"
#include "app/main_window/change_cells_dialog.h"
#include "app/main_window/main_window.h"
#include "app/main_window/preferences_dialog.h"
#include "app/preferences/preferences.h"
#include "app/session/texture_controller.h"
#include "app/support/editor.h"
#include "app/texture_page/texture_page.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace quill;

// The constructor opens a copy of the demo in the main window. Each public method then sets up one
// view and saves one PNG, failing through require. channel_ is shared: a message recorded at any
// step makes the next save fail.
class PictureMaker {
public:
    // outDir_, workDir_, channel_ and editor_ are built in declaration order. editor_ gets
    // channel_ after it exists, and the temporary folder exists before the body runs.
    PictureMaker(const QString& demo, const QString& outDir) : outDir_(outDir)
    {
        const QString copy = workDir_.filePath(QStringLiteral("game.dtz"));
        // The window opens only the copy in the temporary folder, never the path given. The folder
        // is new, so nothing is in the way of the copy.
        require(workDir_.isValid() && QFile::copy(demo, copy), "copy the demo file " + demo);
        // mkpath also succeeds when the folder already exists.
        require(QDir().mkpath(outDir), "make the folder " + outDir);
        // A fixed size, so the pictures have the same dimensions from run to run.
        window().resize(860, 560);
        window().show();
        require(QTest::qWaitForWindowExposed(&window()), "show the window");
        window().openFile(copy);
        // Opening counts as done only if the session is open and nothing was reported; any
        // messages go into the error text.
        require(editor_.session().isOpen() && channel_.messages.isEmpty(),
                "open the demo: " + channel_.messages.join(u' '));
    }

    void texturesPage()
    {
        showPage(0);
        select(textures::Dictionary::Hud, "radar_disc");
        save(window(), "textures.png");
    }

    void zoomedTexture()
    {
        showPage(0);
        select(textures::Dictionary::Fonts, "font3");
        window().texturePage().controller().setZoom(4);
        save(window(), "texture-zoom.png");
    }

    void tablesPage()
    {
        showPage(1);
        auto* tables = child<QTabWidget>("tableTabs");
        // The tab is found by its text, not by a fixed index; if no tab reads "weapons", the check
        // below stops the run.
        for (int tab = 0; tab < tables->count(); ++tab) {
            if (tables->tabText(tab) == u"weapons")
                tables->setCurrentIndex(tab);
        }
        require(tables->tabText(tables->currentIndex()) == u"weapons", "show the weapons table");
        save(window(), "tables.png");
    }

    void findInTables()
    {
        // The dialog is looked up among the window's children only after the action has run.
        child<QAction>("findInTablesAction")->trigger();
        auto* dialog = child<QWidget>("findInTablesDialog");
        dialog->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("30"));
        // The search runs before the picture, so the dialog shows results.
        dialog->findChild<QPushButton*>(QStringLiteral("findButton"))->click();
        require(QTest::qWaitForWindowExposed(dialog), "show Find in tables");
        save(*dialog, "find-in-tables.png");
        dialog->close();
    }

    void changeCells()
    {
        // Built directly with a sample description, with "10" typed into its value field.
        app::ChangeCellsDialog dialog(QStringLiteral("12 cells of weapons"), &window());
        dialog.findChild<QLineEdit*>(QStringLiteral("valueEdit"))->setText(QStringLiteral("10"));
        showDialog(dialog, "change-cells.png");
    }

    void preferences()
    {
        // Shows the default preferences.
        app::PreferencesDialog dialog(app::Preferences{}, &window());
        showDialog(dialog, "preferences.png");
    }

private:
    // The message becomes "Could not " plus the step; main prints it and returns 1.
    static void require(bool done, const QString& step)
    {
        if (!done)
            throw std::runtime_error("Could not " + step.toStdString());
    }

    app::MainWindow& window() const { return editor_.window(); }

    // Throws, through require, instead of returning null, so callers use the pointer at once.
    template <typename T> T* child(const char* name) const
    {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        require(found != nullptr, QStringLiteral("find ") + QString::fromLatin1(name));
        return found;
    }

    void showPage(int page) { child<QTabWidget>("pageTabs")->setCurrentIndex(page); }

    // The dictionary is selected first, so textureRows lists its names; if a name repeats, the
    // last matching row is the one kept selected.
    void select(textures::Dictionary dictionary, const char* texture)
    {
        app::TextureController& controller = window().texturePage().controller();
        controller.selectDictionary(dictionary);
        const auto rows = controller.textureRows();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (rows[row] == texture)
                controller.selectTexture(static_cast<int>(row));
        }
        // rows.at throws std::out_of_range if the selected index is outside the list, which main
        // also catches.
        require(controller.selectedEntry() != nullptr && rows.at(controller.texture()) == texture,
                QStringLiteral("select the texture ") + QString::fromLatin1(texture));
    }

    void showDialog(QDialog& dialog, const char* file)
    {
        dialog.show();
        require(QTest::qWaitForWindowExposed(&dialog), QStringLiteral("show ") + dialog.windowTitle());
        save(dialog, file);
        dialog.close();
    }

    void save(QWidget& widget, const char* file)
    {
        // Pending events run before the grab, so the widget is painted in its latest state.
        QApplication::processEvents();
        const QString path = QDir(outDir_).filePath(QString::fromLatin1(file));
        require(widget.grab().save(path, "PNG"), "save " + path);
        require(channel_.messages.isEmpty(), "make " + path + ": " + channel_.messages.join(u' '));
        // Each saved path is printed on its own line on standard output.
        std::printf("%s\n", qPrintable(path));
    }

    QString outDir_;
    QTemporaryDir workDir_;
    apptest::RecordingChannel channel_;
    apptest::Editor editor_{channel_};
};

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QApplication is built; a value the caller set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication takes argc by reference and can remove the options it handles, so the count is
    // checked only after it is built.
    if (argc != 3) {
        std::fprintf(stderr, "Usage: guide-pictures DEMO.DTZ OUTDIR\n");
        return 2;
    }
    try {
        // Any step that throws ends the run here, and the maker, with its temporary folder, is
        // destroyed on the way out.
        PictureMaker maker(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        maker.texturesPage();
        maker.zoomedTexture();
        maker.tablesPage();
        maker.findInTables();
        maker.changeCells();
        maker.preferences();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
