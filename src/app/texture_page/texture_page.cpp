// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_page.h"

#include "app/look/skins.h"
#include "app/session/app_paths.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "app/texture_page/palette_view.h"
#include "app/session/preview_files.h"
#include "app/texture_page/preview_panel.h"
#include "app/texture_page/texture_file_dialogs.h"
#include "app/texture_page/texture_gallery.h"
#include "app/texture_page/texture_list_rows.h"
#include "dtz/file_io.h"
#include "textures/inspection.h"
#include "textures/texture_error.h"
#include "textures/texture_files.h"
#include "textures/texture_level.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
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

#include <cstring>
#include <filesystem>

namespace quill::app {

using settings::DisplayMode;
using textures::MipPage;
using textures::TextureEntry;
using textures::TextureFileKind;
using textures::TexturePreview;

namespace {

constexpr int kListWidth = 183;
const QSize kToolButtonSize{32, 23};

QImage imageOf(const std::vector<std::uint8_t>& bytes, const char* format)
{
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format);
}

// A one-line label that never widens its window: a text too long for it loses its middle to "…".
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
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
    if (mixed) {
        for (int y = 0; y < 16; y += 4)
            for (int x = 0; x < 16; x += 4)
                painter.fillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? QColor(204, 204, 204) : QColor(Qt::white));
    }
    QLinearGradient gradient(0, 0, 16, 16);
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
    label->setMinimumWidth(48);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QString alphaModeCaption(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::Alpha: return QStringLiteral("Alpha Mode: enabled");
    case DisplayMode::Mixed: return QStringLiteral("Alpha Mode: mixed");
    case DisplayMode::Colours: break;
    }
    return QStringLiteral("Alpha Mode: disabled");
}

// A thumbnail as the gallery draws it.
QImage imageOf(const textures::RgbaPicture& picture)
{
    QImage image(static_cast<int>(picture.width), static_cast<int>(picture.height), QImage::Format_RGBA8888);
    for (std::uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), &picture.pixels[std::size_t{y} * picture.width],
                    std::size_t{picture.width} * sizeof(textures::Rgba));
    return image;
}

} // namespace

TexturePage::TexturePage(EditorSession& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("texturePage"));
    thumbnails_ = new ThumbnailCache([this](int row) { return makeThumbnail(row); }, this);
    createControls();
    createInspectionControls();
    createShortcuts();
    listenToSession();
    reset();
}

