// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/main_window.h"

#include "app/grids/table_grid.h"
#include "app/guide/guide_window.h"
#include "app/look/fixed_tabs.h"
#include "app/look/link_label.h"
#include "app/look/maker.h"
#include "app/look/skins.h"
#include "app/look/theme.h"
#include "app/look/window_font.h"
#include "app/main_window/change_cells_dialog.h"
#include "app/main_window/edit_menu.h"
#include "app/main_window/file_bar.h"
#include "app/main_window/preferences_dialog.h"
#include "app/main_window/recent_files_menu.h"
#include "app/main_window/table_menu.h"
#include "app/main_window/window_caption.h"
#include "app/preferences/preferences.h"
#include "app/preferences/recent_files.h"
#include "app/session/app_paths.h"
#include "app/session/editor_parts.h"
#include "app/session/room_on_disc.h"
#include "app/session/texture_controller.h"
#include "app/startup/info_windows.h"
#include "app/texture_page/texture_page.h"
#include "language/shown_text.h"

#include "quillmore_version.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace quill::app {

using tables::Game;
using tables::TableKind;

namespace {

// The client size the window opens at; the constructor widens each side to minimumWindowSize()
// where that is larger, so a minimum of 760×380 gives 760×402.
const QSize kDesignClientSize{734, 402};
// The status bar's fixed height, set in createStatusBar; the boxes and the address share it.
constexpr int kStatusBarHeight = 20;
// How long a notice (an emulator started or ended, a copy saved) stays over the status boxes.
constexpr int kNoticeMilliseconds = 10000;

// The eight grids in the order the view reset walks them.
constexpr GridRef kGrids[] = {
    {TableKind::Handling, Game::Lcs}, {TableKind::Handling, Game::Vcs}, {TableKind::Weapons, Game::Lcs},
    {TableKind::Weapons, Game::Vcs},  {TableKind::Particle, Game::Lcs}, {TableKind::Particle, Game::Vcs},
    {TableKind::Pedstats, Game::Lcs}, {TableKind::Pedstats, Game::Vcs},
};

// The status boxes' widths, made for the English texts.
constexpr int kFactBoxWidth = 145;
// Set as a fixed width and then given a lower minimum, so the layout can shrink the file name box
// from 153 down to 60 but never widen it past 153.
constexpr int kFileNameBoxWidth = 153;
// The narrowest the file name gets when longer translated facts need the room; its tooltip has the whole path.
constexpr int kLeastFileNameBoxWidth = 60;

// Each status box is a StatusBox drawn with the shared skin set, handed back as a QLabel; the
// casts to StatusBox in createStatusBar hold because every box comes from here.
QLabel* statusBox(const QString& name, int width, const std::shared_ptr<const SkinSet>& skins, QWidget* parent)
{
    auto* box = new StatusBox(skins, parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

} // namespace

// The construction steps run in an order that later steps need: pages first (they make the eight
// grids and the texture page), then the file bar (which moves the pages under itself), the table
// menu (which File later fills from), File and Help, the hidden menus (which need the texture
// page), Edit (which goes between File and Help), and last the status bar and the session's
// signals.
MainWindow::MainWindow(EditorParts& parts, QWidget* parent)
    : QMainWindow(parent), session_(parts.session()), comparison_(parts.comparison()),
      recentFiles_(parts.recentFiles()), preferences_(parts.preferences()),
      // The first run wrote these pictures; without them the boxes draw plainly.
      skins_(std::make_shared<const SkinSet>(loadSkinSet(appDataFolder()))),
      programCaption_(QStringLiteral("Quillmore v.") + QString::fromLatin1(kVersion))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(programCaption_);
    setFont(windowFont());
    setMinimumSize(minimumWindowSize());
    // expandedTo keeps the opening size from ever falling below the minimum size.
    resize(kDesignClientSize.expandedTo(minimumWindowSize()));
    // Centred after the resize, so the centring uses the final size.
    centreOnScreen();

    createPages();
    createFileBar();
    createTableMenu();
    createMenus();
    createHiddenMenus();
    createEditMenu();
    createStatusBar();
    setAcceptDrops(true);
    listenToSession();
    setFileActionsEnabled(session_.isOpen());
}

MainWindow::~MainWindow() = default;

void MainWindow::centreOnScreen()
{
    // With no primary screen the window stays where Qt placed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before the window is shown the frame may not yet include its decorations; taking the
        // larger of frame and client size on each side keeps the centred rectangle no smaller than
        // the client area.
        QRect placed(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void MainWindow::listenToSession()
{
    // Opening enables the file actions and shows the four grids of the game the work mode belongs
    // to, hiding the other game's four.
    connect(&session_, &EditorSession::opened, this, [this] {
        setFileActionsEnabled(true);
        showGridsOf(tables::gameOf(session_.document().workMode()));
    });
    // On closing, all eight grids are hidden, whichever game they belong to.
    connect(&session_, &EditorSession::closed, this, [this] {
        hideGrids();
        setFileActionsEnabled(false);
    });
    connect(&session_, &EditorSession::statusChanged, this, &MainWindow::showStatus);
    connect(&session_, &EditorSession::unsavedChanged, this, [this](bool unsaved) {
        // Both the caption and the file bar change, because showDiskState passes the unsaved flag
        // to the bar as well.
        setWindowTitle(windowCaption(programCaption_, unsaved));
        showDiskState();
    });
    connect(&session_, &EditorSession::diskChanged, this, &MainWindow::showDiskState);
    // The stream warning goes straight to the file bar without passing through the window.
    connect(&session_, &EditorSession::streamWarningChanged, fileBar_, &FileBar::showStreamWarning);
    connect(&session_, &EditorSession::saved, this, &MainWindow::showSaveResult);
    // An empty text hides the room box; the site link is refitted because the boxes' total minimum
    // width changes with it.
    connect(&session_.roomOnDisc(), &RoomOnDisc::changed, this, [this](const QString& text) {
        roomBox_->setText(text);
        roomBox_->setToolTip(text);
        roomBox_->setVisible(!text.isEmpty());
        fitSiteLink();
    });
    // Over the boxes for a while: beside them the smallest window has no room left.
    connect(&session_, &EditorSession::notice, this,
            [this](const QString& text) { statusBar()->showMessage(text, kNoticeMilliseconds); });
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("File"));
    QAction* open = file->addAction(tr("Open"), this, &MainWindow::chooseAndOpenFile);
    open->setObjectName(QStringLiteral("openAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // A recent file opens through openFile, so the unsaved-changes question and the remembering
    // work as they do for Open.
    file->addMenu(createRecentFilesMenu(recentFiles_, [this](const QString& path) { openFile(path); }, file));
    saveAction_ = file->addAction(tr("Save"), this, &MainWindow::saveFile);
    saveAction_->setObjectName(QStringLiteral("saveAction"));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveCopyAction_ = file->addAction(tr("Save copy as\u2026"), this, [this] {
        // Runs inside guarded with the session's channel, as Save and Open do; Save and run and
        // Export player patch call the session directly.
        guarded(session_.channel(), [this] { session_.saveCopyAs(); });
    });
    saveCopyAction_->setObjectName(QStringLiteral("saveCopyAction"));
    saveCopyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAndRunAction_ = file->addAction(tr("Save and run"), &session_, &EditorSession::saveAndRun);
    saveAndRunAction_->setObjectName(QStringLiteral("saveAndRunAction"));
    saveAndRunAction_->setShortcut(QKeySequence(Qt::Key_F9));
    closeAction_ = file->addAction(tr("Close"), this, &MainWindow::closeFile);
    closeAction_->setObjectName(QStringLiteral("closeAction"));
    applyPatchAction_ = file->addAction(tr("Apply patch\u2026"), this, &MainWindow::applyPatch);
    applyPatchAction_->setObjectName(QStringLiteral("applyPatchAction"));
    playerPatchAction_ =
        file->addAction(tr("Export player patch\u2026"), &session_, &EditorSession::exportPlayerPatch);
    playerPatchAction_->setObjectName(QStringLiteral("playerPatchAction"));
    // The table menu's file items go after Export player patch, ahead of the separator and Exit.
    tableMenu_->addFileItems(*file);
    file->addSeparator();
    // Exit calls close(), so it passes through closeEvent and its checks for a save in progress
    // and unsaved changes.
    QAction* exit = file->addAction(tr("Exit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("exitAction"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Shortcuts work from anywhere in the window.
    addActions({open, saveAction_, saveCopyAction_, saveAndRunAction_, exit});

    QMenu* help = menuBar()->addMenu(tr("Help"));
    QAction* guide = help->addAction(tr("User guide"), this, [this] { showGuide({}, this); });
    guide->setObjectName(QStringLiteral("userGuideAction"));
    guide->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    help->addAction(tr("Description"), this, &MainWindow::showDescription)
        ->setObjectName(QStringLiteral("descriptionAction"));
    QAction* about = help->addAction(tr("About"), this, &MainWindow::showAbout);
    about->setObjectName(QStringLiteral("aboutAction"));
    // F1 opens About, while Shift+F1 opens the user guide.
    about->setShortcut(QKeySequence(Qt::Key_F1));
    // Description has no shortcut, so only these two are added to the window.
    addActions({guide, about});
}

// The "View" menu and the " " menu are never shown; the window carries their
// actions, so that Ctrl+A works although no visible menu offers it.
void MainWindow::createHiddenMenus()
{
    QMenu* view = menuBar()->addMenu(tr("View"));
    // The menu stays on the menu bar but its title is hidden; the window still carries its
    // actions.
    view->menuAction()->setVisible(false);
    QMenu* textures = view->addMenu(tr("Textures"));
    QAction* alphaMode = textures->addAction(tr("Alpha mode"));
    alphaMode->setObjectName(QStringLiteral("displayModeAction"));
    alphaMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Each Ctrl+A steps the texture page on to its next display mode.
    connect(alphaMode, &QAction::triggered, texturePage_, &TexturePage::cycleDisplayMode);
    QAction* swizzled = textures->addAction(tr("Swizzled"));
    swizzled->setObjectName(QStringLiteral("swizzledAction"));
    swizzled->setCheckable(true);
    connect(swizzled, &QAction::triggered, texturePage_, &TexturePage::toggleSwizzled);
    addActions({alphaMode, swizzled});
    texturePage_->setViewActions(alphaMode, swizzled);

    // A menu titled with a single space and hidden; its items have no shortcuts and are not added
    // to the window, and they are found by their object names.
    QMenu* debug = menuBar()->addMenu(QStringLiteral(" "));
    debug->setObjectName(QStringLiteral("debugMenu"));
    debug->menuAction()->setVisible(false);
    const struct {
        const char* caption;
        const char* name;
        TableKind kind;
    } dontSave[] = {
        {QT_TR_NOOP("Dont save handling"), "dontSaveHandlingAction", TableKind::Handling},
        {QT_TR_NOOP("Dont save weapons"), "dontSaveWeaponsAction", TableKind::Weapons},
        {QT_TR_NOOP("Dont save pedstats"), "dontSavePedstatsAction", TableKind::Pedstats},
        {QT_TR_NOOP("Dont save particle"), "dontSaveParticleAction", TableKind::Particle},
    };
    for (const auto& [caption, name, kind] : dontSave) {
        // QT_TR_NOOP only marks the captions for translation; tr translates them here, at run
        // time.
        QAction* item = debug->addAction(tr(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        // The tick state passes straight to the session for its one table, so unticking undoes it.
        connect(item, &QAction::toggled, this, [this, kind](bool ticked) { session_.setDontSave(kind, ticked); });
    }
}

// Edit, between File and Help: undo and redo over the session's stack.
void MainWindow::createEditMenu()
{
    // createEditMenu builds undo and redo over the session's stack; the cell and table items
    // follow.
    QMenu* edit = app::createEditMenu(&session_.undoStack(), this);
    addCellEditItems(*edit);
    tableMenu_->addEditItems(*edit);
    edit->addSeparator();
    edit->addAction(tr("Preferences\u2026"), this, &MainWindow::editPreferences)
        ->setObjectName(QStringLiteral("preferencesAction"));
    const QList<QAction*> menus = menuBar()->actions();
    // When this runs the bar holds File, Help, View and the hidden " " menu, so menus[1] is Help
    // and Edit lands between File and Help; with fewer than two menus, nullptr adds it at the end.
    menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);
    // Every Edit action, undo and redo included, is added to the window so its shortcut works from
    // any widget.
    addActions(edit->actions());
}

// Edit > "Change selected cells…", "Fill down" and "Fill right", on the grid the "settings" page shows.
void MainWindow::addCellEditItems(QMenu& edit)
{
    edit.addSeparator();
    const struct {
        const char* text;
        const char* name;
        QKeySequence keys;
        void (MainWindow::*run)();
    } items[] = {
        {QT_TR_NOOP("Change selected cells\u2026"), "changeCellsAction",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &MainWindow::changeSelectedCells},
        {QT_TR_NOOP("Fill down"), "fillDownAction", QKeySequence(Qt::CTRL | Qt::Key_D), &MainWindow::fillDown},
        {QT_TR_NOOP("Fill right"), "fillRightAction", QKeySequence(Qt::CTRL | Qt::Key_R), &MainWindow::fillRight},
    };
    // Each entry's member pointer is bound to this window; the actions are kept so
    // setFileActionsEnabled turns them on and off with the file actions.
    for (const auto& item : items) {
        QAction* action = edit.addAction(tr(item.text), this, item.run);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.keys);
        cellEditActions_.push_back(action);
    }
}

TableGrid* MainWindow::shownGrid()
{
    // With no file open nothing is shown; otherwise currentGrid always names one of the eight
    // grids, so gridOf finds it.
    TableGrid* grid = session_.isOpen() ? gridOf(currentGrid()) : nullptr;
    // Pressing Ctrl+D on the textures page first switches to "settings" with the grid focused,
    // then fills.
    if (grid != nullptr)
        showGridPage(grid->gridRef());
    return grid;
}

void MainWindow::changeSelectedCells()
{
    TableGrid* grid = shownGrid();
    if (grid == nullptr)
        return;
    // The count picks the singular or plural text; %2 is the table's name from tableKindText.
    const std::size_t count = grid->selectedCells().size();
    const QString table = QString::fromLatin1(tables::tableKindText(grid->gridRef().kind).data());
    ChangeCellsDialog dialog((count == 1 ? tr("%1 cell of %2") : tr("%1 cells of %2")).arg(count).arg(table), this);
    // Cancelling leaves the cells as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The session tells how many cells changed.
    if (const auto change = dialog.change())
        grid->changeSelectedCells(*change);
}

void MainWindow::fillDown()
{
    if (TableGrid* grid = shownGrid())
        grid->fillDown();
}

void MainWindow::fillRight()
{
    if (TableGrid* grid = shownGrid())
        grid->fillRight();
}

void MainWindow::createPages()
{
    // Tabs of a fixed 80×21; the textures page comes first and is current at the start.
    pageTabs_ = new FixedTabWidget(QStringLiteral("pageTabs"), QSize(80, 21), this);
    texturePage_ = new TexturePage(session_, pageTabs_);
    texturePage_->setSkins(skins_);
    pageTabs_->addTab(texturePage_, tr("textures"));
    pageTabs_->addTab(createSettingsPage(), tr("settings"));
    pageTabs_->setCurrentIndex(0);

    auto* corner = new QWidget(pageTabs_);
    auto* buttons = new QHBoxLayout(corner);
    buttons->setContentsMargins(0, 0, 2, 0);
    buttons->setSpacing(4);
    saveButton_ = new QPushButton(tr("Save"), corner);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    closeButton_ = new QPushButton(tr("Close"), corner);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : {saveButton_, closeButton_}) {
        button->setFixedSize(72, 21);
        buttons->addWidget(button);
    }
    // The Save button goes through saveFile, as the Save action does, so a close that waited on
    // the save still happens.
    connect(saveButton_, &QPushButton::clicked, this, &MainWindow::saveFile);
    // The Close button closes the window, not just the file: it goes through closeEvent like Exit.
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    pageTabs_->setCornerWidget(corner, Qt::TopRightCorner);

    setCentralWidget(pageTabs_);
}

// "settings": one page per table, each holding its LCS and its VCS grid at the same place.
QWidget* MainWindow::createSettingsPage()
{
    // The tabs follow the order Weapons, Handling, Particle, Pedstats, not the order of kGrids.
    tableTabs_ = new FixedTabWidget(QStringLiteral("tableTabs"), QSize(60, 21), pageTabs_);
    for (const TableKind kind : {TableKind::Weapons, TableKind::Handling, TableKind::Particle, TableKind::Pedstats}) {
        auto* page = new QWidget(tableTabs_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        // For each table kind, the two matching entries of kGrids (LCS and VCS) make their grids,
        // so grids_[i] always corresponds to kGrids[i].
        for (std::size_t i = 0; i < grids_.size(); ++i) {
            if (kGrids[i].kind != kind)
                continue;
            grids_[i] = new TableGrid(session_, kGrids[i], page);
            // Every grid starts hidden; showGridsOf later shows the open game's one on each page,
            // in the shared place.
            grids_[i]->hide();
            layout->addWidget(grids_[i]->filterBar());
            layout->addWidget(grids_[i]);
        }
        tableTabs_->addTab(page, QString::fromLatin1(tables::tableKindText(kind).data()));
    }
    tableTabs_->setCurrentIndex(0);
    return tableTabs_;
}

void MainWindow::createFileBar()
{
    fileBar_ = new FileBar(this);
    // Reloading reopens the document's current path through openFile, so unsaved changes are asked
    // about first.
    connect(fileBar_, &FileBar::reloadRequested, this,
            [this] { openFile(fromPath(session_.document().filePath())); });
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fileBar_);
    // Takes the tab widget out of the central place and puts it under the file bar with all the
    // stretch, so this must run after createPages.
    layout->addWidget(takeCentralWidget(), 1);
    setCentralWidget(holder);
}

void MainWindow::showDiskState()
{
    // The bar is given the disk state, the unsaved flag and the file's name alone, without its
    // folder.
    fileBar_->showChange(session_.diskState(), session_.hasUnsavedChanges(),
                         fromPath(session_.document().filePath().filename()));
}

void MainWindow::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(0, 0, 0, 0);
    workModeBox_ = statusBox(QStringLiteral("workModeBox"), kFactBoxWidth, skins_, bar);
    unpackedSizeBox_ = statusBox(QStringLiteral("unpackedSizeBox"), kFactBoxWidth, skins_, bar);
    packedSizeBox_ = statusBox(QStringLiteral("packedSizeBox"), kFactBoxWidth, skins_, bar);
    fileNameBox_ = statusBox(QStringLiteral("fileNameBox"), kFileNameBoxWidth, skins_, bar);
    // It narrows when the facts before it take more room than in English.
    fileNameBox_->setMinimumWidth(kLeastFileNameBoxWidth);
    // The cast holds because statusBox made the label as a StatusBox; with eliding, the name is
    // shortened to the width it gets.
    static_cast<StatusBox*>(fileNameBox_)->setElided(true);
    // For a game.dtz in a disc image, the room it has left where it lies.
    // It narrows, the number still in sight, to share the smallest window with the other boxes.
    roomBox_ = statusBox(QStringLiteral("roomBox"), 230, skins_, bar);
    roomBox_->setMinimumWidth(130);
    static_cast<StatusBox*>(roomBox_)->setElided(true);
    roomBox_->hide();
    // Added in the order statusBoxes gives them; the hidden room box keeps its slot for when it is
    // shown.
    for (QLabel* box : statusBoxes())
        bar->addWidget(box);
    // The space a notice is drawn over when there is one.
    auto* rest = new QWidget(bar);
    // An Ignored width means the filler never asks for room; stretch 1 gives it whatever the boxes
    // leave.
    rest->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(rest, 1);
    // A point smaller than the boxes, so that the address fits beside them at the smallest width.
    siteLink_ = new LinkLabel(kMakerSite, bar);
    siteLink_->setObjectName(QStringLiteral("siteLink"));
    QFont linkFont = siteLink_->font();
    linkFont.setPointSize(7);
    siteLink_->setFont(linkFont);
    // Clear of the window's right edge.
    siteLink_->setContentsMargins(0, 0, 6, 0);
    // A permanent widget stays at the right end and is not hidden when a notice covers the normal
    // boxes.
    bar->addPermanentWidget(siteLink_);
    // The window filters the bar's events to refit the link on a resize and to move the window on
    // a drag.
    bar->installEventFilter(this);
    // Empty texts set up the boxes, and their widths, before any file is open.
    showStatus(document::StatusTexts{});
}

std::array<QLabel*, 5> MainWindow::statusBoxes() const
{
    // The same order the boxes were added to the bar in.
    return {workModeBox_, unpackedSizeBox_, packedSizeBox_, fileNameBox_, roomBox_};
}

// The address gives way to the room on disc when the bar cannot show both,
// rather than be drawn over it.
void MainWindow::fitSiteLink()
{
    // Sums each shown box's minimum width: three fact boxes of 145, the file name's 60 and, with
    // room shown, 130, giving 625; on a 700-wide bar, a link whose size hint is 80 needs 705 and
    // is hidden.
    int boxes = 0;
    // By what the bar shows once a notice is gone: the room box is hidden
    // exactly when it has no text, and a notice hides every box for a while.
    for (const QLabel* box : statusBoxes())
        if (box != roomBox_ || !roomBox_->text().isEmpty())
            boxes += box->minimumWidth();
    siteLink_->setVisible(statusBar()->width() >= boxes + siteLink_->sizeHint().width());
}

// Dragging the status bar moves the window.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A resize goes on to the base filter after the refit; it is not consumed.
    if (watched == statusBar() && event->type() == QEvent::Resize)
        fitSiteLink();
    // Only a left press on the bar starts a move, and only once the native window exists;
    // returning true consumes the press.
    if (watched == statusBar() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showStatus(const document::StatusTexts& status)
{
    // Each text is passed through shownText before the box shows it.
    workModeBox_->setText(language::shownText(status.workMode));
    unpackedSizeBox_->setText(language::shownText(status.unpackedSize));
    packedSizeBox_->setText(language::shownText(status.packedSize));
    fileNameBox_->setText(language::shownText(status.fileName));
    // The facts show whole: a translation longer than the English widens its box.
    for (QLabel* box : {workModeBox_, unpackedSizeBox_, packedSizeBox_})
        box->setFixedWidth(std::max(kFactBoxWidth, box->sizeHint().width()));
    // The link is refitted because the widths just set change the sum it compares against.
    fitSiteLink();
    // The box shows the name; its tooltip the whole path (and the path inside a disc image).
    fileNameBox_->setToolTip(session_.isOpen() ? fromUtf8(document::locationText(session_.document().location()))
                                               : QString());
}

// The Close button is not on this list, because it closes the window, which can always be done.
void MainWindow::setFileActionsEnabled(bool enabled)
{
    saveAction_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
    closeAction_->setEnabled(enabled);
    applyPatchAction_->setEnabled(enabled);
    saveCopyAction_->setEnabled(enabled);
    saveAndRunAction_->setEnabled(enabled);
    playerPatchAction_->setEnabled(enabled);
    for (QAction* action : cellEditActions_)
        action->setEnabled(enabled);
}

void MainWindow::hideGrids()
{
    for (TableGrid* grid : grids_)
        grid->hide();
}

void MainWindow::showGridsOf(Game game)
{
    // Exactly the four grids of `game` are shown, one on each table page.
    for (TableGrid* grid : grids_)
        grid->setVisible(grid->gridRef().game == game);
}

void MainWindow::openFile(const QString& path)
{
    // If the user declines to set the current file aside, nothing opens.
    if (!session_.maySetAside())
        return;
    guarded(session_.channel(), [&] {
        // The path is remembered only when opening succeeds; the [&] capture is fine because
        // guarded runs the call before openFile returns.
        if (session_.open(path))
            recentFiles_.remember(path);
    });
}

void MainWindow::chooseAndOpenFile()
{
    const QString path = session_.channel().askOpenFile(FilePurpose::OpenGame);
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        openFile(path);
}

void MainWindow::closeFile()
{
    // When the user declines to set the file aside, it stays open.
    if (session_.maySetAside())
        session_.close();
}

void MainWindow::saveFile()
{
    guarded(session_.channel(), [this] { session_.save(); });
    // When a close was asked for during a save, it happens now; the flag is cleared first, so
    // closeEvent can set it again if a save is still running.
    if (closeAfterSave_) {
        closeAfterSave_ = false;
        close();
    }
}

void MainWindow::showSaveResult(const document::SaveResult& result)
{
    for (const document::SaveEvent& event : result.events) {
        QString text = language::shownText(document::saveEventText(event));
        // A table writer's failure shows its cell before the message, so the message appears with
        // the cell in view.
        if (const auto* failure = std::get_if<document::TableFailure>(&event))
            showFailedCell(*failure);
        else if (std::holds_alternative<document::SaveFileError>(event))
            text = tr("%1\n\nThe file was not saved; nothing on disk was changed.").arg(text);
        session_.channel().showMessage(text);
    }
}

// The cell that did not parse is shown on its page, ready to be corrected; the
// writers after it select their cell (1, 1) where they are.
void MainWindow::showFailedCell(const document::TableFailure& failure)
{
    // Only a failure whose grid is found can show its cell.
    TableGrid* grid = gridOf({failure.kind, failure.game});
    if (grid == nullptr)
        return;
    // Only a cell that did not parse brings its page forward and takes the focus; the others only
    // move their grid's current cell.
    if (failure.cellIsBad) {
        pageTabs_->setCurrentIndex(pageTabs_->indexOf(tableTabs_));
        tableTabs_->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
    }
    grid->showCell(failure.cell);
}

TableGrid* MainWindow::gridOf(GridRef ref) const
{
    // A linear search over the eight grids; nullptr when no grid matches.
    for (TableGrid* grid : grids_)
        if (grid->gridRef() == ref)
            return grid;
    return nullptr;
}

void MainWindow::createTableMenu()
{
    // Every grid and the texture page get the comparison before the menu is made; grids_ must
    // already be filled by createPages.
    for (TableGrid* grid : grids_)
        grid->setComparison(comparison_);
    texturePage_->setComparison(comparison_);
    // The menu asks for the current grid through this callback each time it is used, so it follows
    // the tabs and the work mode.
    tableMenu_ = new TableMenu(session_, comparison_, [this] { return currentGrid(); }, this);
    connect(tableMenu_, &TableMenu::gridChosen, this, &MainWindow::showGridPage);
    connect(tableMenu_, &TableMenu::cellChosen, this, [this](GridRef ref, tables::CellPosition cell) {
        // The page comes forward before the cell is shown, so the cell is made current on a
        // visible grid.
        showGridPage(ref);
        if (TableGrid* grid = gridOf(ref))
            grid->showCell(cell);
    });
}

GridRef MainWindow::currentGrid() const
{
    // With no file open, LCS is used. With Handling as the current tab and a VCS work mode, the
    // result is {Handling, Vcs}.
    const Game game = session_.isOpen() ? tables::gameOf(session_.document().workMode()) : Game::Lcs;
    for (TableGrid* grid : grids_)
        if (grid->parentWidget() == tableTabs_->currentWidget() && grid->gridRef().game == game)
            return grid->gridRef();
    // Weapons is the fallback when no grid on the current tab matches.
    return {TableKind::Weapons, game};
}

void MainWindow::showGridPage(GridRef ref)
{
    TableGrid* grid = gridOf(ref);
    if (grid == nullptr)
        return;
    pageTabs_->setCurrentIndex(pageTabs_->indexOf(tableTabs_));
    tableTabs_->setCurrentWidget(grid->parentWidget());
    // The main window is brought to the front before its grid takes the focus.
    activateWindow();
    grid->setFocus();
}

void MainWindow::applyPatch()
{
    // With no file open, nothing happens, even before the dialog is shown.
    if (!session_.isOpen())
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::OpenPatch);
    if (path.isEmpty())
        return;
    guarded(session_.channel(),
            [&] { session_.channel().showMessage(session_.applyPatchFile(path).messages.join(QLatin1Char('\n'))); });
}

void MainWindow::editPreferences()
{
    // The dialog starts from what is stored, not from the session's current values.
    PreferencesDialog dialog(preferences_.load(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Preferences chosen = dialog.preferences();
    // The choices take effect before they are stored, so they still hold for this run when storing
    // fails.
    session_.setKeepBackup(chosen.keepBackup);
    session_.setEmulatorCommand(chosen.emulatorCommand);
    applyTheme(chosen.theme);
    if (!preferences_.store(chosen))
        session_.channel().showMessage(tr("The preferences could not be stored in %1; they hold until "
                                                      "Quillmore is closed.")
                                           .arg(QDir::toNativeSeparators(preferences_.location())));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // While a save is running the close is refused and remembered; saveFile closes the window once
    // the save returns.
    if (session_.isSaving()) {
        closeAfterSave_ = true;
        event->ignore();
        return;
    }
    // When the user declines to set the file aside, the window stays open.
    if (!session_.maySetAside()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag is accepted only when droppedFile finds a file in its data.
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const auto path = droppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // Opened after the drop has ended, so that the question and any message are not asked inside it.
    QMetaObject::invokeMethod(this, [this, file = *path] { openFile(file); }, Qt::QueuedConnection);
}

void MainWindow::showAbout()
{
    // About and Description are modal and block until they are dismissed.
    AboutWindow about(this);
    about.exec();
}

void MainWindow::showDescription()
{
    DescriptionWindow description(this);
    description.exec();
}

// The display mode and the backdrop belong to the texture page's controller; the window passes
// them through.
settings::DisplayMode MainWindow::displayMode() const { return texturePage_->controller().displayMode(); }
void MainWindow::setDisplayMode(settings::DisplayMode mode) { texturePage_->controller().setDisplayMode(mode); }
settings::Backdrop MainWindow::backdrop() const { return texturePage_->controller().backdrop(); }
void MainWindow::setBackdrop(settings::Backdrop backdrop) { texturePage_->controller().setBackdrop(backdrop); }

QString MainWindow::workModeText() const { return workModeBox_->text(); }
QString MainWindow::unpackedSizeText() const { return unpackedSizeBox_->text(); }
QString MainWindow::packedSizeText() const { return packedSizeBox_->text(); }
QString MainWindow::fileNameText() const { return fileNameBox_->text(); }
// Its text is empty whenever it is hidden for want of a room to show.
QString MainWindow::roomText() const { return roomBox_->text(); }
// The notice's text while it is shown, empty once its ten seconds are over or it has been replaced
// by nothing.
QString MainWindow::noticeText() const { return statusBar()->currentMessage(); }

} // namespace quill::app
