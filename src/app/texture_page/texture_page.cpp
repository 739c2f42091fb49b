// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_page.h"

#include "app/look/skins.h"
#include "app/session/app_paths.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "app/texture_page/palette_view.h"
#include "app/texture_page/preview_files.h"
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
    setObjectName(QStringLiteral("TexturesPage"));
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
    connect(&session_, &EditorSession::dictionaryShown, this,
            [this] { guarded([this] { showShownDictionaryInList(); }); });
    connect(&session_, &EditorSession::unsavedChanged, this, &TexturePage::showUnsavedMarks);
}

void TexturePage::createControls()
{
    Dictionary_ = new QComboBox(this);
    Dictionary_->setObjectName(QStringLiteral("Dictionary"));
    Dictionary_->setFixedWidth(kListWidth);
    Dictionary_->setMaxVisibleItems(30);
    // Rows set by the program itself are set with the signals blocked.
    connect(Dictionary_, &QComboBox::currentIndexChanged, this,
            [this](int row) { guarded([&] { chooseDictionaryRow(row); }); });

    Textures_ = new QListWidget(this);
    Textures_->setObjectName(QStringLiteral("Textures"));
    Textures_->setFixedWidth(kListWidth);
    Textures_->setItemDelegate(new TextureItemDelegate(*thumbnails_, *Textures_));
    connect(thumbnails_, &ThumbnailCache::made, Textures_->viewport(), qOverload<>(&QWidget::update));
    Textures_->setUniformItemSizes(true);
    connect(Textures_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            guarded([this] { TexturesClick(); });
    });
    connect(Textures_, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { TexturesDblClick(); }); });

    TextureFilter_ = new QLineEdit(this);
    TextureFilter_->setObjectName(QStringLiteral("TextureFilter"));
    TextureFilter_->setFixedWidth(kListWidth - kToolButtonSize.width() - 2);
    TextureFilter_->setPlaceholderText(QStringLiteral("Find texture"));
    TextureFilter_->setClearButtonEnabled(true);
    connect(TextureFilter_, &QLineEdit::textChanged, this,
            [this](const QString& part) { guarded([&] { filterTextureRows(*Textures_, part); }); });

    tbtnExport_ = toolButton(QStringLiteral("tbtnExport"), QStringLiteral("Export"),
                             style()->standardIcon(QStyle::SP_DialogSaveButton), this);
    tbtnImport_ = toolButton(QStringLiteral("tbtnImport"), QStringLiteral("Import"),
                             style()->standardIcon(QStyle::SP_DialogOpenButton), this);
    connect(tbtnExport_, &QToolButton::clicked, this, [this] { guarded([this] { tbtnExportClick(); }); });
    connect(tbtnImport_, &QToolButton::clicked, this, [this] { guarded([this] { tbtnImportClick(); }); });

    const auto modeButton = [this](const char* name, DisplayMode mode) {
        return toolButton(QString::fromLatin1(name), alphaModeCaption(mode), displayModeIcon(mode), this);
    };
    ToolButton3_ = modeButton("ToolButton3", DisplayMode::Colours);
    ToolButton4_ = modeButton("ToolButton4", DisplayMode::Alpha);
    ToolButton7_ = modeButton("ToolButton7", DisplayMode::Mixed);
    auto* modes = new QButtonGroup(this);
    const std::pair<QToolButton*, DisplayMode> buttons[] = {
        {ToolButton3_, DisplayMode::Colours}, {ToolButton4_, DisplayMode::Alpha}, {ToolButton7_, DisplayMode::Mixed}};
    for (const auto& [button, mode] : buttons) {
        button->setCheckable(true);
        modes->addButton(button, settings::numberOf(mode));
    }
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        if (const auto mode = settings::displayModeFromNumber(id))
            guarded([&] { setDisplayMode(*mode); });
    });

    ToolButton8_ = toolButton(QStringLiteral("ToolButton8"), QStringLiteral("Swizzled"), QIcon(), this);
    ToolButton8_->setCheckable(true);
    ToolButton8_->setChecked(true);
    ToolButton8_->hide();
    connect(ToolButton8_, &QToolButton::clicked, this, [this] { guarded([this] { ToolButton8Click(); }); });

    ViewPanel_ = new PreviewPanel(this);

    AeroPageManager_ = new TPageSelector(this);
    AeroPageManager_->setObjectName(QStringLiteral("AeroPageManager"));
    AeroPageManager_->setToolTip(QStringLiteral("Mip level: 0 is the full size, each next one half as large"));
    AeroPageManager_->setExpanding(false);
    AeroPageManager_->setDrawBase(false);
    // A texture has a dozen levels at most: every page fits, and the bar takes no room for scroll buttons.
    AeroPageManager_->setUsesScrollButtons(false);
    AeroPageManager_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Pages filled by the program itself are filled with the signals blocked.
    connect(AeroPageManager_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            guarded([this] { redraw(); });
    });

    WidthValueLabel_ = valueLabel(QStringLiteral("WidthValueLabel"), this);
    HeightValueLabel_ = valueLabel(QStringLiteral("HeightValueLabel"), this);
    BPPValueLabel_ = valueLabel(QStringLiteral("BPPValueLabel"), this);
    lblOffsetParam_ = valueLabel(QStringLiteral("lblOffsetParam"), this);
    // What the last import did, beside the pages it acted on.
    lblImportResult_ = new ElidingLabel(this);
    lblImportResult_->setObjectName(QStringLiteral("lblImportResult"));
    lblImportResult_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(1);
    for (QToolButton* button : {tbtnExport_, tbtnImport_})
        tools->addWidget(button);
    tools->addSpacing(8);
    for (QToolButton* button : {ToolButton3_, ToolButton4_, ToolButton7_, ToolButton8_})
        tools->addWidget(button);
    tools->addSpacing(8);
    tbtnShowAsRead_ = new QToolButton(this);
    tbtnShowAsRead_->setObjectName(QStringLiteral("tbtnShowAsRead"));
    tbtnShowAsRead_->setText(QStringLiteral("Show as read"));
    tbtnShowAsRead_->setToolTip(
        QStringLiteral("Show the texture as the file holds it, without its unsaved import (or hold Space over the preview)"));
    tbtnShowAsRead_->setCheckable(true);
    tbtnShowAsRead_->setAutoRaise(true);
    tbtnShowAsRead_->setFixedHeight(kToolButtonSize.height());
    tools->addWidget(tbtnShowAsRead_);
    tools->addStretch();

    auto* values = new QHBoxLayout;
    values->setSpacing(2);
    values->addWidget(new QLabel(QStringLiteral("   Width:"), this));
    values->addWidget(WidthValueLabel_);
    values->addWidget(new QLabel(QStringLiteral("   Height:"), this));
    values->addWidget(HeightValueLabel_);
    values->addWidget(new QLabel(QStringLiteral("    Bits per pixel:"), this));
    values->addWidget(BPPValueLabel_);
    values->addWidget(new QLabel(QStringLiteral("   Offset:"), this));
    values->addWidget(lblOffsetParam_);
    values->addStretch();

    auto* pageRow = new QHBoxLayout;
    pageRow->setSpacing(12);
    pageRow->addWidget(AeroPageManager_);
    pageRow->addWidget(lblImportResult_, 1);
    palette_ = new PaletteView(this);
    auto* paletteColumn = new QVBoxLayout;
    paletteColumn->setContentsMargins(0, 0, 0, 0);
    paletteColumn->addWidget(palette_);
    paletteColumn->addStretch();
    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(4);
    previewRow->addWidget(ViewPanel_, 1);
    previewRow->addLayout(paletteColumn);
    auto* pagedPreview = new QVBoxLayout;
    pagedPreview->setSpacing(0);
    pagedPreview->addLayout(pageRow);
    pagedPreview->addLayout(previewRow, 1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(Dictionary_, 0, 0);
    layout->addLayout(tools, 0, 1);
    tbtnGallery_ = toolButton(QStringLiteral("tbtnGallery"), QStringLiteral("Show the textures as thumbnails"),
                              style()->standardIcon(QStyle::SP_FileDialogContentsView), this);
    tbtnGallery_->setCheckable(true);
    connect(tbtnGallery_, &QToolButton::toggled, this, [this](bool on) { showAsGallery(*Textures_, on); });
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(2);
    filterRow->addWidget(TextureFilter_);
    filterRow->addWidget(tbtnGallery_);
    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    list->addLayout(filterRow);
    list->addWidget(Textures_);
    layout->addLayout(list, 1, 0, 2, 1);
    layout->addLayout(pagedPreview, 1, 1);
    layout->addLayout(values, 2, 1);
    lblPixel_ = new QLabel(this);
    lblPixel_->setObjectName(QStringLiteral("lblPixel"));
    lblPixel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblPixel_, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    setDisplayMode(DisplayMode::Colours);
}