void TexturePage::listenToSession()
{
    connect(&session_, &EditorSession::opened, this, [this] { guarded([this] { listDictionaries(); }); });
    connect(&session_, &EditorSession::closed, this, &TexturePage::reset);
    connect(&session_, &EditorSession::texturesChanged, this, [this] { guarded([this] { showTextureEdits(); }); });
    connect(&session_, &EditorSession::texturesReset, this,
            [this] { guarded([this] { showShownDictionaryInList(); }); });
    connect(&session_, &EditorSession::unsavedChanged, this, &TexturePage::showUnsavedMarks);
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
    textureList_->setItemDelegate(new TextureItemDelegate(*thumbnails_, *textureList_));
    connect(thumbnails_, &ThumbnailCache::made, textureList_->viewport(), qOverload<>(&QWidget::update));
    textureList_->setUniformItemSizes(true);
    connect(textureList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            guarded([this] { showSelectedTexture(); });
    });
    connect(textureList_, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { saveShownPicture(); }); });

    textureFilter_ = new QLineEdit(this);
    textureFilter_->setObjectName(QStringLiteral("textureFilter"));
    textureFilter_->setFixedWidth(kListWidth - kToolButtonSize.width() - 2);
    textureFilter_->setPlaceholderText(QStringLiteral("Find texture"));
    textureFilter_->setClearButtonEnabled(true);
    connect(textureFilter_, &QLineEdit::textChanged, this,
            [this](const QString& part) { guarded([&] { filterTextureRows(*textureList_, part); }); });

    exportButton_ = toolButton(QStringLiteral("exportButton"), QStringLiteral("Export"),
                               style()->standardIcon(QStyle::SP_DialogSaveButton), this);
    importButton_ = toolButton(QStringLiteral("importButton"), QStringLiteral("Import"),
                               style()->standardIcon(QStyle::SP_DialogOpenButton), this);
    connect(exportButton_, &QToolButton::clicked, this, [this] { guarded([this] { exportTexture(); }); });
    connect(importButton_, &QToolButton::clicked, this, [this] { guarded([this] { importTexture(); }); });

    const auto modeButton = [this](const char* name, DisplayMode mode) {
        return toolButton(QString::fromLatin1(name), alphaModeCaption(mode), displayModeIcon(mode), this);
    };
    coloursButton_ = modeButton("coloursButton", DisplayMode::Colours);
    alphaButton_ = modeButton("alphaButton", DisplayMode::Alpha);
    mixedButton_ = modeButton("mixedButton", DisplayMode::Mixed);
    auto* modes = new QButtonGroup(this);
    const std::pair<QToolButton*, DisplayMode> buttons[] = {
        {coloursButton_, DisplayMode::Colours}, {alphaButton_, DisplayMode::Alpha}, {mixedButton_, DisplayMode::Mixed}};
    for (const auto& [button, mode] : buttons) {
        button->setCheckable(true);
        modes->addButton(button, settings::numberOf(mode));
    }
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto mode = settings::displayModeFromNumber(id))
            guarded([&] { setDisplayMode(*mode); });
    });

    swizzledButton_ = toolButton(QStringLiteral("swizzledButton"), QStringLiteral("Swizzled"), QIcon(), this);
    swizzledButton_->setCheckable(true);
    swizzledButton_->setChecked(true);
    swizzledButton_->hide();
    connect(swizzledButton_, &QToolButton::clicked, this, [this] { guarded([this] { applySwizzledChoice(); }); });

    previewPanel_ = new PreviewPanel(this);

    mipPageSelector_ = new MipPageSelector(this);
    mipPageSelector_->setObjectName(QStringLiteral("mipPageSelector"));
    mipPageSelector_->setToolTip(QStringLiteral("Mip level: 0 is the full size, each next one half as large"));
    mipPageSelector_->setExpanding(false);
    mipPageSelector_->setDrawBase(false);
    // A texture has a dozen levels at most: every page fits, and the bar takes no room for scroll buttons.
    mipPageSelector_->setUsesScrollButtons(false);
    mipPageSelector_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Pages filled by the program itself are filled with the signals blocked.
    connect(mipPageSelector_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            guarded([this] { redraw(); });
    });

    widthLabel_ = valueLabel(QStringLiteral("widthLabel"), this);
    heightLabel_ = valueLabel(QStringLiteral("heightLabel"), this);
    bitsPerPixelLabel_ = valueLabel(QStringLiteral("bitsPerPixelLabel"), this);
    offsetLabel_ = valueLabel(QStringLiteral("offsetLabel"), this);
    // What the last import did, beside the pages it acted on.
    importOutcomeLabel_ = new ElidingLabel(this);
    importOutcomeLabel_->setObjectName(QStringLiteral("importOutcomeLabel"));
    importOutcomeLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(1);
    for (QToolButton* button : {exportButton_, importButton_})
        tools->addWidget(button);
    tools->addSpacing(8);
    for (QToolButton* button : {coloursButton_, alphaButton_, mixedButton_, swizzledButton_})
        tools->addWidget(button);
    tools->addSpacing(8);
    showAsReadButton_ = new QToolButton(this);
    showAsReadButton_->setObjectName(QStringLiteral("showAsReadButton"));
    showAsReadButton_->setText(QStringLiteral("Show as read"));
    showAsReadButton_->setToolTip(
        QStringLiteral("Show the texture as the file holds it, without its unsaved import (or hold Space over the preview)"));
    showAsReadButton_->setCheckable(true);
    showAsReadButton_->setAutoRaise(true);
    showAsReadButton_->setFixedHeight(kToolButtonSize.height());
    tools->addWidget(showAsReadButton_);
    tools->addStretch();

    auto* values = new QHBoxLayout;
    values->setSpacing(2);
    values->addWidget(new QLabel(QStringLiteral("   Width:"), this));
    values->addWidget(widthLabel_);
    values->addWidget(new QLabel(QStringLiteral("   Height:"), this));
    values->addWidget(heightLabel_);
    values->addWidget(new QLabel(QStringLiteral("    Bits per pixel:"), this));
    values->addWidget(bitsPerPixelLabel_);
    values->addWidget(new QLabel(QStringLiteral("   Offset:"), this));
    values->addWidget(offsetLabel_);
    values->addStretch();

    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(12);
    pageRow->addWidget(mipPageSelector_);
    pageRow->addWidget(importOutcomeLabel_, 1);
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

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(dictionaryList_, 0, 0);
    layout->addLayout(tools, 0, 1);
    galleryButton_ = toolButton(QStringLiteral("galleryButton"), QStringLiteral("Show the textures as thumbnails"),
                                style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    galleryButton_->setCheckable(true);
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
    layout->addLayout(values, 2, 1);
    pixelReadoutLabel_ = new QLabel(this);
    pixelReadoutLabel_->setObjectName(QStringLiteral("pixelReadoutLabel"));
    pixelReadoutLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(pixelReadoutLabel_, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    setDisplayMode(DisplayMode::Colours);
}

void TexturePage::createInspectionControls()
{
    connect(previewPanel_, &PreviewPanel::pixelHovered, this, &TexturePage::showPixelReadout);
    connect(previewPanel_, &PreviewPanel::pointerLeftPicture, pixelReadoutLabel_, &QLabel::clear);
    connect(palette_, &PaletteView::chosenChanged, this, &TexturePage::markChosenPixels);
    connect(showAsReadButton_, &QToolButton::toggled, this, [this] { guarded([this] { showAsReadIfWanted(); }); });
    previewPanel_->installEventFilter(this);
    previewPanel_->viewport()->installEventFilter(this);
    textureList_->installEventFilter(this);
}

void TexturePage::createShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* made = new QShortcut(keys, this);
        made->setContext(Qt::WidgetWithChildrenShortcut);
        connect(made, &QShortcut::activated, this, action);
    };
    const auto zoomIn = [this] { previewPanel_->setZoom(previewPanel_->zoomedIn()); };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), zoomIn);
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { previewPanel_->setZoom(previewPanel_->zoomedOut()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { previewPanel_->setZoom(PreviewPanel::kFit); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { palette_->choose(std::nullopt); });
}

// Space held over the preview shows the texture as read until it is let go.
bool TexturePage::eventFilter(QObject* watched, QEvent* event)
{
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
    return previewPanel_->isVisible() && previewPanel_->rect().contains(previewPanel_->mapFromGlobal(QCursor::pos()));
}

void TexturePage::setAsReadHeld(bool held)
{
    if (held == spaceHeld_)
        return;
    spaceHeld_ = held;
    guarded([this] { showAsReadIfWanted(); });
}

bool TexturePage::selectedHasUnsavedImport() const
{
    const int row = textureList_->currentRow();
    return selectedEntry() != nullptr &&
           session_.unsavedImportRows(session_.document().textures().dictionary).contains(row);
}

bool TexturePage::asReadWanted() const
{
    return (showAsReadButton_->isChecked() || spaceHeld_) && selectedHasUnsavedImport();
}

void TexturePage::showAsReadIfWanted()
{
    const bool wanted = asReadWanted();
    if (wanted != asReadShown_) {
        asReadShown_ = wanted;
        redraw();
    }
}

QImage TexturePage::makeThumbnail(int row) const
{
    const auto& entries = session_.document().textures().index.entries;
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return {};
    try {
        return imageOf(textures::textureThumbnail(session_.document().textureStream().bytes(),
                                                  session_.document().workMode(),
                                                  entries[static_cast<std::size_t>(row)]));
    } catch (const textures::TextureError&) {
        return {};
    }
}

textures::DecodedLevel TexturePage::decodeShownLevel(const TextureEntry& entry, MipPage page) const
{
    const dtz::WorkMode mode = session_.document().workMode();
    const bool swizzled = swizzledButton_->isChecked();
    if (!asReadShown_)
        return textures::decodeLevel(session_.document().textureStream().bytes(), mode, entry, page, swizzled);
    const std::vector<std::uint8_t> asRead = session_.textureBytesAsRead(textureList_->currentRow());
    TextureEntry copied = entry;
    copied.dataOffset = 0;
    return textures::decodeLevel(asRead, mode, copied, page, swizzled);
}

QString TexturePage::pixelReadout() const
{
    return pixelReadoutLabel_->text();
}

void TexturePage::showPixelReadout(QPoint pixel)
{
    std::optional<textures::PixelReadout> readout;
    if (shownLevel_)
        readout = textures::readPixel(*shownLevel_, static_cast<std::uint32_t>(pixel.x()),
                                      static_cast<std::uint32_t>(pixel.y()));
    pixelReadoutLabel_->setText(readout ? QString::fromStdString(textures::readoutText(*readout)) : QString());
}

// The readout of a new level (as read, another page) tells the pixel the pointer rests on now.
void TexturePage::showReadoutUnderPointer()
{
    const QWidget* view = previewPanel_->viewport();
    const QPoint point = view->mapFromGlobal(QCursor::pos());
    const auto pixel = view->rect().contains(point) ? previewPanel_->pixelAt(point) : std::nullopt;
    if (pixel)
        showPixelReadout(*pixel);
    else
        pixelReadoutLabel_->clear();
}

void TexturePage::markChosenPixels()
{
    const auto chosen = palette_->chosen();
    if (!chosen || !shownLevel_) {
        previewPanel_->setMarkedPixels({}, 0);
        return;
    }
    previewPanel_->setMarkedPixels(textures::pixelsUsingIndex(*shownLevel_, *chosen),
                                   static_cast<int>(shownLevel_->width));
}

void TexturePage::setViewActions(QAction* alphaMode, QAction* swizzled)
{
    displayModeAction_ = alphaMode;
    swizzledAction_ = swizzled;
    displayModeAction_->setText(alphaModeCaption(displayMode_));
    swizzledAction_->setChecked(swizzledButton_->isChecked());
}

void TexturePage::setComparison(const ComparisonState& comparison)
{
    comparison_ = &comparison;
    connect(comparison_, &ComparisonState::changed, this, &TexturePage::showComparedMarks);
}

void TexturePage::showComparedMarks()
{
    std::set<int> rows;
    const textures::Dictionary shown = session_.document().textures().dictionary;
    if (comparison_ != nullptr && !session_.document().textures().refused)
        for (int row = 0; row < textureList_->count(); ++row)
            if (comparison_->textureDiffers(shown, static_cast<std::uint32_t>(row)))
                rows.insert(row);
    markDifferingTextureRows(*textureList_, rows);
}

void TexturePage::setSkins(std::shared_ptr<const SkinSet> skins)
{
    mipPageSelector_->setSkins(std::move(skins));
}

void TexturePage::guarded(const std::function<void()>& command)
{
    app::guarded(session_.channel(), command);
}

void TexturePage::reset()
{
    const QSignalBlocker blockList(textureList_);
    const QSignalBlocker blockDictionary(dictionaryList_);
    textureList_->clear();
    dictionaryList_->clear();
    dictionaryList_->setEnabled(false);
    setValueLabels({}, {}, {}, {});
    resetPages();
    setTextureButtonsEnabled(false);
    previewPanel_->setPreviewVisible(false);
    previewPanel_->showPicture(QImage());
    shown_.reset();
    forgetShownLevel();
    thumbnails_->clear();
    mipPageSelector_->hide();
}

void TexturePage::listDictionaries()
{
    {
        const QSignalBlocker block(dictionaryList_);
        dictionaryList_->clear();
        for (auto dictionary : textures::kDictionaries)
            dictionaryList_->addItem(QString::fromUtf8(textures::dictionaryName(dictionary).data()));
        dictionaryList_->setCurrentIndex(0);
    }
    dictionaryList_->setEnabled(true);
    mipPageSelector_->show();
    showShownDictionaryInList();
}

void TexturePage::chooseDictionaryRow(int row)
{
    if (row < 0 || row >= static_cast<int>(std::size(textures::kDictionaries)) || !session_.isOpen())
        return;
    try {
        session_.selectDictionary(textures::kDictionaries[row]);
    } catch (const textures::TextureError&) {
        selectShownDictionaryRow();
        throw;
    }
    showShownDictionaryInList();
}

// Makes the drop-down list name the dictionary the document shows, also after a change that did not happen.
void TexturePage::selectShownDictionaryRow()
{
    const QSignalBlocker block(dictionaryList_);
    dictionaryList_->setCurrentIndex(static_cast<int>(session_.document().textures().dictionary));
}

void TexturePage::showShownDictionaryInList()
{
    const auto& browser = session_.document().textures();
    thumbnails_->clear();
    {
        const QSignalBlocker block(textureList_);
        textureList_->clear();
        for (const std::string& row : textures::textureRows(browser))
            textureList_->addItem(QString::fromStdString(row));
    }
    selectShownDictionaryRow();
    // The refused row stands for no texture: nothing to show, export or import.
    const bool usable = !browser.refused && !browser.index.entries.empty();
    setTextureButtonsEnabled(usable);
    previewPanel_->setPreviewVisible(!browser.refused);
    previewPanel_->showPicture(QImage());
    shown_.reset();
    forgetShownLevel();
    setValueLabels({}, {}, {}, {});
    resetPages();
    if (usable)
        textureList_->setCurrentRow(0);
    showUnsavedMarks();
    showComparedMarks();
    filterTextureRows(*textureList_, textureFilter_->text());
}

void TexturePage::showUnsavedMarks()
{
    markTextureRows(*textureList_, session_.unsavedImportRows(session_.document().textures().dictionary));
    showAsReadButton_->setEnabled(selectedHasUnsavedImport());
    // A save leaves nothing to show as read.
    guarded([this] { showAsReadIfWanted(); });
}

void TexturePage::showTextureEdits()
{
    // What the last import did no longer describes a texture an undo or redo has changed.
    showImportOutcome(QString());
    // The changed texture's thumbnail is made again when it is next shown.
    thumbnails_->clear();
    textureList_->viewport()->update();
    asReadShown_ = asReadWanted();
    showUnsavedMarks();
    redraw();
}

// One page with an empty caption, disabled: no texture, no levels.
void TexturePage::resetPages()
{
    const QSignalBlocker block(mipPageSelector_);
    while (mipPageSelector_->count() > 0)
        mipPageSelector_->removeTab(0);
    mipPageSelector_->addTab(QString());
    mipPageSelector_->setEnabled(false);
    showImportOutcome(QString());
}

void TexturePage::fillPages(const TextureEntry& entry)
{
    const QSignalBlocker block(mipPageSelector_);
    while (mipPageSelector_->count() > 0)
        mipPageSelector_->removeTab(0);
    // A mip count of 0 still offers its one level, as page "0".
    for (std::uint32_t page = 0; page < textures::pageCount(entry); ++page)
        mipPageSelector_->addTab(QString::number(page));
    mipPageSelector_->setCurrentIndex(0);
    mipPageSelector_->setEnabled(true);
    showImportOutcome(QString());
}

void TexturePage::showSelectedTexture()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    fillPages(*entry);
    swizzledButton_->setChecked(entry->swizzled);
    if (swizzledAction_ != nullptr)
        swizzledAction_->setChecked(entry->swizzled);
    showAsReadButton_->setEnabled(selectedHasUnsavedImport());
    asReadShown_ = asReadWanted();
    redraw();
}

