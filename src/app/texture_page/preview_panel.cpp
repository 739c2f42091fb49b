// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/preview_panel.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace quill::app {

namespace {

// Minimum widths of the two lists; placeLists widens them when their items need more room.
constexpr int kBackdropListWidth = 167;
constexpr int kZoomListWidth = 110;
// The gap around the zoom and backdrop lists in their row above the picture.
constexpr int kListMargin = 4;
// Side of one checkerboard square in screen pixels; the repeating tile is two squares wide and two
// high.
constexpr int kCheckerSquare = 8;
const QColor kCheckerLight{255, 255, 255};
const QColor kCheckerDark{204, 204, 204};

// The plain colours of backdrops 1 to 7.
const std::array<QColor, 7> kBackdropColours = {
    QColor(255, 255, 255), QColor(53, 218, 57),  QColor(0, 128, 0),   QColor(166, 202, 240),
    QColor(255, 240, 1),   QColor(244, 132, 178), QColor(207, 207, 207),
};

// Builds a 16 by 16 tile with the light colour in the top-left and bottom-right squares; as a
// brush it repeats over the whole viewport.
QBrush checkerboard()
{
    QPixmap tile(2 * kCheckerSquare, 2 * kCheckerSquare);
    tile.fill(kCheckerLight);
    QPainter painter(&tile);
    painter.fillRect(kCheckerSquare, 0, kCheckerSquare, kCheckerSquare, kCheckerDark);
    painter.fillRect(0, kCheckerSquare, kCheckerSquare, kCheckerSquare, kCheckerDark);
    return QBrush(tile);
}

// One scroll bar's range for a picture side of `picture` screen pixels in a viewport side of `room`.
void setScrollRange(QScrollBar& bar, double picture, int room)
{
    // Example: a picture 300.5 pixels wide in a 200-pixel viewport rounds up to 301, so the bar
    // runs from 0 to 101; a picture that fits gets a range of 0 and nothing to scroll.
    bar.setRange(0, std::max(0, static_cast<int>(std::ceil(picture)) - room));
    bar.setPageStep(std::max(1, room));
    bar.setSingleStep(20);
}

// Where a picture side of `picture` screen pixels starts: centred while it fits, scrolled when it does not.
double pictureStart(double picture, int room, int scrolled)
{
    // Example: a 100-pixel side in a 301-pixel room starts at floor(100.5) = 100; a wider side
    // starts at minus the scroll bar's value.
    return picture <= room ? std::floor((room - picture) / 2) : -scrolled;
}

} // namespace

PreviewPanel::PreviewPanel(QWidget* parent)
    : QAbstractScrollArea(parent), backdropList_(new QComboBox(this)), zoomList_(new QComboBox(this))
{
    setObjectName(QStringLiteral("previewPanel"));
    setMinimumSize(120, 80);
    setFrameShape(QFrame::NoFrame);
    // Tracking lets mouseMoveEvent report hovered pixels while no button is held.
    viewport()->setMouseTracking(true);
    backdropList_->setObjectName(QStringLiteral("backdropList"));
    backdropList_->addItems(backdropNames());
    // Connected after the items are added, so filling the list does not call setBackdrop;
    // setBackdrop sets the list's index only when it differs, which ends the round trip between
    // the two.
    connect(backdropList_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (const auto chosen = settings::backdropFromNumber(row))
            setBackdrop(*chosen);
    });
    zoomList_->setObjectName(QStringLiteral("zoomList"));
    zoomList_->setToolTip(tr("Ctrl+wheel, Ctrl++ and Ctrl+- zoom; Ctrl+0 fits"));
    zoomList_->addItem(zoomCaption(kFit), kFit);
    for (const int factor : kZoomFactors)
        zoomList_->addItem(zoomCaption(factor), factor);
    // activated fires only on a user's choice, so zoomAround setting the list's index does not
    // come back here as another zoom.
    connect(zoomList_, &QComboBox::activated, this,
            [this](int row) { setZoom(zoomList_->itemData(row).toInt()); });
    placeLists();
}

QStringList PreviewPanel::backdropNames()
{
    return {tr("Background: Transparent"), tr("Background: White"),
            tr("Background: Light Green"), tr("Background: Green"),
            tr("Background: Aero"),        tr("Background: Yellow"),
            tr("Background: Pink"),        tr("Background: Gray")};
}

QString PreviewPanel::zoomCaption(int factor)
{
    // The factor is multiplied by 100, so factor 4 reads "Zoom: 400%".
    return factor == kFit ? tr("Zoom: Fit") : tr("Zoom: %1%").arg(factor * 100);
}

