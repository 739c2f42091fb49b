// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/skins.h"

#include "app/look/theme.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <functional>

namespace quill::app {

namespace {

// These are the drawn picture sizes: bands 20 high with 5-wide ends, and page ends 8 by 21. When
// painted, the pictures are stretched to the box height.
constexpr int kBandHeight = 20;
constexpr int kBandEndWidth = 5;
constexpr int kPageEndWidth = 8;
constexpr int kPageHeight = 21;

// A translucent outline shared by every picture and by the flat fallback panel.
const QColor kEdge(60, 70, 90, 150);

QImage paintedImage(int width, int height, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Filling with transparent first keeps any pixels the painter leaves untouched clear in the
    // saved PNG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(0, 0, width, height));
    return image;
}

QLinearGradient glass(const QRectF& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    // The close stops at 0.45 and 0.5 give a sharp step that reads as the glass highlight across
    // the middle.
    gradient.setColorAt(0.0, QColor(255, 255, 255, 220));
    gradient.setColorAt(0.45, QColor(235, 240, 248, 200));
    gradient.setColorAt(0.5, QColor(210, 220, 235, 200));
    gradient.setColorAt(1.0, QColor(225, 232, 244, 210));
    return gradient;
}

QColor flatFill()
{
    return QColor(232, 236, 242, 230);
}

// A band end: rounded glass, or flat with a straight edge; `left` says which side is closed.
QImage bandEnd(bool left, bool flat)
{
    return paintedImage(kBandEndWidth, kBandHeight, [=](QPainter& painter, const QRectF& area) {
        // The box runs 4 pixels past the open side, so only the closed side's edge and corners
        // land in the 5-wide image: a left end spans x 0.5 to 9, a right end spans -4 to 4.5. The
        // half-pixel insets keep the 1-pixel pen on pixel centres.
        const QRectF box = area.adjusted(left ? 0.5 : -4, 0.5, left ? 4 : -0.5, -0.5);
        painter.setPen(QPen(kEdge, 1));
        if (flat) {
            painter.setBrush(flatFill());
            painter.drawRect(box);
        } else {
            painter.setBrush(glass(area));
            painter.drawRoundedRect(box, 3.5, 3.5);
        }
    });
}

QImage bandCenter()
{
    return paintedImage(8, kBandHeight, [](QPainter& painter, const QRectF& area) {
        painter.fillRect(area, glass(area));
        painter.setPen(QPen(kEdge, 1));
        // Only top and bottom lines are drawn, because the centre is stretched between the two
        // ends, which supply the side edges.
        painter.drawLine(QPointF(0, 0.5), QPointF(area.width(), 0.5));
        painter.drawLine(QPointF(0, area.height() - 0.5), QPointF(area.width(), area.height() - 0.5));
    });
}

QImage bandBreak()
{
    return paintedImage(2, kBandHeight, [](QPainter& painter, const QRectF& area) {
        // A dark column beside a light one, inset 2 pixels top and bottom, makes an engraved
        // divider.
        painter.fillRect(QRectF(0, 2, 1, area.height() - 4), kEdge);
        painter.fillRect(QRectF(1, 2, 1, area.height() - 4), QColor(255, 255, 255, 200));
    });
}

QImage bandLight()
{
    return paintedImage(24, kBandHeight, [](QPainter& painter, const QRectF& area) {
        // The radius is half the width, so the glow fades out at the left and right edges of the
        // 24-pixel image.
        QRadialGradient light(area.center(), area.width() / 2);
        light.setColorAt(0.0, QColor(255, 255, 255, 170));
        light.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.fillRect(area, light);
    });
}

QImage pageEnd(bool left)
{
    return paintedImage(kPageEndWidth, kPageHeight, [=](QPainter& painter, const QRectF& area) {
        // The same overhang as the band ends, here 6 pixels past the open side and with a larger
        // corner radius.
        const QRectF box = area.adjusted(left ? 0.5 : -6, 0.5, left ? 6 : -0.5, -0.5);
        painter.setPen(QPen(kEdge, 1));
        painter.setBrush(glass(area));
        painter.drawRoundedRect(box, 5, 5);
    });
}

QPixmap loadSkin(const QDir& folder, const char* fileName)
{
    // A missing file gives a null pixmap; the control then draws plainly.
    return QPixmap(folder.filePath(QString::fromLatin1(fileName)));
}

} // namespace

QImage drawSkinPicture(const QString& name)
{
    if (name == "PagesLeft")
        return pageEnd(true);
    if (name == "PagesRight")
        return pageEnd(false);
    // The "_8" suffix selects the flat ends, and the plain names the rounded glass ones.
    if (name == "bandleft" || name == "bandleft_8")
        return bandEnd(true, name.endsWith("_8"));
    if (name == "bandright" || name == "bandright_8")
        return bandEnd(false, name.endsWith("_8"));
    if (name == "bandcenter")
        return bandCenter();
    if (name == "bandbreak")
        return bandBreak();
    if (name == "bandlight")
        return bandLight();
    return {};
}

QString writeSkinPictures(const QString& folder)
{
    const QDir dir(folder);
    // The loop stops at the first failure, so later pictures in kSkinPictures are not written on
    // that call.
    for (const SkinPicture& picture : kSkinPictures) {
        const QString path = dir.filePath(QString::fromLatin1(picture.fileName));
        if (!drawSkinPicture(QString::fromLatin1(picture.name)).save(path, "PNG"))
            return path;
    }
    return {};
}

bool usesEightBands(const QOperatingSystemVersion& system)
{
    if (system.type() != QOperatingSystemVersion::Windows)
        return true;
    return system >= QOperatingSystemVersion::Windows8;
}

SkinSet loadSkinSet(const QString& folder, bool eightBands)
{
    const QDir dir(folder);
    SkinSet skins;
    // Only the two ends differ between the flat and glass sets; the other pictures are shared.
    skins.bandLeft = loadSkin(dir, eightBands ? "band-left-8.png" : "band-left.png");
    skins.bandRight = loadSkin(dir, eightBands ? "band-right-8.png" : "band-right.png");
    skins.bandCenter = loadSkin(dir, "band-center.png");
    skins.bandBreak = loadSkin(dir, "band-break.png");
    skins.bandLight = loadSkin(dir, "band-light.png");
    skins.pagesLeft = loadSkin(dir, "PagesLeft.png");
    skins.pagesRight = loadSkin(dir, "PagesRight.png");
    return skins;
}

void paintStatusBox(QPainter& painter, const QRect& box, const SkinSet& skins)
{
    if (!skins.hasBand()) {
        // Without all three band pictures a flat panel is drawn; the outline is drawn one pixel in
        // because a 1-pixel-pen rectangle covers width + 1.
        painter.fillRect(box, flatFill());
        painter.setPen(kEdge);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    const int leftWidth = skins.bandLeft.width();
    const int rightWidth = skins.bandRight.width();
    painter.drawPixmap(QRect(box.left(), box.top(), leftWidth, box.height()), skins.bandLeft);
    // The centre fills what the ends leave: a 100-wide box with 5-wide ends gets a 90-wide centre.
    painter.drawPixmap(QRect(box.left() + leftWidth, box.top(), box.width() - leftWidth - rightWidth, box.height()),
                       skins.bandCenter);
    painter.drawPixmap(QRect(box.right() + 1 - rightWidth, box.top(), rightWidth, box.height()), skins.bandRight);
}

void paintPlainStatusBox(QPainter& painter, const QRect& box, const QPalette& palette)
{
    painter.fillRect(box, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void paintPageSelectorEnds(QPainter& painter, const QRect& area, const SkinSet& skins)
{
    // Both ends are drawn or neither, so the selector is never framed on one side only.
    if (!skins.hasPageEnds())
        return;
    painter.drawPixmap(QRect(area.left(), area.top(), skins.pagesLeft.width(), area.height()), skins.pagesLeft);
    painter.drawPixmap(QRect(area.right() + 1 - skins.pagesRight.width(), area.top(), skins.pagesRight.width(),
                             area.height()),
                       skins.pagesRight);
}

StatusBox::StatusBox(std::shared_ptr<const SkinSet> skins, QWidget* parent)
    : QLabel(parent), skins_(std::move(skins))
{
    setContentsMargins(6, 0, 6, 0);
}

void StatusBox::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        if (isDarkPalette(palette()))
            paintPlainStatusBox(painter, rect(), palette());
        else
            paintStatusBox(painter, rect(), skins_ ? *skins_ : SkinSet{});
        // When eliding, the text is drawn here and QLabel::paintEvent is skipped, so the label's
        // own alignment and wrapping do not apply.
        if (elided_) {
            const QRect room = contentsRect();
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
            return;
        }
    }
    QLabel::paintEvent(event);
}

MipPageSelector::MipPageSelector(QWidget* parent) : QTabBar(parent) {}

void MipPageSelector::setSkins(std::shared_ptr<const SkinSet> skins)
{
    skins_ = std::move(skins);
    update();
}

void MipPageSelector::paintEvent(QPaintEvent* event)
{
    if (skins_ && !isDarkPalette(palette())) {
        QPainter painter(this);
        // The ends frame the pages, not the bar's whole width.
        const QRect pages = count() > 0 ? tabRect(0).united(tabRect(count() - 1)) : rect();
        // The frame spans the bar's full height but only the tabs' width.
        paintPageSelectorEnds(painter, QRect(pages.left(), 0, pages.width(), height()), *skins_);
    }
    QTabBar::paintEvent(event);
}

} // namespace quill::app