const TextureEntry* TexturePage::selectedEntry() const
{
    const auto& browser = session_.document().textures();
    const int row = textureList_->currentRow();
    if (browser.refused || row < 0 || row >= static_cast<int>(browser.index.entries.size()))
        return nullptr;
    return &browser.index.entries[static_cast<std::size_t>(row)];
}

MipPage TexturePage::currentPage() const
{
    bool isNumber = false;
    const uint page = mipPageSelector_->tabText(mipPageSelector_->currentIndex()).toUInt(&isNumber);
    return MipPage::fromPage(isNumber ? page : 0);
}

void TexturePage::setValueLabels(const QString& width, const QString& height, const QString& bpp,
                                 const QString& offset)
{
    widthLabel_->setText(width);
    heightLabel_->setText(height);
    bitsPerPixelLabel_->setText(bpp);
    offsetLabel_->setText(offset);
}

void TexturePage::setTextureButtonsEnabled(bool enabled)
{
    exportButton_->setEnabled(enabled);
    importButton_->setEnabled(enabled);
}

void TexturePage::redraw()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    ++redrawCount_;
    const dtz::WorkMode mode = session_.document().workMode();
    const MipPage page = currentPage();
    QString width = QString::number(entry->width);
    QString height = QString::number(entry->height);
    if (page != textures::kFullSizeLevel) {
        const auto size = textures::levelSize(*entry, mode, page);
        width = QString::number(size.width);
        height = QString::number(size.height);
    }
    setValueLabels(width, height, QString::number(entry->bitsPerPixel),
                   QStringLiteral("0x") + QString::fromStdString(textures::dataOffsetText(*entry)));

    shown_.reset();
    shownLevel_.reset();
    try {
        shownLevel_ = decodeShownLevel(*entry, page);
        shown_ = textures::renderPreview(*shownLevel_, mode);
    } catch (const textures::TextureError& error) {
        forgetShownLevel();
        previewPanel_->showFailure(QStringLiteral("This texture cannot be shown:\n") + QString::fromUtf8(error.what()));
        return;
    }
    showPreviewOf(*shown_);
    palette_->showSwatches(textures::paletteSwatches(shownLevel_->palette, mode));
    markChosenPixels();
    showReadoutUnderPointer();
    writePreviewFiles(*shown_);
}

