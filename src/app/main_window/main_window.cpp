// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/main_window.h"

#include "app/grids/table_grid.h"
#include "app/look/fixed_tabs.h"
#include "app/look/link_label.h"
#include "app/look/maker.h"
#include "app/look/skins.h"
#include "app/look/theme.h"
#include "app/look/window_font.h"
#include "app/main_window/edit_menu.h"
#include "app/main_window/file_bar.h"
#include "app/main_window/preferences_dialog.h"
#include "app/main_window/recent_files_menu.h"
#include "app/main_window/table_menu.h"
#include "app/main_window/window_caption.h"
#include "app/preferences/preferences.h"
#include "app/preferences/recent_files.h"
#include "app/preferences/user_store.h"
#include "app/session/app_paths.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "app/startup/info_windows.h"
#include "app/texture_page/texture_page.h"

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
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

namespace quill::app {

using tables::Game;
using tables::TableKind;

namespace {

const QSize kDesignClientSize{734, 402};
constexpr int kStatusBarHeight = 20;

// The eight grids in the order the view reset walks them.
constexpr GridRef kGrids[] = {
    {TableKind::Handling, Game::Lcs}, {TableKind::Handling, Game::Vcs}, {TableKind::Weapons, Game::Lcs},
    {TableKind::Weapons, Game::Vcs},  {TableKind::Particle, Game::Lcs}, {TableKind::Particle, Game::Vcs},
    {TableKind::Pedstats, Game::Lcs}, {TableKind::Pedstats, Game::Vcs},
};

QLabel* statusBox(const QString& name, int width, const std::shared_ptr<const SkinSet>& skins, QWidget* parent)
{
    auto* box = new TStatusBox(skins, parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

} // namespace

TFormCore::TFormCore(EditorSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session),
      // The first run wrote these pictures; without them the boxes draw plainly.
      skins_(std::make_shared<const SkinSet>(loadSkinSet(GetTempDir()))),
      recentFiles_(std::make_unique<RecentFiles>()),
      programCaption_(QStringLiteral("Quillmore v.") + QString::fromLatin1(kVersion))
{
    setObjectName(QStringLiteral("FormCore"));
    setWindowTitle(programCaption_);
    setFont(windowFont());
    setMinimumSize(minimumWindowSize());
    resize(kDesignClientSize.expandedTo(minimumWindowSize()));
    centreOnScreen();

    createPages();
    createFileBar();
    createTableCommands();
    createMenus();
    createHiddenMenus();
    createEditMenu();
    createStatusBar();
    setAcceptDrops(true);
    listenToSession();
    setFileCommandsEnabled(session_.isOpen());
    session_.setKeepBackup(loadPreferences(*openUserStore()).keepBackup);
}

TFormCore::~TFormCore() = default;

void TFormCore::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void TFormCore::listenToSession()
{
    connect(&session_, &EditorSession::opened, this, [this] {
        setFileCommandsEnabled(true);
        showGridsOf(tables::gameOf(session_.document().workMode()));
    });
    connect(&session_, &EditorSession::closed, this, [this] {
        hideGrids();
        setFileCommandsEnabled(false);
    });
    connect(&session_, &EditorSession::statusChanged, this, &TFormCore::showStatus);
    connect(&session_, &EditorSession::unsavedChanged, this, [this](bool unsaved) {
        setWindowTitle(windowCaption(programCaption_, unsaved));
        showDiskState();
    });
    connect(&session_, &EditorSession::diskChanged, this, &TFormCore::showDiskState);
    connect(&session_, &EditorSession::saved, this, &TFormCore::showSaveResult);
}

void TFormCore::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QAction* open = file->addAction(QStringLiteral("Open"), this, &TFormCore::Open1Click);
    open->setObjectName(QStringLiteral("Open1"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addMenu(createRecentFilesMenu(*recentFiles_, [this](const QString& path) { openFile(path); }, file));
    Save1_ = file->addAction(QStringLiteral("Save"), this, &TFormCore::btnSaveClick);
    Save1_->setObjectName(QStringLiteral("Save1"));
    Save1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Close1_ = file->addAction(QStringLiteral("Close"), this, &TFormCore::Close1Click);
    Close1_->setObjectName(QStringLiteral("Close1"));
    ApplyPatch1_ = file->addAction(QString::fromUtf8("Apply patch\u2026"), this, &TFormCore::ApplyPatch1Click);
    ApplyPatch1_->setObjectName(QStringLiteral("ApplyPatch1"));
    tableCommands_->addFileCommands(*file);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Shortcuts work from anywhere in the window.
    addActions({open, Save1_, exit});

    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Description"), this, &TFormCore::Description1Click)
        ->setObjectName(QStringLiteral("Description1"));
    QAction* about = help->addAction(QStringLiteral("About"), this, &TFormCore::About1Click);
    about->setObjectName(QStringLiteral("About1"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(about);
}

// The "View" menu and the " " menu are never shown; the window carries their
// actions, so that Ctrl+A works although no visible menu offers it.
void TFormCore::createHiddenMenus()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    view->menuAction()->setVisible(false);
    QMenu* textures = view->addMenu(QStringLiteral("Textures"));
    QAction* alphaMode = textures->addAction(QStringLiteral("Alpha mode"));
    alphaMode->setObjectName(QStringLiteral("Alphamode1"));
    alphaMode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(alphaMode, &QAction::triggered, texturePage_, &TexturePage::Alphamode1Click);
    QAction* swizzled = textures->addAction(QStringLiteral("Swizzled"));
    swizzled->setObjectName(QStringLiteral("Swizzled1"));
    swizzled->setCheckable(true);
    connect(swizzled, &QAction::triggered, texturePage_, &TexturePage::Swizzled1Click);
    addActions({alphaMode, swizzled});
    texturePage_->setViewActions(alphaMode, swizzled);

    QMenu* debug = menuBar()->addMenu(QStringLiteral(" "));
    debug->setObjectName(QStringLiteral("Debug1"));
    debug->menuAction()->setVisible(false);
    auto& switches = session_.document().saveSwitches();
    const std::pair<const char*, bool*> dontSave[] = {
        {"Dont save handling", &switches.dontSaveHandling},
        {"Dont save weapons", &switches.dontSaveWeapons},
        {"Dont save pedstats", &switches.dontSavePedstats},
        {"Dont save particle", &switches.dontSaveParticle},
    };
    for (const auto& [caption, flag] : dontSave) {
        QAction* item = debug->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char(' ')) + QStringLiteral("1"));
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, [flag](bool ticked) { *flag = ticked; });
    }
}

// Edit, between File and Help: undo and redo over the session's stack.
void TFormCore::createEditMenu()
{
    QMenu* edit = app::createEditMenu(&session_.undoStack(), this);
    tableCommands_->addEditCommands(*edit);
    edit->addSeparator();
    edit->addAction(QString::fromUtf8("Preferences\u2026"), this, &TFormCore::Preferences1Click)
        ->setObjectName(QStringLiteral("Preferences1"));
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);
    addActions(edit->actions());
}

void TFormCore::createPages()
{
    PageControlMain_ = new FixedTabWidget(QStringLiteral("PageControlMain"), QSize(80, 21), this);
    texturePage_ = new TexturePage(session_, PageControlMain_);
    texturePage_->setSkins(skins_);
    PageControlMain_->addTab(texturePage_, QStringLiteral("textures"));
    PageControlMain_->addTab(createSettingsPage(), QStringLiteral("settings"));
    PageControlMain_->setCurrentIndex(0);

    auto* corner = new QWidget(PageControlMain_);
    auto* buttons = new QHBoxLayout(corner);
    buttons->setContentsMargins(0, 0, 2, 0);
    buttons->setSpacing(4);
    btnSave_ = new QPushButton(QStringLiteral("Save"), corner);
    btnSave_->setObjectName(QStringLiteral("btnSave"));
    btnClose_ = new QPushButton(QStringLiteral("Close"), corner);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {btnSave_, btnClose_}) {
        button->setFixedSize(72, 21);
        buttons->addWidget(button);
    }
    connect(btnSave_, &QPushButton::clicked, this, &TFormCore::btnSaveClick);
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    PageControlMain_->setCornerWidget(corner, Qt::TopRightCorner);

