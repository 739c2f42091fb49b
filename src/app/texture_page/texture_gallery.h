// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QStyledItemDelegate>
#include <QTimer>

#include <deque>
#include <functional>
#include <set>
#include <unordered_map>

class QListWidget;

namespace quill::app {

// The thumbnails of the shown dictionary's textures by row, made on demand:
// asking for one that is not made yet queues it, and a timer makes the queue
// a few at a time between events, so that painting never waits for a decode
// and a dictionary of hundreds of textures opens without a stall.
class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    // Makes the thumbnail of a row; a null image when the texture cannot be shown.
    using Maker = std::function<QImage(int row)>;
    ThumbnailCache(Maker maker, QObject* parent);

    // The row's thumbnail, or nullptr while it is still to be made (it is queued then).
    const QImage* find(int row);
    // Forgets every thumbnail (another dictionary, changed bytes).
    void clear();
    // Makes everything queued now.
    void makeQueued();
    bool idle() const { return queue_.empty(); }

signals:
    // Thumbnails were made: the view repaints.
    void made();

private:
    void makeSome();

    Maker maker_;
    std::unordered_map<int, QImage> made_;
    std::deque<int> queue_;
    std::set<int> queued_;
    QTimer timer_;
};

// Draws the texture list's items: rows with the name in the list, a
// thumbnail with the name under it in the gallery. The selected item is
// filled with the highlight colour; unsaved imports are marked in both.
class TextureItemDelegate : public QStyledItemDelegate {
public:
    TextureItemDelegate(ThumbnailCache& thumbnails, QListWidget& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintThumbnail(QPainter& painter, const QRect& box, int row) const;

    ThumbnailCache& thumbnails_;
    QListWidget& list_;
};

// Shows the list as rows (the default) or as a gallery of thumbnails; the
// items, selection and filter stay as they are.
void showAsGallery(QListWidget& list, bool gallery);
bool isGallery(const QListWidget& list);

} // namespace quill::app