void TexturePage::createInspectionControls()
{
    connect(ViewPanel_, &PreviewPanel::pixelHovered, this, &TexturePage::showPixelReadout);
    connect(ViewPanel_, &PreviewPanel::pointerLeftPicture, lblPixel_, &QLabel::clear);
    connect(palette_, &PaletteView::chosenChanged, this, &TexturePage::markChosenPixels);
    connect(tbtnShowAsRead_, &QToolButton::toggled, this, [this] { guarded([this] { showAsReadIfWanted(); }); });
    ViewPanel_->installEventFilter(this);
    ViewPanel_->viewport()->installEventFilter(this);
    Textures_->installEventFilter(this);
}

void TexturePage::createShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* made = new QShortcut(keys, this);
        made->setContext(Qt::WidgetWithChildrenShortcut);
        connect(made, &QShortcut::activated, this, action);
    };
    const auto zoomIn = [this] { ViewPanel_->setZoom(ViewPanel_->zoomedIn()); };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), zoomIn);
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { ViewPanel_->setZoom(ViewPanel_->zoomedOut()); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { ViewPanel_->setZoom(PreviewPanel::kFit); });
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
    return ViewPanel_->isVisible() && ViewPanel_->rect().contains(ViewPanel_->mapFromGlobal(QCursor::pos()));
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
    const int row = Textures_->currentRow();
    return selectedEntry() != nullptr &&
           session_.unsavedImportRows(session_.document().textures().dictionary).contains(row);
}

