// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_page.h"

#include "app/look/flow_layout.h"
#include "app/look/skins.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "app/session/external_edits.h"
#include "app/session/texture_controller.h"
#include "app/texture_page/palette_view.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_gallery.h"
#include "app/texture_page/texture_list_rows.h"
#include "textures/texture_error.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QPushButton>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quill::app {

using settings::DisplayMode;
using textures::MipPage;

namespace {

// The dictionary list, the texture list and the filter with the gallery button beside it all share
// this width, so the left column lines up.
constexpr int kListWidth = 183;
const QSize kToolButtonSize{32, 23};

// A one-line label that never widens its window: a text too long for it loses its middle to "…".
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The text is drawn elided to the label's current width, ignoring QLabel's own drawing. Paired
    // with an Ignored horizontal size policy, a long text never asks for more room.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
    }
};

// The display-mode buttons' pictures: colours, alpha as grey, colours over a checkerboard.
QIcon displayModeIcon(DisplayMode mode)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const bool alpha = mode == DisplayMode::Alpha;
    const bool mixed = mode == DisplayMode::Mixed;
    // In mixed mode, 4-pixel squares alternate white and grey by ((x + y) / 4) % 2, beneath a
    // partly transparent circle.
    if (mixed) {
        for (int y = 0; y < 16; y += 4)
            for (int x = 0; x < 16; x += 4)
                painter.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(204, 204, 204) : QColor(Qt::white));
    }
    QLinearGradient gradient(0, 0, 16, 16);
    // Alpha mode gets a white-to-black circle. The colour modes get red to blue, at reduced alpha
    // in mixed mode so the checkerboard shows through.
    gradient.setColorAt(0, alpha ? QColor(Qt::white) : QColor(230, 60, 40, mixed ? 200 : 255));
    gradient.setColorAt(1, alpha ? QColor(Qt::black) : QColor(40, 90, 230, mixed ? 90 : 255));
    painter.setBrush(gradient);
    painter.setPen(QColor(80, 80, 80));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

QToolButton* toolButton(const QString& name, const QString& hint, const QIcon& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setFixedSize(kToolButtonSize);
    button->setAutoRaise(true);
    return button;
}

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Values are bold and at least 48 pixels wide.
    label->setMinimumWidth(48);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// This text serves both as the mode buttons' tooltip and as the menu action's text. Colours shares
// the "disabled" caption.
QString alphaModeCaption(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::Alpha: return TexturePage::tr("Alpha Mode: enabled");
    case DisplayMode::Mixed: return TexturePage::tr("Alpha Mode: mixed");
    case DisplayMode::Colours: break;
    }
    return TexturePage::tr("Alpha Mode: disabled");
}

} // namespace

// Order matters: thumbnails_ exists before createControls hands it to the delegate. previewPanel_,
// palette_ and the buttons exist before the later steps connect to them. The palette actions exist
// before showLists enables them.
TexturePage::TexturePage(EditorSession& session, QWidget* parent)
    : QWidget(parent), session_(session), controller_(new TextureController(session, this))
{
    setObjectName(QStringLiteral("texturePage"));
    // The maker receives list rows, which showLists fills one per texture row from the controller.
    thumbnails_ = new ThumbnailCache([this](int row) { return controller_->thumbnail(row); }, this);
    createControls();
    createInspectionControls();
    createShortcuts();
    createPaletteActions();
    listenToController();
    showDisplayMode(controller_->displayMode());
    showLists();
}

void TexturePage::listenToController()
{
    // Rebuilding the lists runs through guarded, so a failure reaches the user channel instead of
    // the signal's sender.
    connect(controller_, &TextureController::texturesListed, this, [this] { guarded([this] { showLists(); }); });
    connect(controller_, &TextureController::textureSelected, this, &TexturePage::showSelectedTexture);
    connect(controller_, &TextureController::levelSelected, this, [this](MipPage level) {
        // Blocking keeps setting the page from reaching the currentChanged handler, which would
        // call selectLevel again.
        const QSignalBlocker block(mipPageSelector_);
        mipPageSelector_->setCurrentIndex(static_cast<int>(level.page()));
    });
    connect(controller_, &TextureController::levelShown, this, &TexturePage::showLevel);
    connect(controller_, &TextureController::displayModeChanged, this, &TexturePage::showDisplayMode);
    connect(controller_, &TextureController::backdropChanged, previewPanel_, &PreviewPanel::setBackdrop);
    connect(controller_, &TextureController::zoomChanged, previewPanel_, &PreviewPanel::setZoom);
    connect(controller_, &TextureController::swizzledChanged, this, &TexturePage::showSwizzled);
    connect(controller_, &TextureController::texturesEdited, this, [this] {
        // The changed texture's thumbnail is made again when it is next shown.
        thumbnails_->clear();
        textureList_->viewport()->update();
    });
    connect(controller_, &TextureController::unsavedRowsChanged, this, &TexturePage::showUnsavedMarks);
    connect(controller_, &TextureController::importOutcomeChanged, this, &TexturePage::showImportOutcome);
}