void TexturePage::forgetShownLevel()
{
    shownLevel_.reset();
    palette_->showSwatches({});
    pixelReadoutLabel_->clear();
}

void TexturePage::showPreviewOf(const TexturePreview& preview)
{
    switch (displayMode_) {
    case DisplayMode::Colours: previewPanel_->showPicture(imageOf(preview.colourBmp, "BMP")); break;
    case DisplayMode::Alpha: previewPanel_->showPicture(imageOf(preview.alphaBmp, "BMP")); break;
    case DisplayMode::Mixed: previewPanel_->showPicture(imageOf(preview.mixedPng, "PNG")); break;
    }
}

void TexturePage::writePreviewFiles(const TexturePreview& preview) const
{
    // "1.bmp" holds the view decoded last: colours in display mode 1, the alpha view otherwise.
    writePreviewFile(QStringLiteral("1.bmp"), displayMode_ == DisplayMode::Colours ? preview.colourBmp : preview.alphaBmp);
    writePreviewFile(QStringLiteral("image.bmp"), preview.colourBmp);
    writePreviewFile(QStringLiteral("image_alpha.bmp"), preview.alphaBmp);
    writePreviewFile(QStringLiteral("image_transparent.bmp"), preview.transparentBmp);
    writePreviewFile(QStringLiteral("image_transparent.bmp.png"), preview.mixedPng);
}

