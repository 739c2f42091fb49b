// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"

#include "fixed_tabs.h"
#include "info_windows.h"
#include "link_label.h"
#include "maker.h"
#include "recent_files.h"
#include "skins.h"
#include "startup.h"
#include "table_grid.h"
#include "texture_page.h"
#include "window_font.h"

#include "quillmore_version.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <future>
#include <memory>

using quill::tables::Game;
using quill::tables::TableKind;

namespace {

// The size the layout was designed for. The window opens at the larger of this and the minimum in
// each direction: 734x402 against 750x400 gives 750x402.
const QSize kDesignClientSize{734, 402};
const QSize kMinimumSize{750, 400};
constexpr int kStatusBarHeight = 20;

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::filesystem::path toPath(const QString& path)
{
    // Converted through UTF-16 so that non-Latin-1 file names reach the filesystem intact.
    return std::filesystem::path(path.toStdU16String());
}

// The eight grids in the order the view reset walks them, with their tables.
struct GridPlace {
    const char* name;
    TableKind kind;
    Game game;
};
// grids_[i] holds the grid of kGridPlaces[i]; gridOf, ReadGame and createSettingsPage all rely on
// this shared index.
constexpr GridPlace kGridPlaces[] = {
    {"GridHandlingLCS", TableKind::Handling, Game::Lcs}, {"GridHandlingVCS", TableKind::Handling, Game::Vcs},
    {"GridWeaponsLCS", TableKind::Weapons, Game::Lcs},   {"GridWeaponsVCS", TableKind::Weapons, Game::Vcs},
    {"GridParticleLCS", TableKind::Particle, Game::Lcs}, {"GridParticleVCS", TableKind::Particle, Game::Vcs},
    {"GridPedstatsLCS", TableKind::Pedstats, Game::Lcs}, {"GridPedstatsVCS", TableKind::Pedstats, Game::Vcs},
};

// Opening and saving may take a moment: the cursor says so.
class BusyCursor {
public:
    // The cursor is restored when the object leaves its scope, even when a load or save throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QLabel* statusBox(const QString& name, int width, const std::shared_ptr<const quill::app::SkinSet>& skins,
                  QWidget* parent)
{
    // Each box shares the window's skin set rather than loading its own.
    auto* box = new quill::app::TStatusBox(skins, parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

} // namespace

TFormCore::TFormCore(QWidget* parent)
    : QMainWindow(parent),
      // The first run wrote these pictures; without them the boxes draw plainly.
      skins_(std::make_shared<const quill::app::SkinSet>(
          quill::app::loadSkinSet(quill::app::applicationDataFolder())))
{
    // The order below matters. createPages makes texturePage_, which createHiddenMenus connects
    // to. createMenus and createStatusBar make Close1_, Save1_ and the status boxes that
    // ResetViews uses last.
    setObjectName(QStringLiteral("FormCore"));
    setWindowTitle(QStringLiteral("Quillmore v.") + QString::fromLatin1(quill::kVersion));
    setFont(windowFont());
    setMinimumSize(kMinimumSize);
    resize(kDesignClientSize.expandedTo(kMinimumSize));
    centreOnScreen();
    // These two are replaceable members, so other code can swap the message box and the file
    // dialog. Every message and every file choice in the window goes through them.
    showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    askOpenFile = [this] { return QFileDialog::getOpenFileName(this, QString()); };

    createPages();
    createMenus();
    createHiddenMenus();
    createStatusBar();
    createEditing();
    ResetViews();
}

void TFormCore::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before the window is shown, its frame may be no larger than its client area, so the
        // larger of the two sizes is centred.
        QRect placed(QPoint(0, 0), frameGeometry().size().expandedTo(size()));
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
}

void TFormCore::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    // Open, Save and Close call the same slots as the corner buttons, so both paths run the same
    // checks.
    QAction* open = file->addAction(QStringLiteral("Open"), this, &TFormCore::Open1Click);
    open->setObjectName(QStringLiteral("Open1"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1_ = file->addAction(QStringLiteral("Save"), this, &TFormCore::btnSaveClick);
    Save1_->setObjectName(QStringLiteral("Save1"));
    Save1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Close1_ = file->addAction(QStringLiteral("Close"), this, &TFormCore::Close1Click);
    Close1_->setObjectName(QStringLiteral("Close1"));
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
    // This needs texturePage_, so createPages must run first.
    connect(alphaMode, &QAction::triggered, texturePage_, &TexturePage::Alphamode1Click);
    QAction* swizzled = textures->addAction(QStringLiteral("Swizzled"));
    swizzled->setObjectName(QStringLiteral("Swizzled1"));
    swizzled->setCheckable(true);
    connect(swizzled, &QAction::triggered, texturePage_, &TexturePage::Swizzled1Click);
    addActions({alphaMode, swizzled});
    // The page keeps these actions so that it can read and set their state.
    texturePage_->setViewActions(alphaMode, swizzled);

    QMenu* debug = menuBar()->addMenu(QStringLiteral(" "));
    debug->setObjectName(QStringLiteral("Debug1"));
    debug->menuAction()->setVisible(false);
    // Each tick writes straight into the document's save switches through the pointer, so it
    // changes what the next save leaves out.
    auto& switches = document_.saveSwitches();
    const std::pair<const char*, bool*> dontSave[] = {
        {"Dont save handling", &switches.dontSaveHandling},
        {"Dont save weapons", &switches.dontSaveWeapons},
        {"Dont save pedstats", &switches.dontSavePedstats},
        {"Dont save particle", &switches.dontSaveParticle},
    };
    for (const auto& [caption, flag] : dontSave) {
        QAction* item = debug->addAction(QString::fromLatin1(caption));
        // For example, "Dont save handling" becomes the object name "Dontsavehandling1".
        item->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char(' ')) + QStringLiteral("1"));
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, [flag](bool ticked) { *flag = ticked; });
    }
}

