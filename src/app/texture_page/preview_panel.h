// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/texture_controller.h"
#include "settings/window_settings.h"

#include <QAbstractScrollArea>
#include <QImage>

#include <array>
#include <optional>

class QComboBox;

namespace quill::app {

// The preview area: a backdrop (a checkerboard or a plain colour) with the
// preview picture on it, below a row holding the zoom and backdrop lists so
// that they never cover it. At "Fit" the picture fills the room: shrunk proportionally when
// larger, enlarged by whole steps with square pixels when smaller; at a fixed
// zoom every pixel of the level is a sharp square of 1 to 32 screen pixels,
// centred while it fits and scrolled and dragged when it does not. When a
// texture cannot be shown it says why instead.
class PreviewPanel : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The zoom factors after "Fit", which is 0.
    static constexpr int kFit = kFitZoom;
    static constexpr std::array<int, 6> kZoomFactors = app::kZoomFactors;

    explicit PreviewPanel(QWidget* parent);

    // The eight backdrops in the order of the backdrop list.
    static QStringList backdropNames();
    // The checkerboard or one of the seven plain colours; changing it only repaints.
    void setBackdrop(settings::Backdrop backdrop);
    settings::Backdrop backdrop() const { return backdrop_; }
    QColor panelColour() const { return panelColour_; }
    bool checkerboardShown() const { return checkerboard_; }

    // A new picture keeps the zoom and, as far as it reaches, the scrolled position.
    void showPicture(const QImage& picture);
    void showFailure(const QString& reason);
    void setPreviewVisible(bool visible);
    bool previewVisible() const { return previewVisible_; }
    const QImage& picture() const { return picture_; }
    const QString& failure() const { return failure_; }

    // The pixels marked over the picture (those using a chosen palette entry):
    // one byte per pixel of a level `width` pixels wide, nonzero for marked.
    // An empty mask marks none.
    void setMarkedPixels(const std::vector<std::uint8_t>& mask, int width);
    const QImage& markedPixels() const { return marks_; }

    // kFit or one of kZoomFactors.
    int zoom() const { return zoom_; }
    // Sets the zoom keeping the picture's pixel at the panel's centre in place;
    // the zoom it has already leaves the picture where it is.
    void setZoom(int factor);
    // Sets the zoom keeping the picture's pixel under `point` (viewport coordinates) in place.
    void zoomAround(int factor, QPointF point);
    // The next larger and smaller level; from "Fit" the steps go on from the size it shows.
    int zoomedIn() const;
    int zoomedOut() const;
    // "Zoom: Fit", "Zoom: 400%".
    static QString zoomCaption(int factor);

    // The pixel of the picture under `point` (viewport coordinates), if any.
    std::optional<QPoint> pixelAt(QPointF point) const;
    // The centre of the picture's pixel (x, y) in viewport coordinates.
    QPointF pointOfPixel(int x, int y) const;

    QComboBox* backdropList() const { return backdropList_; }
    QComboBox* zoomList() const { return zoomList_; }

signals:
    // The pointer is over the picture's pixel `pixel`.
    void pixelHovered(QPoint pixel);
    // The pointer left the picture.
    void pointerLeftPicture();
    void zoomChanged(int factor);
    // The backdrop list or setBackdrop chose another backdrop.
    void backdropChanged(quill::settings::Backdrop backdrop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Where the whole picture lies in viewport coordinates (it may reach far outside).
    QRectF pictureArea() const;
    void placeLists();
    double fitScale() const;
    void updateScrollBars();
    void paintPicture(QPainter& painter, const QImage& image) const;
    void tellPointer(QPointF point);

    QComboBox* backdropList_;
    QComboBox* zoomList_;
    settings::Backdrop backdrop_ = settings::Backdrop::LightGreen;
    QColor panelColour_{53, 218, 57};
    bool checkerboard_ = false;
    bool previewVisible_ = false;
    QImage picture_;
    // The picture in the format drawn fastest, converted once per picture.
    QImage drawn_;
    QImage marks_;
    QString failure_;
    int zoom_ = kFit;
    // A drag that pans: where it started and the scroll bars' values then.
    std::optional<QPoint> dragStart_;
    QPoint scrollAtDragStart_;
};

} // namespace quill::app
