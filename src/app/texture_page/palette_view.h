// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/inspection.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace quill::app {

// The texture's palette as a grid of swatches, 16 to a row (a 16-entry palette 8 to a row), over a
// checkerboard that shows through translucent entries. Hovering a swatch
// tells its index, colour and alpha; clicking it chooses it (the preview
// marks the pixels using it), and clicking it again lets it go; double-clicking
// it asks for the entry to be edited.
class PaletteView : public QWidget {
    Q_OBJECT

public:
    explicit PaletteView(QWidget* parent);

    // Shows these swatches (none to show no palette); another palette lets the chosen one go.
    void showSwatches(std::vector<textures::PaletteSwatch> swatches);
    const std::vector<textures::PaletteSwatch>& swatches() const { return swatches_; }

    std::optional<std::uint8_t> chosen() const { return chosen_; }
    // Chooses a swatch, or none; tells chosenChanged when that changes.
    void choose(std::optional<std::uint8_t> index);
    // The swatch's rectangle, for pointing at it.
    QRect swatchRect(int index) const;

    QSize sizeHint() const override;

signals:
    void chosenChanged(std::optional<std::uint8_t> index);
    // A swatch was double-clicked: its entry is to be edited.
    void entryActivated(std::uint8_t index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int swatchAt(QPoint point) const;

    std::vector<textures::PaletteSwatch> swatches_;
    std::optional<std::uint8_t> chosen_;
};

} // namespace quill::app
