// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/import_preview_dialog.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quill::app {

namespace {

// The side of the square each picture is shown in.
constexpr int kPictureSide = 256;

// A level enlarged by whole steps, its pixels kept square, or shrunk smoothly
// when larger than the square it is shown in.
QPixmap shownPixmap(const QImage& picture)
{
    // A null picture leaves its label empty.
    if (picture.isNull())
        return {};
    // The largest scale at which the whole picture fits the square: 64×32 gives min(4, 8) = 4.
    const double fits = std::min(double(kPictureSide) / picture.width(), double(kPictureSide) / picture.height());
    if (fits >= 1) {
        const int factor = static_cast<int>(std::floor(fits));
        // Whole factors only, with Qt's default fast scaling, so pixels stay sharp squares: 64×32
        // becomes 256×128 and 100×60 (fits 2.56) becomes 200×120.
        return QPixmap::fromImage(picture.scaled(picture.size() * factor));
    }
    // A picture larger than the square is shrunk smoothly to fit: 512×256 becomes 256×128.
    return QPixmap::fromImage(
        picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QLabel* pictureLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    // The minimum size keeps both squares the same size, whether a label holds a picture or a
    // refusal text.
    label->setMinimumSize(kPictureSide, kPictureSide);
    // Word wrap lets a refusal text shown in place of the picture break over lines.
    label->setWordWrap(true);
    return label;
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(QWidget* parent, const ImportPreviewQuestion& question)
    : QDialog(parent), preview_(question.preview), beforePicture_(pictureLabel(this, "beforePicture")),
      afterPicture_(pictureLabel(this, "afterPicture")), rebuildBox_(new QCheckBox(tr("Rebuild smaller levels"), this)),
      paletteChoice_(new QComboBox(this)), ditherBox_(new QCheckBox(tr("Dither"), this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("importPreviewDialog"));
    setWindowTitle(tr("Import %1").arg(question.fileName));
    beforePicture_->setPixmap(shownPixmap(question.before));
    rebuildBox_->setObjectName(QStringLiteral("rebuildLevelsBox"));
    // When rebuilding is not offered the box is disabled, and choices() then reports it as
    // unchecked whatever its check state.
    rebuildBox_->setEnabled(question.rebuildOffered);
    paletteChoice_->setObjectName(QStringLiteral("paletteChoiceList"));
    // Index 0 is a new palette and index 1 keeps the palette; choices() and showChoices() rely on
    // this order.
    paletteChoice_->addItems({tr("New palette"), tr("Keep this texture's palette")});
    ditherBox_->setObjectName(QStringLiteral("ditherBox"));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("Import"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    offerGuideHelp(*buttons_, guide_section::kImportPicture);

    auto* pictures = new QGridLayout;
    pictures->addWidget(new QLabel(tr("Before"), this), 0, 0, Qt::AlignHCenter);
    pictures->addWidget(new QLabel(tr("After"), this), 0, 1, Qt::AlignHCenter);
    pictures->addWidget(beforePicture_, 1, 0);
    pictures->addWidget(afterPicture_, 1, 1);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(rebuildBox_);
    choiceRow->addSpacing(12);
    choiceRow->addWidget(paletteChoice_);
    choiceRow->addWidget(ditherBox_);
    choiceRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(choiceRow);
    layout->addWidget(buttons_);

    // The first choices and result are shown before the signals are connected, so setting them
    // does not ask for a second preview.
    showChoices(question.first.choices);
    showResult(question.first);
    for (QCheckBox* box : {rebuildBox_, ditherBox_})
        connect(box, &QCheckBox::toggled, this, &ImportPreviewDialog::previewChoices);
    connect(paletteChoice_, &QComboBox::currentIndexChanged, this, &ImportPreviewDialog::previewChoices);
}

ImportAnswer ImportPreviewDialog::choices() const
{
    // Starting from the shown result's choices carries over any fields the dialog has no control
    // for.
    ImportAnswer answer = shown_.choices;
    answer.rebuildSmallerLevels = rebuildBox_->isEnabled() && rebuildBox_->isChecked();
    answer.keepPalette = paletteChoice_->currentIndex() == 1;
    answer.dither = ditherBox_->isChecked();
    return answer;
}

void ImportPreviewDialog::showChoices(const ImportAnswer& choices)
{
    rebuildBox_->setChecked(choices.rebuildSmallerLevels);
    paletteChoice_->setCurrentIndex(choices.keepPalette ? 1 : 0);
    ditherBox_->setChecked(choices.dither);
    // Only a new palette is dithered.
    ditherBox_->setEnabled(!choices.keepPalette);
}

void ImportPreviewDialog::showResult(ImportPreview result)
{
    shown_ = std::move(result);
    // An import that cannot be made has no picture; its refusal is shown as text in the After
    // square.
    if (shown_.after.isNull())
        afterPicture_->setText(shown_.refusal);
    else
        afterPicture_->setPixmap(shownPixmap(shown_.after));
    // Import can only be chosen while the previewed result holds a change to apply.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(shown_.change != nullptr);
}

void ImportPreviewDialog::previewChoices()
{
    const ImportAnswer chosen = choices();
    // Switching to the kept palette disables dithering at once, before the new preview is asked
    // for.
    ditherBox_->setEnabled(!chosen.keepPalette);
    // Each change of a box or of the palette choice previews the import again with all current
    // choices.
    showResult(preview_(chosen));
}

} // namespace quill::app
