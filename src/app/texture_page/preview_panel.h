// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/window_settings.h"

#include <QImage>
#include <QWidget>

class QComboBox;

namespace quill::app {

// The preview area: a backdrop (a checkerboard or a plain colour) with the
// preview picture centred on it, shrunk proportionally when larger than the
// panel. When a texture cannot be shown it says why instead.
class PreviewPanel : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPanel(QWidget* parent);

    // The eight backdrops in the order of the backdrop list.
    static QStringList backdropNames();
    // The checkerboard or one of the seven plain colours; changing it only repaints.
    void setBackdrop(settings::Backdrop backdrop);
    settings::Backdrop backdrop() const { return backdrop_; }
    QColor panelColour() const { return panelColour_; }
    bool checkerboardShown() const { return checkerboard_; }

    void showPicture(const QImage& picture);
    void showFailure(const QString& reason);
    void setPreviewVisible(bool visible);
    bool previewVisible() const { return previewVisible_; }
    const QImage& picture() const { return picture_; }
    const QString& failure() const { return failure_; }

    QComboBox* backdropList() const { return cbxBackgroundMode_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect pictureRect() const;

    QComboBox* cbxBackgroundMode_;
    settings::Backdrop backdrop_ = settings::Backdrop::LightGreen;
    QColor panelColour_{53, 218, 57};
    bool checkerboard_ = false;
    bool previewVisible_ = false;
    QImage picture_;
    QString failure_;
};

} // namespace quill::app