void TexturePage::createControls()
{
    dictionaryList_ = new QComboBox(this);
    dictionaryList_->setObjectName(QStringLiteral("dictionaryList"));
    dictionaryList_->setFixedWidth(kListWidth);
    dictionaryList_->setMaxVisibleItems(30);
    // Rows set by the program itself are set with the signals blocked.
    connect(dictionaryList_, &QComboBox::currentIndexChanged, this,
            [this](int row) { guarded([&] { chooseDictionaryRow(row); }); });

    textureList_ = new QListWidget(this);
    textureList_->setObjectName(QStringLiteral("textureList"));
    textureList_->setFixedWidth(kListWidth);
    // The delegate is parented to the list, so the list owns it.
    textureList_->setItemDelegate(new TextureItemDelegate(*thumbnails_, *textureList_));
    connect(thumbnails_, &ThumbnailCache::made, textureList_->viewport(), qOverload<>(&QWidget::update));
    // Every item has the same size in either mode, as sizeHint shows, so uniform sizes are safe.
    textureList_->setUniformItemSizes(true);
    connect(textureList_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes from a cleared list or a filter that matched nothing; no texture is
        // selected then.
        if (row >= 0)
            guarded([this, row] { controller_->selectTexture(row); });
    });
    connect(textureList_, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { saveShownPicture(); }); });

    textureFilter_ = new QLineEdit(this);
    textureFilter_->setObjectName(QStringLiteral("textureFilter"));
    // The filter leaves room for the gallery button and the 2-pixel spacing of its row.
    textureFilter_->setFixedWidth(kListWidth - kToolButtonSize.width() - 2);
    textureFilter_->setPlaceholderText(tr("Find texture"));
    textureFilter_->setClearButtonEnabled(true);
    connect(textureFilter_, &QLineEdit::textChanged, this,
            [this](const QString& part) { guarded([&] { filterTextureRows(*textureList_, part); }); });

    exportButton_ = toolButton(QStringLiteral("exportButton"), tr("Export"),
                               style()->standardIcon(QStyle::SP_DialogSaveButton), this);
    importButton_ = toolButton(QStringLiteral("importButton"), tr("Import"),
                               style()->standardIcon(QStyle::SP_DialogOpenButton), this);
    connect(exportButton_, &QToolButton::clicked, this, [this] { guarded([this] { exportTexture(); }); });
    connect(importButton_, &QToolButton::clicked, this, [this] { guarded([this] { importTexture(); }); });

    const auto modeButton = [this](const char* name, DisplayMode mode) {
        return toolButton(QString::fromLatin1(name), alphaModeCaption(mode), displayModeIcon(mode), this);
    };
    coloursButton_ = modeButton("coloursButton", DisplayMode::Colours);
    alphaButton_ = modeButton("alphaButton", DisplayMode::Alpha);
    mixedButton_ = modeButton("mixedButton", DisplayMode::Mixed);
    // The group is exclusive by default. Button ids are the modes' numbers, so idClicked can map
    // back to a mode, and an id that maps to no mode is ignored.
    auto* modes = new QButtonGroup(this);
    const std::pair<QToolButton*, DisplayMode> buttons[] = {
        {coloursButton_, DisplayMode::Colours}, {alphaButton_, DisplayMode::Alpha}, {mixedButton_, DisplayMode::Mixed}};
    for (const auto& [button, mode] : buttons) {
        button->setCheckable(true);
        modes->addButton(button, settings::numberOf(mode));
    }
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto mode = settings::displayModeFromNumber(id))
            guarded([&] { controller_->setDisplayMode(*mode); });
    });

    // This button starts checked and hidden. showSwizzled keeps it in step with the controller, as
    // it does the menu action.
    swizzledButton_ = toolButton(QStringLiteral("swizzledButton"), tr("Swizzled"), QIcon(), this);
    swizzledButton_->setCheckable(true);
    swizzledButton_->setChecked(true);
    swizzledButton_->hide();
    connect(swizzledButton_, &QToolButton::clicked, this,
            [this](bool checked) { guarded([&] { controller_->setSwizzled(checked); }); });

    previewPanel_ = new PreviewPanel(this);
    // Zoom and backdrop chosen in the panel go to the controller. The controller's own signals set
    // them back on the panel.
    connect(previewPanel_, &PreviewPanel::zoomChanged, controller_, &TextureController::setZoom);
    connect(previewPanel_, &PreviewPanel::backdropChanged, controller_, &TextureController::setBackdrop);

    mipPageSelector_ = new MipPageSelector(this);
    mipPageSelector_->setObjectName(QStringLiteral("mipPageSelector"));
    mipPageSelector_->setToolTip(tr("Mip level: 0 is the full size, each next one half as large"));
    mipPageSelector_->setExpanding(false);
    mipPageSelector_->setDrawBase(false);
    // A texture has a dozen levels at most: every page fits, and the bar takes no room for scroll buttons.
    mipPageSelector_->setUsesScrollButtons(false);
    mipPageSelector_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Pages filled by the program itself are filled with the signals blocked.
    connect(mipPageSelector_, &QTabBar::currentChanged, this, [this](int index) {
        // Removing every page gives -1. That only happens with signals blocked, but the guard
        // keeps -1 away from selectLevel.
        if (index >= 0)
            guarded([&] { controller_->selectLevel(MipPage::fromPage(static_cast<std::uint32_t>(index))); });
    });

    widthLabel_ = valueLabel(QStringLiteral("widthLabel"), this);
    heightLabel_ = valueLabel(QStringLiteral("heightLabel"), this);
    bitsPerPixelLabel_ = valueLabel(QStringLiteral("bitsPerPixelLabel"), this);
    offsetLabel_ = valueLabel(QStringLiteral("offsetLabel"), this);
    // What the last import did, beside the pages it acted on.
    importOutcomeLabel_ = new ElidingLabel(this);
    importOutcomeLabel_->setObjectName(QStringLiteral("importOutcomeLabel"));
    // Ignored means the outcome text never widens the page. ElidingLabel shortens it, and
    // showImportOutcome puts the full text in the tooltip.
    importOutcomeLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // This button gets its icon, tooltip and action from editExternallyAction_ in
    // createPaletteActions.
    externalEditButton_ = new QToolButton(this);
    externalEditButton_->setObjectName(QStringLiteral("externalEditButton"));
    externalEditButton_->setAutoRaise(true);
    externalEditButton_->setFixedSize(kToolButtonSize);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(1);
    for (QToolButton* button : {exportButton_, importButton_, externalEditButton_})
        tools->addWidget(button);
    tools->addSpacing(8);
    for (QToolButton* button : {coloursButton_, alphaButton_, mixedButton_, swizzledButton_})
        tools->addWidget(button);
    tools->addSpacing(8);
    showAsReadButton_ = new QToolButton(this);
    showAsReadButton_->setObjectName(QStringLiteral("showAsReadButton"));
    showAsReadButton_->setText(tr("Show as read"));
    showAsReadButton_->setToolTip(
        tr("Show the texture as the file holds it, without its unsaved import (or hold Space over the preview)"));
    showAsReadButton_->setCheckable(true);
    showAsReadButton_->setAutoRaise(true);
    showAsReadButton_->setFixedHeight(kToolButtonSize.height());
    tools->addWidget(showAsReadButton_);
    tools->addStretch();

    // Each caption stays with its value; the pairs wrap to a second line only
    // where a translation makes them wider than the page.
    auto* values = new QWidget(this);
    // Each caption-value pair is added as one widget, so a wrap never separates a caption from its
    // value.
    valueFlow_ = new FlowLayout(2, values);
    const std::pair<QString, QLabel*> captionedValues[] = {{tr("   Width:"), widthLabel_},
                                                           {tr("   Height:"), heightLabel_},
                                                           {tr("    Bits per pixel:"), bitsPerPixelLabel_},
                                                           {tr("   Offset:"), offsetLabel_}};
    for (const auto& [caption, value] : captionedValues) {
        auto* pair = new QWidget(values);
        auto* pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->setSpacing(2);
        pairLayout->addWidget(new QLabel(caption, pair));
        pairLayout->addWidget(value);
        valueFlow_->addWidget(pair);
    }

    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(12);
    pageRow->addWidget(mipPageSelector_);
    pageRow->addWidget(importOutcomeLabel_, 1);
    // The stretch under the palette keeps it at the top beside the preview.
    palette_ = new PaletteView(this);
    auto* paletteColumn = new QVBoxLayout;
    paletteColumn->setContentsMargins(0, 0, 0, 0);
    paletteColumn->addWidget(palette_);
    paletteColumn->addStretch();
    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(4);
    previewRow->addWidget(previewPanel_, 1);
    previewRow->addLayout(paletteColumn);
    auto* pagedPreview = new QVBoxLayout;
    pagedPreview->setSpacing(0);
    pagedPreview->addLayout(pageRow);
    pagedPreview->addLayout(previewRow, 1);

    // showExternalEdits fills this bar with one row per open edit and hides it when there are
    // none.
    externalEditBar_ = new QWidget(this);
    externalEditBar_->setObjectName(QStringLiteral("externalEditBar"));
    externalEditBar_->setLayout(new QVBoxLayout);
    externalEditBar_->layout()->setContentsMargins(0, 0, 0, 0);
    externalEditBar_->hide();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    page->addWidget(externalEditBar_);
    // Column 0 has the dictionary list on row 0 and the filter and texture list over rows 1–2.
    // Column 1 has the tools, the paged preview, the values and the pixel readout on rows 0–3.
    // Only column 1 and row 1 stretch.
    auto* layout = new QGridLayout;
    page->addLayout(layout, 1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(dictionaryList_, 0, 0);
    layout->addLayout(tools, 0, 1);
    galleryButton_ = toolButton(QStringLiteral("galleryButton"), tr("Show the textures as thumbnails"),
                                style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    galleryButton_->setCheckable(true);
    // Switching view is not routed through guarded, unlike the controller calls.
    connect(galleryButton_, &QToolButton::toggled, this, [this](bool on) { showAsGallery(*textureList_, on); });
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(2);
    filterRow->addWidget(textureFilter_);
    filterRow->addWidget(galleryButton_);
    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    list->addLayout(filterRow);
    list->addWidget(textureList_);
    layout->addLayout(list, 1, 0, 2, 1);
    layout->addLayout(pagedPreview, 1, 1);
    layout->addWidget(values, 2, 1);
    pixelReadoutLabel_ = new QLabel(this);
    pixelReadoutLabel_->setObjectName(QStringLiteral("pixelReadoutLabel"));
    // The readout can be selected with the mouse, so its text can be copied.
    pixelReadoutLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(pixelReadoutLabel_, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
}

void TexturePage::createInspectionControls()
{
    connect(previewPanel_, &PreviewPanel::pixelHovered, this, &TexturePage::showPixelReadout);
    connect(previewPanel_, &PreviewPanel::pointerLeftPicture, pixelReadoutLabel_, &QLabel::clear);
    connect(palette_, &PaletteView::chosenChanged, this, &TexturePage::markChosenPixels);
    connect(showAsReadButton_, &QToolButton::toggled, this, [this] { guarded([this] { askForAsRead(); }); });
    // Key events go to whichever of these widgets has focus, so the filter sits on the panel, its
    // viewport and the texture list to catch Space.
    previewPanel_->installEventFilter(this);
    previewPanel_->viewport()->installEventFilter(this);
    textureList_->installEventFilter(this);
}

void TexturePage::createShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, Qt::ShortcutContext context, auto action) {
        auto* made = new QShortcut(keys, this);
        made->setContext(context);
        connect(made, &QShortcut::activated, this, action);
    };
    // The zoom keys act while the page is shown, wherever the focus is: after
    // opening a file it rests outside the page, on the file bar or a list.
    const auto zoomIn = [this] { controller_->setZoom(previewPanel_->zoomedIn()); };
    // The panel computes the next zoom step and the controller sets it. Its zoomChanged signal
    // then updates the panel.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), Qt::WindowShortcut, zoomIn);
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), Qt::WindowShortcut, zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), Qt::WindowShortcut,
             [this] { controller_->setZoom(previewPanel_->zoomedOut()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), Qt::WindowShortcut, [this] { controller_->setZoom(kFitZoom); });
    // This shortcut only acts with focus inside the page. Clearing the palette choice emits
    // chosenChanged, which clears the marked pixels.
    shortcut(QKeySequence(Qt::Key_Escape), Qt::WidgetWithChildrenShortcut, [this] { palette_->choose(std::nullopt); });
}