void TexturePage::setDisplayMode(DisplayMode mode)
{
    displayMode_ = mode;
    coloursButton_->setChecked(mode == DisplayMode::Colours);
    alphaButton_->setChecked(mode == DisplayMode::Alpha);
    mixedButton_->setChecked(mode == DisplayMode::Mixed);
    if (selectedEntry() != nullptr)
        redraw();
    if (displayModeAction_ != nullptr)
        displayModeAction_->setText(alphaModeCaption(mode));
}

void TexturePage::cycleDisplayMode()
{
    guarded([this] { setDisplayMode(settings::nextDisplayMode(displayMode_)); });
}

settings::Backdrop TexturePage::backdrop() const
{
    return previewPanel_->backdrop();
}

void TexturePage::setBackdrop(settings::Backdrop backdrop)
{
    previewPanel_->setBackdrop(backdrop);
}

void TexturePage::applySwizzledChoice()
{
    if (swizzledAction_ != nullptr)
        swizzledAction_->setChecked(swizzledButton_->isChecked());
    redraw();
}

void TexturePage::toggleSwizzled()
{
    swizzledButton_->setChecked(!swizzledButton_->isChecked());
    guarded([this] { applySwizzledChoice(); });
}

// The export's name rule (font3_2.tm2 for page 2 of font3) with the kind used last.
QString TexturePage::proposedFileName(const TextureEntry& entry, MipPage page) const
{
    return QString::fromStdString(textures::textureFileName(entry.name, page, lastKind_));
}