void TFormCore::createPages()
{
    PageControlMain_ = new FixedTabWidget(QStringLiteral("PageControlMain"), QSize(80, 21), this);
    texturePage_ = new TexturePage(document_, PageControlMain_);
    texturePage_->showMessage = [this](const QString& text) { showMessage(text); };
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
    // The corner Close button closes the whole window, going through closeEvent, whereas File >
    // Close only closes the document.
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    PageControlMain_->setCornerWidget(corner, Qt::TopRightCorner);

    setCentralWidget(PageControlMain_);
}

// "settings": one page per table, each holding its LCS and its VCS grid at the same place.
QWidget* TFormCore::createSettingsPage()
{
    auto* PageControl1 = new FixedTabWidget(QStringLiteral("PageControl1"), QSize(60, 21), PageControlMain_);
    // Kept so that showFailedCell can bring this tab forward.
    PageControl1_ = PageControl1;
    const std::pair<const char*, TableKind> pages[] = {{"weapons", TableKind::Weapons},
                                                       {"handling", TableKind::Handling},
                                                       {"particle", TableKind::Particle},
                                                       {"pedstats", TableKind::Pedstats}};
    for (const auto& [caption, kind] : pages) {
        auto* page = new QWidget(PageControl1);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        // Each page takes the grids of its kind from kGridPlaces, in table order. Every grid
        // starts hidden until ReadGame shows the loaded game's set.
        for (std::size_t i = 0; i < grids_.size(); ++i) {
            if (kGridPlaces[i].kind != kind)
                continue;
            auto* grid = new TableGrid(QString::fromLatin1(kGridPlaces[i].name), page);
            // The widget keeps a pointer to the document's Grid. That Grid stays the same across
            // opens, and refresh reads it again.
            grid->setSource(&document_.tables().grid(kind, kGridPlaces[i].game));
            grid->hide();
            layout->addWidget(grid);
            grids_[i] = grid;
        }
        PageControl1->addTab(page, QString::fromLatin1(caption));
    }
    PageControl1->setCurrentIndex(0);
    return PageControl1;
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
    for (QLabel* box : {WorkPlatform_, SizeStatus_, PackedSizeStatus_, lblFileName_})
        bar->addWidget(box);
    // A point smaller than the boxes, so that the address fits beside them at the smallest width.
    auto* link = new quill::app::TLinkLabel(kMakerSite, bar);
    QFont linkFont = link->font();
    linkFont.setPointSize(7);
    link->setFont(linkFont);
    // Clear of the window's right edge.
    link->setContentsMargins(0, 0, 6, 0);
    bar->addPermanentWidget(link);
    // The filter is what lets eventFilter below start a window move.
    bar->installEventFilter(this);
}