    setCentralWidget(PageControlMain_);
}

// "settings": one page per table, each holding its LCS and its VCS grid at the same place.
QWidget* TFormCore::createSettingsPage()
{
    PageControl1_ = new FixedTabWidget(QStringLiteral("PageControl1"), QSize(60, 21), PageControlMain_);
    for (const TableKind kind : {TableKind::Weapons, TableKind::Handling, TableKind::Particle, TableKind::Pedstats}) {
        auto* page = new QWidget(PageControl1_);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        for (std::size_t i = 0; i < grids_.size(); ++i) {
            if (kGrids[i].kind != kind)
                continue;
            grids_[i] = new TableGrid(session_, kGrids[i], page);
            grids_[i]->hide();
            layout->addWidget(grids_[i]);
        }
        PageControl1_->addTab(page, QString::fromLatin1(tables::tableKindText(kind).data()));
    }
    PageControl1_->setCurrentIndex(0);
    return PageControl1_;
}

void TFormCore::createFileBar()
{
    fileBar_ = new FileBar(this);
    connect(fileBar_, &FileBar::reloadRequested, this,
            [this] { openFile(fromPath(session_.document().filePath())); });
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fileBar_);
    layout->addWidget(takeCentralWidget(), 1);
    setCentralWidget(holder);
}