bool TexturePage::asReadWanted() const
{
    return (tbtnShowAsRead_->isChecked() || spaceHeld_) && selectedHasUnsavedImport();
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
    const bool swizzled = ToolButton8_->isChecked();
    if (!asReadShown_)
        return textures::decodeLevel(session_.document().textureStream().bytes(), mode, entry, page, swizzled);
    const std::vector<std::uint8_t> asRead = session_.textureBytesAsRead(Textures_->currentRow());
    TextureEntry copied = entry;
    copied.dataOffset = 0;
    return textures::decodeLevel(asRead, mode, copied, page, swizzled);
}

QString TexturePage::pixelReadout() const
{
    return lblPixel_->text();
}

void TexturePage::showPixelReadout(QPoint pixel)
{
    std::optional<textures::PixelReadout> readout;
    if (shownLevel_)
        readout = textures::readPixel(*shownLevel_, static_cast<std::uint32_t>(pixel.x()),
                                      static_cast<std::uint32_t>(pixel.y()));
    lblPixel_->setText(readout ? QString::fromStdString(textures::readoutText(*readout)) : QString());
}

// The readout of a new level (as read, another page) tells the pixel the pointer rests on now.
void TexturePage::showReadoutUnderPointer()
{
    const QWidget* view = ViewPanel_->viewport();
    const QPoint point = view->mapFromGlobal(QCursor::pos());
    const auto pixel = view->rect().contains(point) ? ViewPanel_->pixelAt(point) : std::nullopt;
    if (pixel)
        showPixelReadout(*pixel);
    else
        lblPixel_->clear();
}

void TexturePage::markChosenPixels()
{
    const auto chosen = palette_->chosen();
    if (!chosen || !shownLevel_) {
        ViewPanel_->setMarkedPixels({}, 0);
        return;
    }
    ViewPanel_->setMarkedPixels(textures::pixelsUsingIndex(*shownLevel_, *chosen),
                                static_cast<int>(shownLevel_->width));
}

void TexturePage::setViewActions(QAction* alphaMode, QAction* swizzled)
{
    Alphamode1_ = alphaMode;
    Swizzled1_ = swizzled;
    Alphamode1_->setText(alphaModeCaption(displayMode_));
    Swizzled1_->setChecked(ToolButton8_->isChecked());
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
        for (int row = 0; row < Textures_->count(); ++row)
            if (comparison_->textureDiffers(shown, static_cast<std::uint32_t>(row)))
                rows.insert(row);
    markDifferingTextureRows(*Textures_, rows);
}

void TexturePage::setSkins(std::shared_ptr<const SkinSet> skins)
{
    AeroPageManager_->setSkins(std::move(skins));
}

void TexturePage::guarded(const std::function<void()>& command)
{
    app::guarded(session_.channel(), command);
}

void TexturePage::reset()
{
    const QSignalBlocker blockList(Textures_);
    const QSignalBlocker blockDictionary(Dictionary_);
    Textures_->clear();
    Dictionary_->clear();
    Dictionary_->setEnabled(false);
    setValueLabels({}, {}, {}, {});
    resetPages();
    setTextureCommandsEnabled(false);
    ViewPanel_->setPreviewVisible(false);
    ViewPanel_->showPicture(QImage());
    shown_.reset();
    forgetShownLevel();
    thumbnails_->clear();
    AeroPageManager_->hide();
}