void PreviewPanel::setBackdrop(settings::Backdrop backdrop)
{
    const int row = settings::numberOf(backdrop);
    const bool changed = backdrop != backdrop_;
    backdrop_ = backdrop;
    checkerboard_ = backdrop == settings::Backdrop::Transparent;
    // Backdrops 1 to 7 map to kBackdropColours[row - 1], so row 1 (White) takes the first colour;
    // the transparent backdrop keeps the light checker colour as the panel colour under the
    // checkerboard.
    panelColour_ = checkerboard_ ? kCheckerLight : kBackdropColours[static_cast<std::size_t>(row - 1)];
    if (backdropList_->currentIndex() != row)
        backdropList_->setCurrentIndex(row);
    viewport()->update();
    // The list and the viewport are updated even when the backdrop is unchanged, but
    // backdropChanged is emitted only on a real change.
    if (changed)
        emit backdropChanged(backdrop);
}

void PreviewPanel::showPicture(const QImage& picture)
{
    picture_ = picture;
    // Conversion happens here once, not on every paint; picture_ keeps the original for sizes and
    // for callers of picture().
    drawn_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    failure_.clear();
    // Marks are drawn at the picture's scale, so a mask that no longer has the picture's size is
    // dropped rather than stretched over it.
    if (marks_.size() != picture_.size())
        marks_ = QImage();
    // A picture of another size changes the scroll ranges; the bars keep their values as far as
    // the new ranges allow.
    updateScrollBars();
    viewport()->update();
}

void PreviewPanel::showFailure(const QString& reason)
{
    picture_ = QImage();
    drawn_ = QImage();
    marks_ = QImage();
    failure_ = reason;
    updateScrollBars();
    viewport()->update();
}

void PreviewPanel::setPreviewVisible(bool visible)
{
    previewVisible_ = visible;
    viewport()->update();
}

void PreviewPanel::setMarkedPixels(const std::vector<std::uint8_t>& mask, int width)
{
    // The old marks are cleared first, so an empty mask or a width of 0 leaves no marks.
    marks_ = QImage();
    if (!mask.empty() && width > 0) {
        // Integer division drops a trailing partial row: 10 bytes at width 4 give 2 rows and
        // ignore the last 2 bytes.
        const int height = static_cast<int>(mask.size()) / width;
        marks_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        marks_.fill(Qt::transparent);
        QColor mark = palette().color(QPalette::Highlight);
        mark.setAlpha(210);
        // Pixels are written directly into a premultiplied image, so the colour must be
        // premultiplied here for the translucent highlight to blend correctly.
        const QRgb markPixel = qPremultiply(mark.rgba());
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(marks_.scanLine(y));
            for (int x = 0; x < width; ++x)
                if (mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)])
                    line[x] = markPixel;
        }
    }
    viewport()->update();
}

// The lists sit in a row of their own above the viewport, right-aligned with
// it, so that no zoom or scrolled position puts the picture under them.
void PreviewPanel::placeLists()
{
    const int listHeight = std::max(backdropList_->sizeHint().height(), zoomList_->sizeHint().height());
    // The top margin reserves the lists' row, pushing the viewport down below it.
    setViewportMargins(0, listHeight + 2 * kListMargin, 0, 0);
    // geometry().right() is the last pixel column, so adding 1 gives the viewport's right edge.
    const int right = viewport()->geometry().right() + 1 - kListMargin;
    // The designed widths, or more where a translation's longer items need it.
    const int backdropWidth = std::max(kBackdropListWidth, backdropList_->sizeHint().width());
    const int zoomWidth = std::max(kZoomListWidth, zoomList_->sizeHint().width());
    backdropList_->setGeometry(right - backdropWidth, kListMargin, backdropWidth, listHeight);
    // The zoom list sits to the left of the backdrop list with one margin between them.
    zoomList_->setGeometry(backdropList_->x() - kListMargin - zoomWidth, kListMargin, zoomWidth, listHeight);
}

// A picture larger than the room is shrunk smoothly to fit; a smaller one is
// enlarged by the largest whole factor that still fits, its pixels kept square.
double PreviewPanel::fitScale() const
{
    const QSize room = viewport()->size();
    if (picture_.isNull() || room.isEmpty())
        return 1;
    // Example: a 64 by 32 picture in a 300 by 200 room fits 4.69 times across and 6.25 down, so it
    // is enlarged 4 times; a 512 by 256 one fits 0.586 times and is shrunk by exactly that.
    const double fits = std::min(double(room.width()) / picture_.width(), double(room.height()) / picture_.height());
    return fits < 1 ? fits : std::floor(fits);
}