void TexturePage::rememberFile(const QString& path, TextureFileKind kind)
{
    lastFolder_ = QFileInfo(path).absolutePath();
    lastKind_ = kind;
}

void TexturePage::exportTexture()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    const MipPage page = currentPage();
    const QString path = session_.channel().askTextureExportFile(lastFolder_, proposedFileName(*entry, page));
    if (path.isEmpty())
        return;
    session_.exportTexture(textureList_->currentRow(), page, swizzledButton_->isChecked(), path);
    rememberFile(path, chosenFileKind(path));
}

void TexturePage::importTexture()
{
    const TextureEntry* selected = selectedEntry();
    if (selected == nullptr)
        return;
    const TextureEntry entry = *selected;
    const MipPage page = currentPage();
    const bool levelsBelow = page.page() + 1 < textures::pageCount(entry);
    const ImportAnswer answer =
        session_.channel().askTextureImportFile({lastFolder_, proposedFileName(entry, page), levelsBelow});
    if (answer.path.isEmpty())
        return;
    textures::PictureImportOptions options;
    options.rebuildMips = levelsBelow && answer.rebuildSmallerLevels;
    const textures::TextureFileImport import =
        session_.importTextureFile(textureList_->currentRow(), page, swizzledButton_->isChecked(), answer.path, options);
    rememberFile(answer.path, chosenFileKind(answer.path));
    showImportOutcome(QStringLiteral("Imported ") + QFileInfo(answer.path).fileName() + QStringLiteral(": ") +
                      QString::fromStdString(textures::describeImport(import, entry.bitsPerPixel)));
}