// Space held over the preview shows the texture as read until it is let go.
bool TexturePage::eventFilter(QObject* watched, QEvent* event)
{
    // Space only starts the hold when pressed over the preview. A release counts wherever the
    // pointer is, so pressing over the preview, moving off and letting go still ends the hold.
    // Auto-repeats are ignored, and a release while not held is swallowed without effect.
    const bool press = event->type() == QEvent::KeyPress;
    if (press || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && (!press || pointerOverPreview())) {
            if (press || spaceHeld_)
                setAsReadHeld(press);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TexturePage::pointerOverPreview() const
{
    // Key events carry no pointer position, so the cursor's global position is mapped into the
    // panel.
    return previewPanel_->isVisible() && previewPanel_->rect().contains(previewPanel_->mapFromGlobal(QCursor::pos()));
}

void TexturePage::setAsReadHeld(bool held)
{
    // A repeated press or release does not ask the controller again.
    if (held == spaceHeld_)
        return;
    spaceHeld_ = held;
    guarded([this] { askForAsRead(); });
}

void TexturePage::askForAsRead()
{
    // The texture is shown as read while either the button is checked or Space is held.
    controller_->setAsReadWanted(showAsReadButton_->isChecked() || spaceHeld_);
}

void TexturePage::showLists()
{
    const bool open = controller_->isOpen();
    {
        const QSignalBlocker block(dictionaryList_);
        // The dictionaries come from a fixed table, so the list is filled once, on the first
        // showing while open, and cleared when nothing is open.
        if (!open)
            dictionaryList_->clear();
        else if (dictionaryList_->count() == 0)
            for (auto dictionary : textures::kDictionaries)
                dictionaryList_->addItem(QString::fromUtf8(textures::dictionaryName(dictionary).data()));
    }
    dictionaryList_->setEnabled(open);
    showDictionaryRow();
    // Rows now stand for other textures, so old thumbnails must not be reused.
    thumbnails_->clear();
    {
        // Blocking keeps clearing and refilling from emitting currentRowChanged and selecting
        // textures along the way.
        const QSignalBlocker block(textureList_);
        textureList_->clear();
        for (const std::string& row : controller_->textureRows())
            textureList_->addItem(QString::fromStdString(row));
    }
    // The refused row stands for no texture: nothing to show, export or import.
    exportButton_->setEnabled(controller_->hasTextures());
    importButton_->setEnabled(controller_->hasTextures());
    exportPaletteAction_->setEnabled(controller_->hasTextures());
    importPaletteAction_->setEnabled(controller_->hasTextures());
    editExternallyAction_->setEnabled(controller_->hasTextures());
    // The preview is hidden when nothing is open or the open file was refused.
    previewPanel_->setPreviewVisible(open && !controller_->isRefused());
    // Until a texture is selected, the level bar holds one blank, disabled page.
    resetPages();
    mipPageSelector_->setVisible(open);
    showUnsavedMarks();
    showComparedMarks();
    // With no row current yet, the filter makes its first shown row current, which shows that texture.
    if (open)
        filterTextureRows(*textureList_, textureFilter_->text());
}

// Makes the drop-down list name the dictionary shown, also after a choice that did not happen.
void TexturePage::showDictionaryRow()
{
    if (!controller_->isOpen())
        return;
    const QSignalBlocker block(dictionaryList_);
    // The combo rows follow textures::kDictionaries, so the dictionary's number is its row.
    dictionaryList_->setCurrentIndex(static_cast<int>(controller_->dictionary()));
}

void TexturePage::chooseDictionaryRow(int row)
{
    // Row -1 comes from clearing the combo. A row past the table has no dictionary.
    if (row < 0 || row >= static_cast<int>(std::size(textures::kDictionaries)))
        return;
    try {
        controller_->selectDictionary(textures::kDictionaries[row]);
    } catch (const textures::TextureError&) {
        // The combo goes back to the dictionary still shown before the error is passed on for
        // guarded to report.
        showDictionaryRow();
        throw;
    }
}

void TexturePage::showSelectedTexture(int row)
{
    {
        // Blocking keeps the programmatic row change from calling selectTexture again.
        const QSignalBlocker block(textureList_);
        textureList_->setCurrentRow(row);
    }
    fillPages();
    // The button is only usable when the newly selected texture has an unsaved import.
    showAsReadButton_->setEnabled(controller_->selectedHasUnsavedImport());
}

void TexturePage::showUnsavedMarks()
{
    markTextureRows(*textureList_, controller_->unsavedImportRows());
    showAsReadButton_->setEnabled(controller_->selectedHasUnsavedImport());
}

void TexturePage::resetPages()
{
    const QSignalBlocker block(mipPageSelector_);
    // Signals are blocked, so removing and adding pages selects no level.
    while (mipPageSelector_->count() > 0)
        mipPageSelector_->removeTab(0);
    mipPageSelector_->addTab(QString());
    mipPageSelector_->setEnabled(false);
}

void TexturePage::fillPages()
{
    const QSignalBlocker block(mipPageSelector_);
    while (mipPageSelector_->count() > 0)
        mipPageSelector_->removeTab(0);
    // A mip count of 0 still offers its one level, as page "0".
    for (std::uint32_t page = 0; page < controller_->levelCount(); ++page)
        mipPageSelector_->addTab(QString::number(page));
    // The current page is set to the controller's level before the bar is enabled.
    mipPageSelector_->setCurrentIndex(static_cast<int>(controller_->level().page()));
    mipPageSelector_->setEnabled(true);
}

void TexturePage::showLevel()
{
    const LevelFacts facts = controller_->facts();
    widthLabel_->setText(facts.width);
    heightLabel_->setText(facts.height);
    bitsPerPixelLabel_->setText(facts.bitsPerPixel);
    offsetLabel_->setText(facts.offset);
    // A value's new width does not reach the flow of captions by itself.
    valueFlow_->invalidate();
    // A level that cannot be decoded shows its failure text in place of the picture.
    if (controller_->failure().isEmpty())
        previewPanel_->showPicture(controller_->picture());
    else
        previewPanel_->showFailure(controller_->failure());
    palette_->showSwatches(controller_->swatches());
    // The new level has other pixels, so the chosen colour's marks and the readout under the still
    // pointer are worked out again.
    markChosenPixels();
    showReadoutUnderPointer();
}

void TexturePage::showDisplayMode(DisplayMode mode)
{
    coloursButton_->setChecked(mode == DisplayMode::Colours);
    alphaButton_->setChecked(mode == DisplayMode::Alpha);
    mixedButton_->setChecked(mode == DisplayMode::Mixed);
    // The menu action is null until setViewActions hands it over.
    if (displayModeAction_ != nullptr)
        displayModeAction_->setText(alphaModeCaption(mode));
}

void TexturePage::cycleDisplayMode()
{
    guarded([this] { controller_->cycleDisplayMode(); });
}

void TexturePage::showSwizzled(bool swizzled)
{
    swizzledButton_->setChecked(swizzled);
    if (swizzledAction_ != nullptr)
        swizzledAction_->setChecked(swizzled);
}

void TexturePage::toggleSwizzled()
{
    guarded([this] { controller_->toggleSwizzled(); });
}

void TexturePage::showImportOutcome(const QString& outcome)
{
    importOutcomeLabel_->setText(outcome);
    importOutcomeLabel_->setToolTip(outcome);
}

void TexturePage::exportTexture()
{
    // With no selected entry there is nothing to export. An empty path means the dialog was
    // cancelled.
    if (controller_->selectedEntry() == nullptr)
        return;
    const QString path =
        session_.channel().askTextureExportFile(controller_->lastFolder(), controller_->proposedFileName());
    if (!path.isEmpty())
        controller_->exportTexture(path);
}

void TexturePage::importTexture()
{
    if (controller_->selectedEntry() == nullptr)
        return;
    // The answer carries the path and the dialog's choices. An empty path means the import was
    // cancelled.
    const ImportAnswer answer = session_.channel().askTextureImportFile(controller_->importQuestion());
    if (!answer.path.isEmpty())
        controller_->importTexture(answer);
}

void TexturePage::createPaletteActions()
{
    // Each action starts disabled until showLists finds textures. Its slot, a member pointer, runs
    // through guarded.
    const auto action = [this](const char* name, const QString& text, void (TexturePage::*slot)()) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setEnabled(false);
        connect(made, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
        return made;
    };
    exportPaletteAction_ = action("exportPaletteAction", tr("Export palette…"), &TexturePage::exportPalette);
    importPaletteAction_ = action("importPaletteAction", tr("Import palette…"), &TexturePage::importPalette);
    editExternallyAction_ =
        action("editExternallyAction", tr("Edit in external program"), &TexturePage::editExternally);
    editExternallyAction_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    editExternallyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E acts while the page is shown, wherever the focus is, as the zoom keys do.
    editExternallyAction_->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the page so that its Ctrl+E shortcut is live while the page is shown.
    addAction(editExternallyAction_);
    externalEditButton_->setDefaultAction(editExternallyAction_);
    // One separator action is shared by all three context menus.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // The texture list, the preview and the palette offer them on their context menus.
    for (QWidget* widget : std::initializer_list<QWidget*>{textureList_, previewPanel_, palette_}) {
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
        widget->addActions({editExternallyAction_, separator, exportPaletteAction_, importPaletteAction_});
    }
    connect(&controller_->externalEdits(), &ExternalEdits::editsChanged, this, &TexturePage::showExternalEdits);
    palette_->setToolTip(tr("Double-click an entry to change its colour"));
    connect(palette_, &PaletteView::entryActivated, this,
            [this](std::uint8_t index) { guarded([this, index] { editPaletteEntry(index); }); });
}

void TexturePage::editExternally()
{
    controller_->editExternally();
}

void TexturePage::showExternalEdits()
{
    // Rows are rebuilt from scratch on every change. Each is hidden at once, but deleted later,
    // because the clicked Stop button may still be on the stack.
    QLayout* rows = externalEditBar_->layout();
    // A row's Stop button may be the one that asked for this: rows go once its click is over.
    while (QLayoutItem* item = rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    const std::vector<ExternalEdit>& edits = controller_->externalEdits().edits();
    // The Stop button captures its index, which holds until the next editsChanged brings a
    // rebuild.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const ExternalEdit& edit = edits[i];
        auto* row = new QWidget(externalEditBar_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(4, 0, 4, 0);
        QString text = tr("%1 is open in an outside program; each save there is imported.")
                           .arg(edit.textureName);
        // When the last save there failed to import, the row says why instead.
        if (!edit.problem.isEmpty())
            text = tr("%1 is open in an outside program; its last save was not imported: %2")
                       .arg(edit.textureName, edit.problem);
        auto* label = new QLabel(text, row);
        label->setObjectName(QStringLiteral("externalEditText"));
        // The tooltip gives the working file's path in the platform's separators.
        label->setToolTip(QDir::toNativeSeparators(edit.workFile));
        label->setWordWrap(true);
        auto* stop = new QPushButton(tr("Stop"), row);
        stop->setObjectName(QStringLiteral("stopExternalEditButton"));
        connect(stop, &QPushButton::clicked, this,
                [this, i] { guarded([this, i] { controller_->externalEdits().stop(static_cast<int>(i)); }); });
        line->addWidget(label, 1);
        line->addWidget(stop);
        rows->addWidget(row);
    }
    externalEditBar_->setVisible(!edits.empty());
}

void TexturePage::editPaletteEntry(std::uint8_t index)
{
    // The colours are copied, and an index past the palette does nothing.
    const std::vector<textures::PaletteColour> colours = controller_->paletteColours();
    if (index >= colours.size())
        return;
    const textures::PaletteColour& current = colours[index];
    const auto chosen = session_.channel().askColour(
        tr("Palette entry %1").arg(index), QColor(current.r, current.g, current.b, current.alpha.value_or(255)));
    // A cancelled colour dialog changes nothing.
    if (!chosen)
        return;
    // The chosen colour's alpha is always passed, even for an entry that had none.
    controller_->setPaletteEntry(index, {static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                                         static_cast<std::uint8_t>(chosen->blue()),
                                         static_cast<std::uint8_t>(chosen->alpha())});
}

void TexturePage::exportPalette()
{
    if (controller_->selectedEntry() == nullptr)
        return;
    const QString path = session_.channel().askSaveFile(FilePurpose::ExportPalette, controller_->proposedPaletteName());
    if (!path.isEmpty())
        controller_->exportPalette(path);
}

void TexturePage::importPalette()
{
    if (controller_->selectedEntry() == nullptr)
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::ImportPalette);
    if (!path.isEmpty())
        controller_->importPalette(path);
}

void TexturePage::saveShownPicture()
{
    // Only a level actually shown can be saved; double-clicking before one is shown does nothing.
    if (!controller_->shownLevel())
        return;
    const QString path = session_.channel().askSaveFile(FilePurpose::SavePicture, controller_->proposedPictureName());
    if (!path.isEmpty())
        controller_->saveShownPicture(path);
}

QString TexturePage::pixelReadout() const
{
    return pixelReadoutLabel_->text();
}

void TexturePage::showPixelReadout(QPoint pixel)
{
    // The pixel's coordinates come from the preview and are cast to unsigned for the controller.
    pixelReadoutLabel_->setText(
        controller_->pixelReadout(static_cast<std::uint32_t>(pixel.x()), static_cast<std::uint32_t>(pixel.y())));
}

// After a level change the pointer may not have moved, so no hover event comes; the readout is
// worked out from the cursor's current position.
void TexturePage::showReadoutUnderPointer()
{
    const QWidget* view = previewPanel_->viewport();
    const QPoint point = view->mapFromGlobal(QCursor::pos());
    // A pointer outside the viewport, or over no picture pixel, clears the readout.
    const auto pixel = view->rect().contains(point) ? previewPanel_->pixelAt(point) : std::nullopt;
    if (pixel)
        showPixelReadout(*pixel);
    else
        pixelReadoutLabel_->clear();
}

void TexturePage::markChosenPixels()
{
    const auto chosen = palette_->chosen();
    const auto& level = controller_->shownLevel();
    // An empty list with width 0 clears the marks when no entry is chosen or no level is shown.
    if (!chosen || !level) {
        previewPanel_->setMarkedPixels({}, 0);
        return;
    }
    // The pixels using the chosen entry go to the panel along with the shown level's width.
    previewPanel_->setMarkedPixels(controller_->pixelsUsing(*chosen), static_cast<int>(level->width));
}

// Both actions are used at once, so neither may be null. Afterwards showDisplayMode and
// showSwizzled keep them in step.
void TexturePage::setViewActions(QAction* alphaMode, QAction* swizzled)
{
    displayModeAction_ = alphaMode;
    swizzledAction_ = swizzled;
    displayModeAction_->setText(alphaModeCaption(controller_->displayMode()));
    swizzledAction_->setChecked(controller_->swizzled());
}

void TexturePage::setComparison(const ComparisonState& comparison)
{
    // Until this is called, comparison_ is null and no row is marked as differing.
    comparison_ = &comparison;
    connect(comparison_, &ComparisonState::changed, this, &TexturePage::showComparedMarks);
}

void TexturePage::showComparedMarks()
{
    std::set<int> rows;
    // Each list row is asked by its position as the texture index within the shown dictionary.
    // Without textures or a comparison, every mark is cleared.
    if (comparison_ != nullptr && controller_->hasTextures())
        for (int row = 0; row < textureList_->count(); ++row)
            if (comparison_->textureDiffers(controller_->dictionary(), static_cast<std::uint32_t>(row)))
                rows.insert(row);
    markDifferingTextureRows(*textureList_, rows);
}

void TexturePage::setSkins(std::shared_ptr<const SkinSet> skins)
{
    mipPageSelector_->setSkins(std::move(skins));
}

void TexturePage::guarded(const std::function<void()>& command)
{
    // Commands run through app::guarded with the session's channel. A TextureError rethrown by
    // chooseDictionaryRow, for example, ends up there.
    app::guarded(session_.channel(), command);
}

} // namespace quill::app