void TFormCore::showDiskState()
{
    fileBar_->showChange(session_.diskState(), session_.hasUnsavedChanges(),
                         fromPath(session_.document().filePath().filename()));
}

void TFormCore::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(kStatusBarHeight);
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(0, 0, 0, 0);
    WorkPlatform_ = statusBox(QStringLiteral("WorkPlatform"), 145, skins_, bar);
    SizeStatus_ = statusBox(QStringLiteral("SizeStatus"), 145, skins_, bar);
    PackedSizeStatus_ = statusBox(QStringLiteral("PackedSizeStatus"), 145, skins_, bar);
    lblFileName_ = statusBox(QStringLiteral("lblFileName"), 153, skins_, bar);
    static_cast<TStatusBox*>(lblFileName_)->setElided(true);
    for (QLabel* box : {WorkPlatform_, SizeStatus_, PackedSizeStatus_, lblFileName_})
        bar->addWidget(box);
    // A point smaller than the boxes, so that the address fits beside them at the smallest width.
    auto* link = new TLinkLabel(kMakerSite, bar);
    QFont linkFont = link->font();
    linkFont.setPointSize(7);
    link->setFont(linkFont);
    // Clear of the window's right edge.
    link->setContentsMargins(0, 0, 6, 0);
    bar->addPermanentWidget(link);
    bar->installEventFilter(this);
    showStatus(document::StatusTexts{});
}

// Dragging the status bar moves the window.
bool TFormCore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == statusBar() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormCore::showStatus(const document::StatusTexts& status)
{
    WorkPlatform_->setText(fromUtf8(status.workMode));
    SizeStatus_->setText(fromUtf8(status.unpackedSize));
    PackedSizeStatus_->setText(fromUtf8(status.packedSize));
    lblFileName_->setText(fromUtf8(status.fileName));
    // The box shows the name; its tooltip the whole path.
    lblFileName_->setToolTip(session_.isOpen() ? fromPath(session_.document().filePath()) : QString());
}

void TFormCore::setFileCommandsEnabled(bool enabled)
{
    Save1_->setEnabled(enabled);
    btnSave_->setEnabled(enabled);
    Close1_->setEnabled(enabled);
    ApplyPatch1_->setEnabled(enabled);
}

void TFormCore::hideGrids()
{
    for (TableGrid* grid : grids_)
        grid->hide();
}

void TFormCore::showGridsOf(Game game)
{
    for (TableGrid* grid : grids_)
        grid->setVisible(grid->gridRef().game == game);
}

void TFormCore::openFile(const QString& path)
{
    if (session_.isSaving() || !session_.maySetAside())
        return;
    guarded(session_.channel(), [&] {
        if (session_.open(path))
            recentFiles_->remember(path);
    });
}

void TFormCore::Open1Click()
{
    if (session_.isSaving())
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::OpenGame);
    if (!path.isEmpty())
        openFile(path);
}

void TFormCore::Close1Click()
{
    if (session_.isSaving() || !session_.maySetAside())
        return;
    session_.close();
}

void TFormCore::btnSaveClick()
{
    guarded(session_.channel(), [this] { session_.save(); });
    if (closeAfterSave_) {
        closeAfterSave_ = false;
        close();
    }
}

void TFormCore::showSaveResult(const document::SaveResult& result)
{
    for (const document::SaveEvent& event : result.events) {
        QString text = fromUtf8(document::saveEventText(event));
        if (const auto* failure = std::get_if<document::TableFailure>(&event))
            showFailedCell(*failure);
        else if (std::holds_alternative<document::SaveFileError>(event))
            text += QStringLiteral("\n\nThe file was not saved; nothing on disk was changed.");
        session_.channel().showMessage(text);
    }
}

