// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_gallery.h"

#include "app/texture_page/texture_list_rows.h"
#include "textures/inspection.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace quill::app {

namespace {

// Height of one row in list mode; sizeHint keeps the base delegate's width and uses this height.
constexpr int kRowHeight = 15;
constexpr int kThumbnailSide = static_cast<int>(textures::kThumbnailSide);
constexpr int kNameHeight = 16;
// A gallery cell is 80 wide. Its height holds the thumbnail 4 pixels below the top, a 2-pixel gap,
// the 16-pixel name strip and a little to spare.
const QSize kGalleryCell{80, kThumbnailSide + kNameHeight + 8};
// How long one batch of thumbnails may keep the event loop.
constexpr int kBatchMilliseconds = 15;

} // namespace

ThumbnailCache::ThumbnailCache(Maker maker, QObject* parent) : QObject(parent), maker_(std::move(maker))
{
    // A single-shot, zero-interval timer fires once pending events are handled. makeSome restarts
    // it while rows are still queued.
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ThumbnailCache::makeSome);
}

const QImage* ThumbnailCache::find(int row)
{
    // The pointer refers into made_, so it is only good until clear() or the next insertion that
    // rehashes. Callers use it at once.
    if (const auto found = made_.find(row); found != made_.end())
        return &found->second;
    // queued_ keeps a row that is painted again before it is made from being queued twice. Only a
    // newly queued row restarts the timer.
    if (queued_.insert(row).second) {
        queue_.push_back(row);
        timer_.start();
    }
    return nullptr;
}

void ThumbnailCache::clear()
{
    // Queued rows are forgotten too. The next paint asks for them again and so queues them afresh.
    made_.clear();
    queue_.clear();
    queued_.clear();
    timer_.stop();
}

// Drains the whole queue at once without emitting made(), so any repaint is up to the caller.
void ThumbnailCache::makeQueued()
{
    while (!queue_.empty()) {
        const int row = queue_.front();
        queue_.pop_front();
        queued_.erase(row);
        made_[row] = maker_(row);
    }
    timer_.stop();
}

// Since the clock starts near zero, each pass makes at least one queued row. For example, 40 rows
// at about 1 ms each take three passes of roughly 15, 15 and 10.
void ThumbnailCache::makeSome()
{
    QElapsedTimer clock;
    clock.start();
    bool any = false;
    while (!queue_.empty() && clock.elapsed() < kBatchMilliseconds) {
        const int row = queue_.front();
        queue_.pop_front();
        queued_.erase(row);
        made_[row] = maker_(row);
        any = true;
    }
    // Rows left over wait for the next pass, so the event loop gets a turn in between.
    if (!queue_.empty())
        timer_.start();
    // made() is connected to the texture list's viewport update. The repaint finds the new
    // thumbnails and queues any still missing.
    if (any)
        emit made();
}

TextureItemDelegate::TextureItemDelegate(ThumbnailCache& thumbnails, QListWidget& list)
    : QStyledItemDelegate(&list), thumbnails_(thumbnails), list_(list)
{
}

void TextureItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Background and pen are set here for both modes, so drawTextureRowText only overrides them
    // for unselected marked rows.
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, selected ? option.palette.color(QPalette::Highlight)
                                            : option.palette.color(QPalette::Base));
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
    if (!isGallery(list_)) {
        drawTextureRowText(*painter, option.rect, index, selected);
        return;
    }
    // The thumbnail box is centred across the cell and starts 4 pixels below its top.
    const QRect box(option.rect.left() + (option.rect.width() - kThumbnailSide) / 2, option.rect.top() + 4,
                    kThumbnailSide, kThumbnailSide);
    paintThumbnail(*painter, box, index.row());
    // The name strip sits 2 pixels under the box, inset 2 pixels on each side. The clip keeps a
    // long name from painting over the neighbouring cell.
    const QRect name(option.rect.left() + 2, box.bottom() + 2, option.rect.width() - 4, kNameHeight);
    painter->save();
    painter->setClipRect(name);
    drawTextureRowText(*painter, name, index, selected);
    painter->restore();
}

// The thumbnail centred in its box over a checkerboard; one smaller than the box is enlarged by a whole factor, unsmoothed.
void TextureItemDelegate::paintThumbnail(QPainter& painter, const QRect& box, int row) const
{
    const QImage* thumbnail = thumbnails_.find(row);
    // A row still being made draws no picture now and is painted when made() fires. A null image
    // leaves the cell with only its name.
    if (thumbnail == nullptr || thumbnail->isNull())
        return;
    // This is the whole factor that still fits the box. A 16×8 image in a 64-pixel box gets 64/16
    // = 4 and is drawn 64×32. An image larger than the box would give 0, so it is clamped to 1.
    const int factor =
        std::max(1, kThumbnailSide / std::max(thumbnail->width(), thumbnail->height()));
    QRect placed(QPoint(0, 0), thumbnail->size() * factor);
    placed.moveCenter(box.center());
    constexpr int square = 4;
    painter.fillRect(placed, Qt::white);
    // These are 4-pixel grey squares on white. Rows with an odd y/square start at 0 and even rows
    // start at one square in, which staggers them. intersected trims the squares at the right and
    // bottom edges.
    for (int y = 0; y < placed.height(); y += square)
        for (int x = (y / square) % 2 ? 0 : square; x < placed.width(); x += 2 * square)
            painter.fillRect(QRect(placed.left() + x, placed.top() + y, square, square).intersected(placed),
                             QColor(204, 204, 204));
    painter.save();
    // With smoothing off, enlarged pixels stay sharp blocks. save/restore keeps the hint from
    // reaching later cells.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(placed, *thumbnail);
    painter.restore();
}

QSize TextureItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (isGallery(list_))
        return kGalleryCell;
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

void showAsGallery(QListWidget& list, bool gallery)
{
    // Setting the same mode again would only redo the layout and scrolling, so it is skipped.
    if (gallery == isGallery(list))
        return;
    list.setViewMode(gallery ? QListView::IconMode : QListView::ListMode);
    // Icon mode would let items be dragged about; they keep their places.
    list.setMovement(QListView::Static);
    // Adjust lays the items out again when the view is resized, so the gallery's columns follow
    // the list's width.
    list.setResizeMode(QListView::Adjust);
    // An empty size removes the grid when going back to rows.
    list.setGridSize(gallery ? kGalleryCell : QSize());
    list.setWordWrap(false);
    // The layout change moves items, so the current one is brought back into view.
    if (list.currentItem() != nullptr)
        list.scrollToItem(list.currentItem());
}

bool isGallery(const QListWidget& list)
{
    // The view mode is the only record of gallery or rows; there is no separate flag.
    return list.viewMode() == QListView::IconMode;
}

} // namespace quill::app