// Dragging the status bar moves the window.
bool TFormCore::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the bar itself arrive here, not presses on its boxes. windowHandle is null
    // until the window has a native window. Returning true keeps the bar from handling the press
    // too.
    if (watched == statusBar() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormCore::showStatus(const quill::document::StatusTexts& status)
{
    WorkPlatform_->setText(toQString(status.workMode));
    SizeStatus_->setText(toQString(status.unpackedSize));
    PackedSizeStatus_->setText(toQString(status.packedSize));
    lblFileName_->setText(toQString(status.fileName));
}

void TFormCore::setSaveEnabled(bool enabled)
{
    // The menu item and the corner button are always switched together.
    Save1_->setEnabled(enabled);
    btnSave_->setEnabled(enabled);
}

void TFormCore::hideGrids()
{
    for (TableGrid* grid : grids_)
        grid->hide();
}

void TFormCore::refreshGrids()
{
    for (TableGrid* grid : grids_)
        grid->refresh();
}

void TFormCore::ResetViews()
{
    // unsaved_ may still be null here, so it is checked before forget is called.
    if (unsaved_ != nullptr)
        unsaved_->forget();
    // The document is closed first. The grids are then hidden and refreshed against the closed
    // document, and the texture page, the status boxes and the Close and Save commands are cleared
    // after them.
    document_.close();
    hideGrids();
    refreshGrids();
    texturePage_->reset();
    showStatus(quill::document::StatusTexts{});
    Close1_->setEnabled(false);
    setSaveEnabled(false);
}

void TFormCore::LoadFile(const QString& path)
{
    quill::document::LoadResult result;
    {
        // The busy cursor covers only the load, so any message that follows shows the normal
        // cursor.
        const BusyCursor busy;
        result = document_.LoadFile(toPath(path));
    }
    // A file that could not be opened leaves the cleared status as it is. Any other failure still
    // shows what was read.
    if (result.outcome != quill::document::LoadOutcome::CannotOpen)
        showStatus(result.status);
    if (!result.ok()) {
        // When there is detail, it follows the message after a blank line.
        showMessage(result.detail.empty() ? toQString(result.message)
                                          : toQString(result.message) + QStringLiteral("\n\n") + toQString(result.detail));
        return;
    }
    // All grids are hidden first; ReadGame then shows only the loaded game's four.
    hideGrids();
    ReadGame(quill::tables::gameOf(document_.workMode()));
}

// ReadLCS and ReadVCS: saving is enabled, "hud" shown, the four tables of the game filled and shown.
void TFormCore::ReadGame(Game game)
{
    // Save is enabled here even though the four grids were only just filled.
    setSaveEnabled(true);
    texturePage_->ReadTextures();
    refreshGrids();
    Close1_->setEnabled(true);
    for (std::size_t i = 0; i < grids_.size(); ++i)
        grids_[i]->setVisible(kGridPlaces[i].game == game);
}

void TFormCore::guarded(const std::function<void()>& command)
{
    // Any std::exception becomes a message box, and the window stays as the throw left it.
    try {
        command();
    } catch (const std::exception& error) {
        showMessage(QString::fromUtf8(error.what()));
    }
}

void TFormCore::openFile(const QString& path)
{
    // This is refused during a save. It is also refused when maySetDocumentAside returns false, in
    // which case the open document is kept.
    if (saving_ || !maySetDocumentAside())
        return;
    guarded([&] {
        ResetViews();
        LoadFile(path);
    });
    // Only a file that actually opened goes into the recent list.
    if (document_.isOpen())
        recentFiles_->remember(path);
}

void TFormCore::Open1Click()
{
    if (saving_)
        return;
    const QString path = askOpenFile();
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    openFile(path);
}

void TFormCore::Close1Click()
{
    if (saving_ || !maySetDocumentAside())
        return;
    ResetViews();
}

// Save: the edits go into the image at once; the deflate over the file, which
// takes a moment on a real image, runs while the window keeps painting.
void TFormCore::btnSaveClick()
{
    if (!document_.isOpen() || saving_)
        return;
    // This runs before the edits are put into the image, so text still being typed reaches the
    // Grid first.
    commitOpenEdits();
    guarded([this] {
        quill::document::SaveResult result;
        {
            const BusyCursor busy;
            result = document_.putEditsIntoImage();
            // The file is written only when result.check is set; noteSave and showSaveResult run
            // either way.
            if (result.check)
                writeImageKeepingWindowPainted(result);
        }
        noteSave(result);
        // Saved cells count as read now: repaint their marks, keeping selection and scrolling.
        for (TableGrid* grid : grids_)
            grid->viewport()->update();
        showSaveResult(result);
    });
    // Set by closeEvent while the save was running. Closing again now goes through closeEvent with
    // saving_ false.
    if (closeAfterSave_) {
        closeAfterSave_ = false;
        close();
    }
}

void TFormCore::writeImageKeepingWindowPainted(quill::document::SaveResult& result)
{
    // The worker's last step is to settle the promise, and outcome.get() waits for that, so this
    // function cannot return while the worker still uses result or loop.
    QEventLoop loop;
    auto written = std::make_shared<std::promise<void>>();
    std::future<void> outcome = written->get_future();
    // A pooled thread: its memory stays at hand from one save to the next.
    QThreadPool::globalInstance()->start([this, &result, &loop, written] {
        std::exception_ptr failure;
        try {
            document_.writeImageToFile(result);
        } catch (...) {
            failure = std::current_exception();
        }
        // The quit is queued, so it takes effect even when the worker finishes before loop.exec
        // has started: the event waits in the queue until then.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        // Last: the window waits for this before the loop goes.
        failure ? written->set_exception(failure) : written->set_value();
    });
    // Timers and queued calls still run during the loop. saving_ makes Open, Close, Save and
    // closing the window turn them away.
    saving_ = true;
    // Paint, resize and timer events go on; keys and clicks wait until the file
    // is written, so nothing is edited while the worker reads the image.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    saving_ = false;
    // This rethrows the worker's exception. In btnSaveClick that exception leaves the guarded
    // lambda, so noteSave and showSaveResult are skipped and only the error is shown.
    outcome.get();
}

void TFormCore::showSaveResult(const quill::document::SaveResult& result)
{
    // One message is shown for each save event. A table failure also brings its cell into view,
    // and a file error adds a note that the disk was left as it was.
    for (const quill::document::SaveEvent& event : result.events) {
        QString text = toQString(quill::document::saveEventText(event));
        if (const auto* failure = std::get_if<quill::document::TableFailure>(&event))
            showFailedCell(*failure);
        else if (std::holds_alternative<quill::document::SaveFileError>(event))
            text += QStringLiteral("\n\nThe file was not saved; nothing on disk was changed.");
        showMessage(text);
    }
}

// The cell that did not parse is shown on its page, ready to be corrected; the
// writers after it select their cell (1, 1) where they are.
void TFormCore::showFailedCell(const quill::document::TableFailure& failure)
{
    TableGrid* grid = gridOf(failure.kind, failure.game);
    if (grid == nullptr)
        return;
    if (failure.cellIsBad) {
        PageControlMain_->setCurrentIndex(PageControlMain_->indexOf(PageControl1_));
        PageControl1_->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
    }
    // The cell is selected in every case; only a bad cell also switches pages and takes the focus.
    grid->showCell(failure.cell);
}

TableGrid* TFormCore::gridOf(TableKind kind, Game game) const
{
    for (std::size_t i = 0; i < grids_.size(); ++i)
        if (kGridPlaces[i].kind == kind && kGridPlaces[i].game == game)
            return grids_[i];
    // Null when no grid has that kind and game.
    return nullptr;
}

void TFormCore::closeEvent(QCloseEvent* event)
{
    if (saving_) {
        // The close is postponed rather than refused; btnSaveClick closes the window once the file
        // is written.
        closeAfterSave_ = true;
        event->ignore();
        return;
    }
    if (!maySetDocumentAside()) {
        event->ignore();
        return;
    }
    // The base class accepts the event, and the window closes.
    QMainWindow::closeEvent(event);
}

void TFormCore::About1Click()
{
    // The dialog is modal: exec returns only when it is closed.
    TAboutForm about(this);
    about.exec();
}

void TFormCore::Description1Click()
{
    TDescriptionForm description(this);
    description.exec();
}

// These pass straight through to the texture page.
int TFormCore::displayMode() const { return texturePage_->displayMode(); }
void TFormCore::setDisplayMode(int mode) { texturePage_->setDisplayMode(mode); }
int TFormCore::backdrop() const { return texturePage_->backdrop(); }
void TFormCore::setBackdrop(int backdrop) { texturePage_->setBackdrop(backdrop); }

// These return the texts exactly as the status boxes show them.
QString TFormCore::workModeText() const { return WorkPlatform_->text(); }
QString TFormCore::unpackedSizeText() const { return SizeStatus_->text(); }
QString TFormCore::packedSizeText() const { return PackedSizeStatus_->text(); }
QString TFormCore::fileNameText() const { return lblFileName_->text(); }