// The cell that did not parse is shown on its page, ready to be corrected; the
// writers after it select their cell (1, 1) where they are.
void TFormCore::showFailedCell(const document::TableFailure& failure)
{
    TableGrid* grid = gridOf({failure.kind, failure.game});
    if (grid == nullptr)
        return;
    if (failure.cellIsBad) {
        PageControlMain_->setCurrentIndex(PageControlMain_->indexOf(PageControl1_));
        PageControl1_->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
    }
    grid->showCell(failure.cell);
}

TableGrid* TFormCore::gridOf(GridRef ref) const
{
    for (TableGrid* grid : grids_)
        if (grid->gridRef() == ref)
            return grid;
    return nullptr;
}

void TFormCore::createTableCommands()
{
    comparison_ = new ComparisonState(session_, this);
    for (TableGrid* grid : grids_)
        grid->setComparison(*comparison_);
    texturePage_->setComparison(*comparison_);
    tableCommands_ = new TableCommands(session_, *comparison_, [this] { return currentGrid(); }, this);
    connect(tableCommands_, &TableCommands::gridChosen, this, &TFormCore::showGridPage);
    connect(tableCommands_, &TableCommands::cellChosen, this, [this](GridRef ref, tables::CellPosition cell) {
        showGridPage(ref);
        if (TableGrid* grid = gridOf(ref))
            grid->showCell(cell);
    });
}

GridRef TFormCore::currentGrid() const
{
    const Game game = session_.isOpen() ? tables::gameOf(session_.document().workMode()) : Game::Lcs;
    for (TableGrid* grid : grids_)
        if (grid->parentWidget() == PageControl1_->currentWidget() && grid->gridRef().game == game)
            return grid->gridRef();
    return {TableKind::Weapons, game};
}

void TFormCore::showGridPage(GridRef ref)
{
    TableGrid* grid = gridOf(ref);
    if (grid == nullptr)
        return;
    PageControlMain_->setCurrentIndex(PageControlMain_->indexOf(PageControl1_));
    PageControl1_->setCurrentWidget(grid->parentWidget());
    activateWindow();
    grid->setFocus();
}

void TFormCore::ApplyPatch1Click()
{
    if (!session_.isOpen())
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::OpenPatch);
    if (path.isEmpty())
        return;
    guarded(session_.channel(),
            [&] { session_.channel().showMessage(session_.applyPatchFile(path).messages.join(QLatin1Char('\n'))); });
}

void TFormCore::Preferences1Click()
{
    const auto store = openUserStore();
    PreferencesDialog dialog(loadPreferences(*store), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Preferences chosen = dialog.preferences();
    session_.setKeepBackup(chosen.keepBackup);
    applyTheme(chosen.theme);
    if (!storePreferences(*store, chosen))
        session_.channel().showMessage(QStringLiteral("The preferences could not be stored in %1; they hold until "
                                                      "Quillmore is closed.")
                                           .arg(QDir::toNativeSeparators(store->fileName())));
}

void TFormCore::closeEvent(QCloseEvent* event)
{
    if (session_.isSaving()) {
        closeAfterSave_ = true;
        event->ignore();
        return;
    }
    if (!session_.maySetAside()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TFormCore::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void TFormCore::dropEvent(QDropEvent* event)
{
    const auto path = droppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // Opened after the drop has ended, so that the question and any message are not asked inside it.
    QMetaObject::invokeMethod(this, [this, file = *path] { openFile(file); }, Qt::QueuedConnection);
}

void TFormCore::About1Click()
{
    TAboutForm about(this);
    about.exec();
}

void TFormCore::Description1Click()
{
    TDescriptionForm description(this);
    description.exec();
}

settings::DisplayMode TFormCore::displayMode() const { return texturePage_->displayMode(); }
void TFormCore::setDisplayMode(settings::DisplayMode mode) { texturePage_->setDisplayMode(mode); }
settings::Backdrop TFormCore::backdrop() const { return texturePage_->backdrop(); }
void TFormCore::setBackdrop(settings::Backdrop backdrop) { texturePage_->setBackdrop(backdrop); }

QString TFormCore::workModeText() const { return WorkPlatform_->text(); }
QString TFormCore::unpackedSizeText() const { return SizeStatus_->text(); }
QString TFormCore::packedSizeText() const { return PackedSizeStatus_->text(); }
QString TFormCore::fileNameText() const { return lblFileName_->text(); }

} // namespace quill::app