QString TexturePage::importOutcome() const
{
    return importOutcomeLabel_->text();
}

void TexturePage::showImportOutcome(const QString& outcome)
{
    importOutcomeLabel_->setText(outcome);
    importOutcomeLabel_->setToolTip(outcome);
}

void TexturePage::saveShownPicture()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr || !shown_)
        return;
    const QString path =
        session_.channel().askSaveFile(FilePurpose::SavePicture, QString::fromStdString(textures::textureFileName(
                                              entry->name, textures::kFullSizeLevel, TextureFileKind::Png)));
    if (path.isEmpty())
        return;
    // The picture is written in the format its name asks for; other names get the view's own format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool mixed = displayMode_ == DisplayMode::Mixed;
    const bool png = suffix == QStringLiteral("png") || (suffix != QStringLiteral("bmp") && mixed);
    std::vector<std::uint8_t> bytes;
    if (png && mixed) {
        bytes = shown_->mixedPng;
    } else if (png) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        previewPanel_->picture().save(&buffer, "PNG");
        bytes.assign(encoded.begin(), encoded.end());
    } else {
        bytes = displayMode_ == DisplayMode::Colours ? shown_->colourBmp
                : displayMode_ == DisplayMode::Alpha ? shown_->alphaBmp
                                                     : shown_->transparentBmp;
    }
    dtz::replaceFileAtomically(toPath(path), bytes);
}

} // namespace quill::app