void TexturePage::listDictionaries()
{
    {
        const QSignalBlocker block(Dictionary_);
        Dictionary_->clear();
        for (auto dictionary : textures::kDictionaries)
            Dictionary_->addItem(QString::fromUtf8(textures::dictionaryName(dictionary).data()));
        Dictionary_->setCurrentIndex(0);
    }
    Dictionary_->setEnabled(true);
    AeroPageManager_->show();
    showShownDictionaryInList();
}

void TexturePage::chooseDictionaryRow(int row)
{
    if (row < 0 || row >= static_cast<int>(std::size(textures::kDictionaries)) || !session_.isOpen())
        return;
    std::optional<std::string> tooLarge;
    try {
        tooLarge = session_.selectDictionary(textures::kDictionaries[row]);
    } catch (const textures::TextureError&) {
        selectShownDictionaryRow();
        throw;
    }
    if (tooLarge) {
        selectShownDictionaryRow();
        session_.channel().showMessage(QString::fromStdString(*tooLarge));
        return;
    }
    showShownDictionaryInList();
}

// Makes the drop-down list name the dictionary the document shows, also after a change that did not happen.
void TexturePage::selectShownDictionaryRow()
{
    const QSignalBlocker block(Dictionary_);
    Dictionary_->setCurrentIndex(static_cast<int>(session_.document().textures().dictionary));
}

void TexturePage::showShownDictionaryInList()
{
    const auto& browser = session_.document().textures();
    thumbnails_->clear();
    {
        const QSignalBlocker block(Textures_);
        Textures_->clear();
        for (const std::string& row : textures::textureRows(browser))
            Textures_->addItem(QString::fromStdString(row));
    }
    selectShownDictionaryRow();
    // The refused row stands for no texture: nothing to show, export or import.
    const bool usable = !browser.refused && !browser.index.entries.empty();
    setTextureCommandsEnabled(usable);
    ViewPanel_->setPreviewVisible(!browser.refused);
    ViewPanel_->showPicture(QImage());
    shown_.reset();
    forgetShownLevel();
    setValueLabels({}, {}, {}, {});
    resetPages();
    if (usable)
        Textures_->setCurrentRow(0);
    showUnsavedMarks();
    showComparedMarks();
    filterTextureRows(*Textures_, TextureFilter_->text());
}

void TexturePage::showUnsavedMarks()
{
    markTextureRows(*Textures_, session_.unsavedImportRows(session_.document().textures().dictionary));
    tbtnShowAsRead_->setEnabled(selectedHasUnsavedImport());
    // A save leaves nothing to show as read.
    guarded([this] { showAsReadIfWanted(); });
}

void TexturePage::showTextureEdits()
{
    // What the last import did no longer describes a texture an undo or redo has changed.
    showImportOutcome(QString());
    // The changed texture's thumbnail is made again when it is next shown.
    thumbnails_->clear();
    Textures_->viewport()->update();
    asReadShown_ = asReadWanted();
    showUnsavedMarks();
    redraw();
}

// One page with an empty caption, disabled: no texture, no levels.
void TexturePage::resetPages()
{
    const QSignalBlocker block(AeroPageManager_);
    while (AeroPageManager_->count() > 0)
        AeroPageManager_->removeTab(0);
    AeroPageManager_->addTab(QString());
    AeroPageManager_->setEnabled(false);
    showImportOutcome(QString());
}

void TexturePage::fillPages(const TextureEntry& entry)
{
    const QSignalBlocker block(AeroPageManager_);
    while (AeroPageManager_->count() > 0)
        AeroPageManager_->removeTab(0);
    // A mip count of 0 still offers its one level, as page "0".
    for (std::uint32_t page = 0; page < textures::pageCount(entry); ++page)
        AeroPageManager_->addTab(QString::number(page));
    AeroPageManager_->setCurrentIndex(0);
    AeroPageManager_->setEnabled(true);
    showImportOutcome(QString());
}

void TexturePage::TexturesClick()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    fillPages(*entry);
    ToolButton8_->setChecked(entry->swizzled);
    if (Swizzled1_ != nullptr)
        Swizzled1_->setChecked(entry->swizzled);
    tbtnShowAsRead_->setEnabled(selectedHasUnsavedImport());
    asReadShown_ = asReadWanted();
    redraw();
}

const TextureEntry* TexturePage::selectedEntry() const
{
    const auto& browser = session_.document().textures();
    const int row = Textures_->currentRow();
    if (browser.refused || row < 0 || row >= static_cast<int>(browser.index.entries.size()))
        return nullptr;
    return &browser.index.entries[static_cast<std::size_t>(row)];
}