QRectF PreviewPanel::pictureArea() const
{
    const QRect room = viewport()->rect();
    if (zoom_ == kFit) {
        const double scale = fitScale();
        const double width = picture_.width() * scale;
        const double height = picture_.height() * scale;
        // At Fit the picture is centred and its start is rounded down to whole pixels: a 256-pixel
        // width in a 300-pixel room starts at 22.
        return {room.left() + std::floor((room.width() - width) / 2),
                room.top() + std::floor((room.height() - height) / 2), width, height};
    }
    const double width = double(picture_.width()) * zoom_;
    const double height = double(picture_.height()) * zoom_;
    // At a fixed zoom each axis either centres or follows its scroll bar on its own, so a wide but
    // short picture scrolls sideways and stays centred vertically.
    return {room.left() + pictureStart(width, room.width(), horizontalScrollBar()->value()),
            room.top() + pictureStart(height, room.height(), verticalScrollBar()->value()), width, height};
}

void PreviewPanel::updateScrollBars()
{
    const Qt::ScrollBarPolicy policy = zoom_ == kFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    // At Fit a scale of 0 gives both bars an empty range, so a leftover scroll value cannot offset
    // the picture.
    const double scale = zoom_ == kFit ? 0 : zoom_;
    const QRect room = viewport()->rect();
    setScrollRange(*horizontalScrollBar(), picture_.width() * scale, room.width());
    setScrollRange(*verticalScrollBar(), picture_.height() * scale, room.height());
    // A scroll bar that came or went moved the viewport's right edge, which the lists follow.
    placeLists();
}

std::optional<QPoint> PreviewPanel::pixelAt(QPointF point) const
{
    if (picture_.isNull() || !previewVisible_)
        return std::nullopt;
    const QRectF area = pictureArea();
    // Each axis uses its own scale, with the pixel found by rounding down; a point left of or
    // above the picture gives a negative index and is rejected below.
    const double scale = area.width() / picture_.width();
    const int x = static_cast<int>(std::floor((point.x() - area.left()) / scale));
    const int y = static_cast<int>(std::floor((point.y() - area.top()) / (area.height() / picture_.height())));
    if (x < 0 || y < 0 || x >= picture_.width() || y >= picture_.height())
        return std::nullopt;
    return QPoint(x, y);
}

QPointF PreviewPanel::pointOfPixel(int x, int y) const
{
    const QRectF area = pictureArea();
    // Example: at zoom 4 with the picture starting at 10, pixel x = 3 has its centre at 10 + 3.5 ×
    // 4 = 24.
    return {area.left() + (x + 0.5) * area.width() / picture_.width(),
            area.top() + (y + 0.5) * area.height() / picture_.height()};
}

void PreviewPanel::setZoom(int factor)
{
    if (factor != zoom_)
        zoomAround(factor, QRectF(viewport()->rect()).center());
}

void PreviewPanel::zoomAround(int factor, QPointF point)
{
    const QRectF before = pictureArea();
    // The picture's position under the point, in pixels of the level.
    const double scale = picture_.isNull() ? 1 : before.width() / picture_.width();
    const QPointF pixel = (point - before.topLeft()) / scale;
    const bool changed = factor != zoom_;
    zoom_ = factor;
    // The ranges are updated for the new zoom before the values are set, so the values are not
    // clamped to the old ranges.
    updateScrollBars();
    if (zoom_ != kFit) {
        // Chooses the scroll value that puts the same level pixel back under the point: pixel 50
        // under x = 100 at zoom 8 scrolls to 300; values outside the range are clamped, and a
        // picture that fits is centred regardless.
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(pixel.x() * zoom_ - point.x())));
        verticalScrollBar()->setValue(
            static_cast<int>(std::lround(pixel.y() * zoom_ - point.y())));
    }
    // Fit is the list's first item, with data 0, so findData finds a row for every zoom the panel
    // uses.
    const int row = zoomList_->findData(zoom_);
    if (zoomList_->currentIndex() != row)
        zoomList_->setCurrentIndex(row);
    viewport()->update();
    if (changed)
        emit zoomChanged(zoom_);
}

int PreviewPanel::zoomedIn() const
{
    // At Fit the step goes from the scale actually shown, so Fit at 4 times moves to the first
    // factor above 4, not back to the smallest.
    const double shown = zoom_ == kFit ? fitScale() : zoom_;
    for (const int factor : kZoomFactors)
        if (factor > shown)
            return factor;
    // Beyond the largest factor zooming in stays at the largest.
    return kZoomFactors.back();
}

int PreviewPanel::zoomedOut() const
{
    if (zoom_ == kFit || zoom_ == kZoomFactors.front())
        return kFit;
    // A fixed zoom is always one of kZoomFactors and, past the test above, not the first one, so
    // the entry before it is the next smaller factor.
    return *(std::ranges::find(kZoomFactors, zoom_) - 1);
}

