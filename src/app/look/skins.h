// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPixmap>
#include <QTabBar>
#include <QString>

#include <array>
#include <memory>

class QPainter;

namespace quill::app {

// The status-bar and page-selector pictures the first run writes into the
// application-data folder, in the order they are written.
struct SkinPicture {
    const char* name;     // the picture's name in the main window
    const char* fileName; // its file in the application-data folder
};
inline constexpr std::array<SkinPicture, 9> kSkinPictures{{
    {"PagesLeft", "PagesLeft.png"},
    {"PagesRight", "PagesRight.png"},
    {"bandleft", "band-left.png"},
    {"bandleft_8", "band-left-8.png"},
    {"bandcenter", "band-center.png"},
    {"bandright", "band-right.png"},
    {"bandright_8", "band-right-8.png"},
    {"bandbreak", "band-break.png"},
    {"bandlight", "band-light.png"},
}};

// Draws one of the pictures above by its name (a null image for an unknown name).
QImage drawSkinPicture(const QString& name);

// Writes the nine pictures as PNG files into `folder`, overwriting what is
// there. Returns the path of the first file that could not be written, or an
// empty string when all were written.
QString writeSkinPictures(const QString& folder);

// Whether the status-bar boxes use the flat "-8" band ends. On Windows they do
// from Windows 8 (version 6.2) on and the rounded glass ends before it; other
// systems have no glass frame to match, so they get the flat ends too.
bool usesEightBands(const QOperatingSystemVersion& system = QOperatingSystemVersion::current());

// The pictures a normal run draws with; a file that is missing or unreadable
// stays a null pixmap and its control draws plainly.
struct SkinSet {
    QPixmap bandLeft;
    QPixmap bandCenter;
    QPixmap bandRight;
    QPixmap bandBreak;
    QPixmap bandLight;
    QPixmap pagesLeft;
    QPixmap pagesRight;

    bool hasBand() const { return !bandLeft.isNull() && !bandCenter.isNull() && !bandRight.isNull(); }
    bool hasPageEnds() const { return !pagesLeft.isNull() && !pagesRight.isNull(); }
};
SkinSet loadSkinSet(const QString& folder, bool eightBands = usesEightBands());

// A status-bar box: the band pictures stretched over `box`, or a plain flat panel without them.
void paintStatusBox(QPainter& painter, const QRect& box, const SkinSet& skins);
// A status-bar box in the colours of `palette`, for dark palettes the glass pictures do not suit.
void paintPlainStatusBox(QPainter& painter, const QRect& box, const QPalette& palette);
// The page selector's two end pictures at the left and right of `area`; nothing without them.
void paintPageSelectorEnds(QPainter& painter, const QRect& area, const SkinSet& skins);

// A status-bar text box drawn over the band pictures.
class StatusBox : public QLabel {
public:
    explicit StatusBox(std::shared_ptr<const SkinSet> skins, QWidget* parent = nullptr);

    // A text too long for the box then loses its end to "…" instead of being cut off.
    void setElided(bool elided) { elided_ = elided; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const SkinSet> skins_;
    bool elided_ = false;
};

// The mip-level page selector: its numbered tabs between the two end pictures.
class MipPageSelector : public QTabBar {
public:
    explicit MipPageSelector(QWidget* parent = nullptr);
    void setSkins(std::shared_ptr<const SkinSet> skins);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const SkinSet> skins_;
};

} // namespace quill::app
