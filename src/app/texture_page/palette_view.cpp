// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/palette_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace quill::app {

namespace {

// A palette of up to 256 entries fills 16 rows of this many columns.
constexpr int kColumns = 16;
// Screen pixels per swatch side in the full grid; small palettes use double this.
constexpr int kSwatchSide = 8;

// "Index: 17  #FF8000  Alpha: 128", the alpha as stored.
QString swatchText(const textures::PaletteSwatch& swatch)
{
    // Fills %1 to %3 in order with the index, the hex colour and the stored alpha, not the alpha
    // the swatch is painted with.
    return PaletteView::tr("Index: %1  %2  Alpha: %3")
        .arg(swatch.index)
        .arg(QString::fromStdString(textures::colourHex(swatch.stored)))
        .arg(swatch.stored.a);
}

} // namespace

PaletteView::PaletteView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paletteView"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Fixing the size to sizeHint keeps the widget 129 by 129 pixels whether it shows 0, 16 or 256
    // swatches.
    setFixedSize(sizeHint());
    // This general tip shows only where the pointer is over no swatch, since event() answers tool
    // tips over swatches itself.
    setToolTip(tr("Palette: click an entry to mark the pixels using it"));
}

QSize PaletteView::sizeHint() const
{
    // Room for 256 entries, whatever is shown, so that the layout stays put.
    return {kColumns * kSwatchSide + 1, kColumns * kSwatchSide + 1};
}

void PaletteView::showSwatches(std::vector<textures::PaletteSwatch> swatches)
{
    // Compares every field that affects painting or the tool tip, so a palette that differs only
    // in shown alpha still counts as new.
    const auto same = [](const textures::PaletteSwatch& a, const textures::PaletteSwatch& b) {
        return a.index == b.index && a.stored == b.stored && a.shownAlpha == b.shownAlpha;
    };
    // The same palette again (another page or view of the texture) keeps the chosen entry.
    if (std::ranges::equal(swatches, swatches_, same))
        return;
    swatches_ = std::move(swatches);
    // Dropping the choice before repainting keeps chosen_ from pointing past the end of a shorter
    // palette; choose emits chosenChanged only if something was chosen.
    choose(std::nullopt);
    update();
}

void PaletteView::choose(std::optional<std::uint8_t> index)
{
    // An index past the palette counts as no choice; with 16 swatches, choosing 20 clears the
    // choice.
    if (index && *index >= swatches_.size())
        index.reset();
    // Repeating the current choice neither repaints nor emits.
    if (index == chosen_)
        return;
    chosen_ = index;
    update();
    emit chosenChanged(chosen_);
}

QRect PaletteView::swatchRect(int index) const
{
    // 16 entries get swatches twice as large, 8 to a row, so that a small palette is no thin strip.
    const bool small = swatches_.size() <= kColumns;
    const int columns = small ? kColumns / 2 : kColumns;
    const int side = small ? 2 * kSwatchSide : kSwatchSide;
    // Example: a 16-entry palette puts index 9 at column 1, row 1, a 16-pixel square at (16, 16);
    // a 256-entry one puts index 17 at (8, 8), 8 pixels wide.
    return {(index % columns) * side, (index / columns) * side, side, side};
}

int PaletteView::swatchAt(QPoint point) const
{
    // A linear search over at most 256 rectangles; -1 means the point is between or beyond the
    // swatches.
    for (int index = 0; index < static_cast<int>(swatches_.size()); ++index)
        if (swatchRect(index).contains(point))
            return index;
    return -1;
}

bool PaletteView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = swatchAt(help->pos());
        if (index < 0)
            return QWidget::event(event);
        QToolTip::showText(help->globalPos(), swatchText(swatches_[static_cast<std::size_t>(index)]), this,
                           swatchRect(index));
        return true;
    }
    return QWidget::event(event);
}

void PaletteView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const QRect box = swatchRect(static_cast<int>(i));
        // A checkerboard of four squares behind each swatch shows its translucency.
        const int half = box.width() / 2;
        painter.fillRect(box, Qt::white);
        // With an 8-pixel box, half is 4 and the loops visit the four 4-pixel squares; those where
        // exactly one of the column and row is odd turn grey.
        for (int y = box.top(); y <= box.bottom(); y += half)
            for (int x = box.left(); x <= box.right(); x += half)
                if (((x - box.left()) / half + (y - box.top()) / half) % 2)
                    painter.fillRect(x, y, half, half, QColor(204, 204, 204));
        const auto& swatch = swatches_[i];
        // Painted with shownAlpha over the checkerboard, so the alpha a swatch looks like can
        // differ from the stored alpha the tool tip gives.
        painter.fillRect(box, QColor(swatch.stored.r, swatch.stored.g, swatch.stored.b, swatch.shownAlpha));
    }
    if (chosen_) {
        const QRect box = swatchRect(*chosen_);
        // A 2-pixel highlight inside the swatch plus a 1-pixel ring just outside it in the
        // contrasting colour keeps the choice visible on light and dark entries.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawRect(box.adjusted(-1, -1, 0, 0));
    }
}

void PaletteView::mousePressEvent(QMouseEvent* event)
{
    const int index = swatchAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    const auto clicked = static_cast<std::uint8_t>(index);
    // A second click on the chosen swatch clears the choice.
    choose(chosen_ == clicked ? std::nullopt : std::optional(clicked));
}

void PaletteView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = swatchAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The double click's first press chose the swatch; it stays chosen.
    choose(static_cast<std::uint8_t>(index));
    // Emitted after choose, so listeners already see this entry as chosen when they are asked to
    // edit it.
    emit entryActivated(static_cast<std::uint8_t>(index));
}

} // namespace quill::app