// Only the pixels of the picture that reach into the viewport are drawn, each a square of whole screen pixels.
void PreviewPanel::paintPicture(QPainter& painter, const QImage& image) const
{
    const QRectF area = pictureArea();
    const QRectF shown = area.intersected(QRectF(viewport()->rect()));
    if (shown.isEmpty())
        return;
    const double scaleX = area.width() / picture_.width();
    const double scaleY = area.height() / picture_.height();
    // Converts the visible part of the area back to level pixels, rounding outward so partly
    // visible pixels at the edges are drawn too.
    const int left = static_cast<int>(std::floor((shown.left() - area.left()) / scaleX));
    const int top = static_cast<int>(std::floor((shown.top() - area.top()) / scaleY));
    // Example: at zoom 8, scrolled 100 to the right in a 300-pixel viewport, columns 12 to 49 are
    // drawn, starting at screen x = -4.
    const int right = std::min(picture_.width(), static_cast<int>(std::ceil((shown.right() - area.left()) / scaleX)));
    const int bottom =
        std::min(picture_.height(), static_cast<int>(std::ceil((shown.bottom() - area.top()) / scaleY)));
    // The target is rebuilt from whole level pixels so that each source pixel lands on the same
    // screen square whichever part is drawn.
    const QRectF target(area.left() + left * scaleX, area.top() + top * scaleY, (right - left) * scaleX,
                        (bottom - top) * scaleY);
    // Used for both the picture and the marks, with the picture's size, so the marks must share
    // that size.
    painter.drawImage(target, image, QRect(left, top, right - left, bottom - top));
}

void PreviewPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    painter.fillRect(all, panelColour_);
    // The checkerboard covers the plain fill; the fill remains what panelColour reports.
    if (checkerboard_)
        painter.fillRect(all, checkerboard());
    painter.setPen(QPen(palette().color(QPalette::Mid)));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    // A hidden preview shows only the backdrop and frame.
    if (!previewVisible_)
        return;
    if (!failure_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(all.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, failure_);
        return;
    }
    if (drawn_.isNull())
        return;
    // A picture shrunk to fit is smoothed; an enlarged one keeps its pixels square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ == kFit && fitScale() < 1);
    // Marks are drawn second so that they lie over the picture.
    paintPicture(painter, drawn_);
    if (!marks_.isNull())
        paintPicture(painter, marks_);
}

void PreviewPanel::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport has its new size before the scroll ranges and list
    // positions are worked out from it.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PreviewPanel::wheelEvent(QWheelEvent* event)
{
    // Without Ctrl the wheel scrolls as usual.
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    // Each event moves exactly one zoom step, whatever the size of its delta, around the point
    // under the pointer.
    if (steps != 0)
        zoomAround(steps > 0 ? zoomedIn() : zoomedOut(), event->position());
    // Accepted even with a zero vertical delta, so a Ctrl+wheel event never reaches the parent.
    event->accept();
}

void PreviewPanel::mousePressEvent(QMouseEvent* event)
{
    // At Fit there is nothing to scroll, so only the middle button starts a pan there; at a fixed
    // zoom the left button pans too.
    const bool pans = event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && zoom_ != kFit);
    if (!pans) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragStart_ = event->position().toPoint();
    scrollAtDragStart_ = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PreviewPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (dragStart_) {
        const QPoint moved = event->position().toPoint() - *dragStart_;
        // Subtracting the movement makes the picture follow the pointer: starting at 200 and
        // moving 30 pixels right scrolls to 170. setValue clamps it to the range.
        horizontalScrollBar()->setValue(scrollAtDragStart_.x() - moved.x());
        verticalScrollBar()->setValue(scrollAtDragStart_.y() - moved.y());
    }
    // Hover is reported during a pan as well, since the picture moves under the pointer.
    tellPointer(event->position());
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PreviewPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release ends the pan and restores the cursor.
    if (dragStart_) {
        dragStart_.reset();
        viewport()->unsetCursor();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void PreviewPanel::leaveEvent(QEvent* event)
{
    // Leaving the widget can skip a last move over an edge pixel, so listeners are told here as
    // well.
    emit pointerLeftPicture();
    QAbstractScrollArea::leaveEvent(event);
}

void PreviewPanel::scrollContentsBy(int, int)
{
    // No pixels are moved: paintEvent reads the bars' values through pictureArea, so a repaint is
    // enough.
    viewport()->update();
}

void PreviewPanel::tellPointer(QPointF point)
{
    if (const auto pixel = pixelAt(point))
        emit pixelHovered(*pixel);
    else
        emit pointerLeftPicture();
}

} // namespace quill::app
