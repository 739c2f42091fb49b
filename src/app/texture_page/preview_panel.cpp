// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/preview_panel.h"

#include <QComboBox>
#include <QPainter>

#include <array>

namespace quill::app {

namespace {

constexpr int kBackdropListWidth = 167;
constexpr int kCheckerSquare = 8;
const QColor kCheckerLight{255, 255, 255};
const QColor kCheckerDark{204, 204, 204};

// The plain colours of backdrops 1 to 7.
const std::array<QColor, 7> kBackdropColours = {
    QColor(255, 255, 255), QColor(53, 218, 57),  QColor(0, 128, 0),   QColor(166, 202, 240),
    QColor(255, 240, 1),   QColor(244, 132, 178), QColor(207, 207, 207),
};

QBrush checkerboard()
{
    QPixmap tile(2 * kCheckerSquare, 2 * kCheckerSquare);
    tile.fill(kCheckerLight);
    QPainter painter(&tile);
    painter.fillRect(kCheckerSquare, 0, kCheckerSquare, kCheckerSquare, kCheckerDark);
    painter.fillRect(0, kCheckerSquare, kCheckerSquare, kCheckerSquare, kCheckerDark);
    return QBrush(tile);
}

} // namespace

PreviewPanel::PreviewPanel(QWidget* parent) : QWidget(parent), cbxBackgroundMode_(new QComboBox(this))
{
    setObjectName(QStringLiteral("ViewPanel"));
    setMinimumSize(120, 80);
    cbxBackgroundMode_->setObjectName(QStringLiteral("cbxBackgroundMode"));
    cbxBackgroundMode_->addItems(backdropNames());
    cbxBackgroundMode_->setFixedWidth(kBackdropListWidth);
    connect(cbxBackgroundMode_, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (const auto chosen = settings::backdropFromNumber(row))
            setBackdrop(*chosen);
    });
}

QStringList PreviewPanel::backdropNames()
{
    return {QStringLiteral("Background: Transparent"), QStringLiteral("Background: White"),
            QStringLiteral("Background: Light Green"), QStringLiteral("Background: Green"),
            QStringLiteral("Background: Aero"),        QStringLiteral("Background: Yellow"),
            QStringLiteral("Background: Pink"),        QStringLiteral("Background: Gray")};
}

void PreviewPanel::setBackdrop(settings::Backdrop backdrop)
{
    const int row = settings::numberOf(backdrop);
    backdrop_ = backdrop;
    checkerboard_ = backdrop == settings::Backdrop::Transparent;
    panelColour_ = checkerboard_ ? kCheckerLight : kBackdropColours[static_cast<std::size_t>(row - 1)];
    if (cbxBackgroundMode_->currentIndex() != row)
        cbxBackgroundMode_->setCurrentIndex(row);
    update();
}

void PreviewPanel::showPicture(const QImage& picture)
{
    picture_ = picture;
    failure_.clear();
    update();
}

void PreviewPanel::showFailure(const QString& reason)
{
    picture_ = QImage();
    failure_ = reason;
    update();
}

void PreviewPanel::setPreviewVisible(bool visible)
{
    previewVisible_ = visible;
    update();
}

QRect PreviewPanel::pictureRect() const
{
    QSize size = picture_.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(rect().center());
    return placed;
}

void PreviewPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelColour_);
    if (checkerboard_)
        painter.fillRect(rect(), checkerboard());
    painter.setPen(QPen(palette().color(QPalette::Mid)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!previewVisible_)
        return;
    if (!failure_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, failure_);
        return;
    }
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect(), picture_);
    }
}

void PreviewPanel::resizeEvent(QResizeEvent* event)
{
    cbxBackgroundMode_->move(width() - cbxBackgroundMode_->width() - 4, 4);
    QWidget::resizeEvent(event);
}

} // namespace quill::app
