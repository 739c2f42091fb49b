// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/texture_file_dialogs.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"
#include "app/session/app_paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

namespace quill::app {

using textures::TextureFileKind;

namespace {

QString extensionText(TextureFileKind kind)
{
    // Yields the extension with its leading dot, which callers drop with mid(1) where a suffix
    // without the dot is needed.
    return QString::fromLatin1(textures::extensionOf(kind).data()); // ".png"
}

std::optional<TextureFileKind> kindOfFilter(const QString& filter)
{
    // Matches the whole translated filter text, so the combined "Textures" filter and "All files"
    // give no kind.
    for (TextureFileKind kind : textures::kTextureFileKinds)
        if (filter == textureFileFilter(kind))
            return kind;
    return std::nullopt;
}

// Our own dialogs rather than the desktop's: the import needs its check box, and
// the export needs to hear of a filter change to rename the proposed file.
void setUpDialog(QFileDialog& dialog, const QString& folder, const QString& proposedName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectFile(proposedName);
}

} // namespace

QString textureFileFilter(TextureFileKind kind)
{
    switch (kind) {
    // The filter texts double as keys for kindOfFilter, so each must differ from the others.
    case TextureFileKind::Tm2: return QCoreApplication::translate("TextureFileDialogs", "TM2 textures (*.tm2)");
    case TextureFileKind::Png: return QCoreApplication::translate("TextureFileDialogs", "PNG pictures (*.png)");
    case TextureFileKind::Bmp: return QCoreApplication::translate("TextureFileDialogs", "BMP pictures (*.bmp)");
    }
    // Reached only by a value outside the enumeration; it gives an empty filter.
    return {};
}

TextureExportDialog::TextureExportDialog(QWidget* parent, const QString& folder, const QString& proposedName)
    : QFileDialog(parent, tr("Export texture"))
{
    setObjectName(QStringLiteral("textureExportDialog"));
    setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (TextureFileKind kind : textures::kTextureFileKinds)
        filters << textureFileFilter(kind);
    setNameFilters(filters);
    // The proposed name decides which filter starts selected and which suffix a typed name without
    // one receives.
    const TextureFileKind proposedKind = chosenFileKind(proposedName);
    selectNameFilter(textureFileFilter(proposedKind));
    setDefaultSuffix(extensionText(proposedKind).mid(1));
    setUpDialog(*this, folder, proposedName);
    // Keeps the default suffix in step with the filter the user picks.
    connect(this, &QFileDialog::filterSelected, this, &TextureExportDialog::useFilterExtension);
}

// The widget dialog itself swaps the extension of a typed name for the new
// filter's; a name typed without one gets it as the default suffix.
void TextureExportDialog::useFilterExtension(const QString& filter)
{
    if (const std::optional<TextureFileKind> kind = kindOfFilter(filter))
        setDefaultSuffix(extensionText(*kind).mid(1));
}

QString TextureExportDialog::chosenPath() const
{
    // Takes the first selected file, or an empty string when there is none.
    QString path = selectedFiles().value(0);
    // A path already ending in a texture extension is kept, so typing "grass.bmp" under the PNG
    // filter still exports a BMP.
    if (path.isEmpty() || textures::textureFileKind(toPath(path)))
        return path;
    const std::optional<TextureFileKind> kind = kindOfFilter(selectedNameFilter());
    // Otherwise the selected filter's extension is added: "grass" under the PNG filter becomes
    // "grass.png"; an unknown filter falls back to TM2.
    return path + extensionText(kind.value_or(TextureFileKind::Tm2));
}

TextureImportDialog::TextureImportDialog(QWidget* parent, const ImportQuestion& question)
    : QFileDialog(parent, tr("Import texture"))
{
    setObjectName(QStringLiteral("textureImportDialog"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // The combined filter comes first, so the dialog opens showing every importable kind at once.
    QStringList filters{tr("Textures (*.tm2 *.png *.bmp)")};
    for (TextureFileKind kind : textures::kTextureFileKinds)
        filters << textureFileFilter(kind);
    filters << tr("All files (*)");
    setNameFilters(filters);
    setUpDialog(*this, question.folder, question.proposedName);

    rebuildBox_ = new QCheckBox(tr("Rebuild smaller levels"), this);
    rebuildBox_->setObjectName(QStringLiteral("rebuildLevelsBox"));
    rebuildBox_->setToolTip(tr("Scale each smaller mip level down from the imported one, in the same "
                               "palette, so that the game shows the new picture at a distance too"));
    rebuildBox_->setEnabled(question.rebuildOffered);
    // When no rebuild is offered the box is both disabled and unticked.
    rebuildBox_->setChecked(question.rebuildOffered);
    paletteChoice_ = new QComboBox(this);
    paletteChoice_->setObjectName(QStringLiteral("paletteChoiceList"));
    // Row 1 means keeping the texture's palette; answer() tests for that row.
    paletteChoice_->addItems({tr("New palette"), tr("Keep this texture's palette")});
    paletteChoice_->setToolTip(tr("Colours the palette lacks: a new palette made for the picture, or "
                                  "the nearest entries of the palette as it is (for textures that share "
                                  "it)"));
    ditherBox_ = new QCheckBox(tr("Dither"), this);
    ditherBox_->setObjectName(QStringLiteral("ditherBox"));
    ditherBox_->setToolTip(tr("Spread the error of a new palette's colours over neighbouring pixels "
                              "(libimagequant's dithering)"));
    ditherBox_->setChecked(question.dither);
    // The widget dialog lays itself out on a grid; the choices go on a row of their own below it.
    auto* choices = new QHBoxLayout;
    choices->addWidget(rebuildBox_);
    choices->addSpacing(12);
    choices->addWidget(paletteChoice_);
    choices->addWidget(ditherBox_);
    choices->addStretch();
    auto* help = new QDialogButtonBox(this);
    offerGuideHelp(*help, guide_section::kImportPicture);
    choices->addWidget(help);
    // If the dialog's layout is not a grid, the row of choices is not added to it.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addLayout(choices, grid->rowCount(), 0, 1, grid->columnCount());
}

ImportAnswer TextureImportDialog::answer() const
{
    // The rebuild counts only while its box is enabled, so a disabled box never asks for one,
    // whatever its tick.
    return {selectedFiles().value(0), rebuildBox_->isEnabled() && rebuildBox_->isChecked(),
            paletteChoice_->currentIndex() == 1, ditherBox_->isChecked()};
}

} // namespace quill::app