MipPage TexturePage::currentPage() const
{
    bool isNumber = false;
    const uint page = AeroPageManager_->tabText(AeroPageManager_->currentIndex()).toUInt(&isNumber);
    return MipPage::fromPage(isNumber ? page : 0);
}

void TexturePage::setValueLabels(const QString& width, const QString& height, const QString& bpp,
                                 const QString& offset)
{
    WidthValueLabel_->setText(width);
    HeightValueLabel_->setText(height);
    BPPValueLabel_->setText(bpp);
    lblOffsetParam_->setText(offset);
}

void TexturePage::setTextureCommandsEnabled(bool enabled)
{
    tbtnExport_->setEnabled(enabled);
    tbtnImport_->setEnabled(enabled);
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
        ViewPanel_->showFailure(QStringLiteral("This texture cannot be shown:\n") + QString::fromUtf8(error.what()));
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
    lblPixel_->clear();
}

void TexturePage::showPreviewOf(const TexturePreview& preview)
{
    switch (displayMode_) {
    case DisplayMode::Colours: ViewPanel_->showPicture(imageOf(preview.colourBmp, "BMP")); break;
    case DisplayMode::Alpha: ViewPanel_->showPicture(imageOf(preview.alphaBmp, "BMP")); break;
    case DisplayMode::Mixed: ViewPanel_->showPicture(imageOf(preview.mixedPng, "PNG")); break;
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
    ToolButton3_->setChecked(mode == DisplayMode::Colours);
    ToolButton4_->setChecked(mode == DisplayMode::Alpha);
    ToolButton7_->setChecked(mode == DisplayMode::Mixed);
    if (selectedEntry() != nullptr)
        redraw();
    if (Alphamode1_ != nullptr)
        Alphamode1_->setText(alphaModeCaption(mode));
}

void TexturePage::Alphamode1Click()
{
    guarded([this] { setDisplayMode(settings::nextDisplayMode(displayMode_)); });
}

settings::Backdrop TexturePage::backdrop() const
{
    return ViewPanel_->backdrop();
}

void TexturePage::setBackdrop(settings::Backdrop backdrop)
{
    ViewPanel_->setBackdrop(backdrop);
}

void TexturePage::ToolButton8Click()
{
    if (Swizzled1_ != nullptr)
        Swizzled1_->setChecked(ToolButton8_->isChecked());
    redraw();
}

void TexturePage::Swizzled1Click()
{
    ToolButton8_->setChecked(!ToolButton8_->isChecked());
    guarded([this] { ToolButton8Click(); });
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

void TexturePage::tbtnExportClick()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    const MipPage page = currentPage();
    const QString path = session_.channel().askTextureExportFile(lastFolder_, proposedFileName(*entry, page));
    if (path.isEmpty())
        return;
    const TextureFileKind kind = chosenFileKind(path);
    const auto file = textures::exportTextureFile(kind, session_.document().textureStream().bytes(),
                                                  session_.document().workMode(), *entry, page,
                                                  ToolButton8_->isChecked());
    dtz::replaceFileAtomically(toPath(path), file);
    rememberFile(path, kind);
}

void TexturePage::tbtnImportClick()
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
    const TextureFileKind kind = chosenFileKind(answer.path);
    const auto file = quill::dtz::readWholeFile(toPath(answer.path));
    textures::PictureImportOptions options;
    options.rebuildMips = levelsBelow && answer.rebuildSmallerLevels;
    const textures::TextureFileImport import =
        session_.importTexture(Textures_->currentRow(), page, ToolButton8_->isChecked(), kind, file, options);
    rememberFile(answer.path, kind);
    showImportOutcome(QStringLiteral("Imported ") + QFileInfo(answer.path).fileName() + QStringLiteral(": ") +
                      QString::fromStdString(textures::describeImport(import, entry.bitsPerPixel)));
}

QString TexturePage::importOutcome() const
{
    return lblImportResult_->text();
}

void TexturePage::showImportOutcome(const QString& outcome)
{
    lblImportResult_->setText(outcome);
    lblImportResult_->setToolTip(outcome);
}

void TexturePage::TexturesDblClick()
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
        ViewPanel_->picture().save(&buffer, "PNG");
        bytes.assign(encoded.begin(), encoded.end());
    } else {
        bytes = displayMode_ == DisplayMode::Colours ? shown_->colourBmp
                : displayMode_ == DisplayMode::Alpha ? shown_->alphaBmp
                                                     : shown_->transparentBmp;
    }
    dtz::replaceFileAtomically(toPath(path), bytes);
}

} // namespace quill::app
