// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/texture_controller.h"

#include "app/preferences/preferences.h"
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/session/external_edits.h"
#include "app/session/preview_files.h"
#include "dtz/file_io.h"
#include "language/shown_text.h"
#include "textures/texture_browser.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QDesktopServices>
#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace quill::app {

using settings::DisplayMode;
using textures::MipPage;
using textures::TextureEntry;

namespace {

// The user declined to scale a picture of another size: nothing is imported.
struct ImportCancelled {};

// A null QImage is returned when the bytes do not decode in the given format; the size is narrowed
// to int for Qt.
QImage imageOf(const std::vector<std::uint8_t>& bytes, const char* format)
{
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format);
}

// Each row is copied through scanLine, and the source offset is computed in std::size_t, so for
// example y 3000 times width 4096 does not overflow 32 bits.
QImage imageOf(const textures::RgbaPicture& picture)
{
    QImage image(static_cast<int>(picture.width), static_cast<int>(picture.height), QImage::Format_RGBA8888);
    for (std::uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), &picture.pixels[std::size_t{y} * picture.width],
                    std::size_t{picture.width} * sizeof(textures::Rgba));
    return image;
}

// A level as the display mode shows it.
QImage levelPicture(const textures::DecodedLevel& level, DisplayMode displayMode, dtz::WorkMode mode)
{
    // Colours and Alpha go through the BMP view, with the flag choosing the alpha channel; Mixed
    // is built straight from RGBA pixels; a mode outside the switch gives a null image.
    switch (displayMode) {
    case DisplayMode::Colours: return imageOf(textures::viewBmp(level, mode, false), "BMP");
    case DisplayMode::Alpha: return imageOf(textures::viewBmp(level, mode, true), "BMP");
    case DisplayMode::Mixed: return imageOf(textures::mixedView(level, mode));
    }
    return {};
}

// If saving fails, the buffer stays empty and so does the returned vector.
std::vector<std::uint8_t> pngOf(const QImage& image)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {encoded.begin(), encoded.end()};
}

} // namespace

// ExternalEdits is parented to this object and calls back into importExternalEdit when a picture
// edited outside the program comes back.
TextureController::TextureController(EditorSession& session, QObject* parent)
    : QObject(parent), session_(session),
      externalEdits_(new ExternalEdits(
          [this](const ExternalEdit& edit, const std::vector<std::uint8_t>& png) { importExternalEdit(edit, png); },
          this))
{
    listenToSession();
}

void TextureController::listenToSession()
{
    // guardedBy turns a step into a slot that runs it inside guarded with the session's channel;
    // texturesChanged is wrapped by hand because it carries arguments.
    const auto guardedBy = [this](auto step) { return [this, step] { guarded(session_.channel(), [&] { step(); }); }; };
    connect(&session_, &EditorSession::opened, this, guardedBy([this] { listShownDictionary(); }));
    // External edits are stopped first, so that none import into the closed document; both signals
    // then tell the views to empty.
    connect(&session_, &EditorSession::closed, this, [this] {
        externalEdits_->stopAll();
        forgetShown();
        emit texturesListed();
        emit levelShown();
    });
    connect(&session_, &EditorSession::texturesReset, this, guardedBy([this] { listShownDictionary(); }));
    connect(&session_, &EditorSession::texturesChanged, this,
            [this](textures::Dictionary dictionary, int row) {
                guarded(session_.channel(), [&] { showEditedTexture(dictionary, row); });
            });
    connect(&session_, &EditorSession::saved, this, guardedBy([this] { showUnsavedRows(); }));
    connect(&session_, &EditorSession::unsavedChanged, this, guardedBy([this] { showUnsavedRows(); }));
}

bool TextureController::isOpen() const
{
    return session_.isOpen();
}

textures::Dictionary TextureController::dictionary() const
{
    return session_.document().textures().dictionary;
}

std::vector<std::string> TextureController::textureRows() const
{
    if (!isOpen())
        return {};
    std::vector<std::string> rows;
    for (const text::UserText& row : textures::textureRows(session_.document().textures()))
        rows.push_back(language::shownBytes(row));
    return rows;
}

// False when nothing is open, when the dictionary was refused, or when its index has no entries;
// every row check below goes through this.
bool TextureController::hasTextures() const
{
    const textures::TextureBrowser& browser = session_.document().textures();
    return isOpen() && !browser.refused && !browser.index.entries.empty();
}

bool TextureController::isRefused() const
{
    return session_.document().textures().refused;
}

void TextureController::forgetShown()
{
    // Row -1 means no selection; forgetShown emits only asReadChanged and importOutcomeChanged
    // when they change, and its callers emit the list signals themselves.
    row_ = -1;
    level_ = textures::kFullSizeLevel;
    shownLevel_.reset();
    picture_ = QImage();
    failure_.clear();
    setAsReadShown(false);
    setImportOutcome(QString());
}

void TextureController::selectDictionary(textures::Dictionary dictionary)
{
    if (!isOpen())
        return;
    session_.selectDictionary(dictionary);
    listShownDictionary();
}

// After forgetShown row_ is -1; a slot on texturesListed may select a row, and only when none did
// is row 0 selected.
void TextureController::listShownDictionary()
{
    forgetShown();
    emit texturesListed();
    emit levelShown();
    // The page may have chosen the first row its filter shows meanwhile.
    if (row_ < 0 && hasTextures())
        selectTexture(0);
}

const TextureEntry* TextureController::selectedEntry() const
{
    const auto& entries = session_.document().textures().index.entries;
    // Null also covers a row_ left pointing past an index that has since shrunk.
    if (!hasTextures() || row_ < 0 || row_ >= static_cast<int>(entries.size()))
        return nullptr;
    return &entries[static_cast<std::size_t>(row_)];
}

void TextureController::selectTexture(int row)
{
    const auto& entries = session_.document().textures().index.entries;
    // Rows out of range are ignored without a signal; a valid row resets the level to full size
    // and takes the entry's stored swizzle flag.
    if (!hasTextures() || row < 0 || row >= static_cast<int>(entries.size()))
        return;
    row_ = row;
    level_ = textures::kFullSizeLevel;
    swizzled_ = entries[static_cast<std::size_t>(row)].swizzled;
    setAsReadShown(asReadWanted_ && selectedHasUnsavedImport());
    setImportOutcome(QString());
    emit swizzledChanged(swizzled_);
    redraw();
    // Last: a page that chooses another row on hearing it leaves nothing of this one to finish.
    emit textureSelected(row);
}

std::uint32_t TextureController::levelCount() const
{
    const TextureEntry* entry = selectedEntry();
    // Zero when nothing is selected, so selectLevel then refuses every level.
    return entry == nullptr ? 0 : textures::pageCount(*entry);
}

void TextureController::selectLevel(MipPage level)
{
    // Pages count from 0: a texture with 3 pages accepts pages 0 to 2.
    if (level.page() >= levelCount())
        return;
    level_ = level;
    redraw();
    emit levelSelected(level);
}

void TextureController::setDisplayMode(DisplayMode mode)
{
    displayMode_ = mode;
    emit displayModeChanged(mode);
    // Only the picture is rebuilt from the level already decoded; with nothing decoded just the
    // mode is emitted.
    if (shownLevel_) {
        makePicture();
        emit levelShown();
    }
}

void TextureController::cycleDisplayMode()
{
    setDisplayMode(settings::nextDisplayMode(displayMode_));
}

void TextureController::setBackdrop(settings::Backdrop backdrop)
{
    if (backdrop == backdrop_)
        return;
    backdrop_ = backdrop;
    emit backdropChanged(backdrop);
}

void TextureController::setZoom(int factor)
{
    // Only kFitZoom or a listed factor is taken; an unlisted or unchanged factor is ignored
    // without a signal.
    if (factor == zoom_ || (factor != kFitZoom && std::ranges::find(kZoomFactors, factor) == kZoomFactors.end()))
        return;
    zoom_ = factor;
    emit zoomChanged(factor);
}

void TextureController::setSwizzled(bool swizzled)
{
    // Unlike setZoom and setBackdrop, this emits and redraws even when the value did not change.
    swizzled_ = swizzled;
    emit swizzledChanged(swizzled);
    redraw();
}

void TextureController::toggleSwizzled()
{
    setSwizzled(!swizzled_);
}

std::set<int> TextureController::unsavedImportRows() const
{
    // An empty set when no document is open.
    return isOpen() ? session_.unsavedImportRows(dictionary()) : std::set<int>{};
}

bool TextureController::selectedHasUnsavedImport() const
{
    return selectedEntry() != nullptr && unsavedImportRows().contains(row_);
}

void TextureController::setAsReadWanted(bool wanted)
{
    asReadWanted_ = wanted;
    showAsReadIfWanted();
}

void TextureController::showAsReadIfWanted()
{
    // A redraw happens only when the as-read state actually flips.
    if (setAsReadShown(asReadWanted_ && selectedHasUnsavedImport()))
        redraw();
}

bool TextureController::setAsReadShown(bool shown)
{
    // Returns whether the state changed, so callers redraw only then.
    if (shown == asReadShown_)
        return false;
    asReadShown_ = shown;
    emit asReadChanged(shown);
    return true;
}

void TextureController::showUnsavedRows()
{
    emit unsavedRowsChanged();
    // A save leaves nothing to show as read.
    showAsReadIfWanted();
}

// The dictionary is switched before the row is selected, since the row indexes that dictionary's
// entries; selectTexture ignores a row out of range.
void TextureController::showEditedTexture(textures::Dictionary dictionary, int row)
{
    // As an undone cell edit shows its cell, an undone import shows its texture.
    if (dictionary != this->dictionary())
        selectDictionary(dictionary);
    if (row != row_)
        selectTexture(row);
    // What the last import did no longer describes a texture an undo or redo has changed.
    setImportOutcome(QString());
    setAsReadShown(asReadWanted_ && selectedHasUnsavedImport());
    emit texturesEdited();
    emit unsavedRowsChanged();
    redraw();
}

// Bytes as read begin at the texture's first texel, so they are decoded through a copy of the
// entry with offset 0; otherwise the current stream is decoded at the entry's own offset.
textures::DecodedLevel TextureController::decodeShownLevel(const TextureEntry& entry) const
{
    const dtz::WorkMode mode = session_.document().workMode();
    if (!asReadShown_)
        return textures::decodeLevel(session_.document().textureStream().bytes(), mode, entry, level_, swizzled_);
    const std::vector<std::uint8_t> asRead = session_.textureBytesAsRead(row_);
    TextureEntry copied = entry;
    copied.dataOffset = 0;
    return textures::decodeLevel(asRead, mode, copied, level_, swizzled_);
}

void TextureController::redraw()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    // The previous level, picture and failure are cleared first, so a failed decode leaves no
    // stale picture showing.
    shownLevel_.reset();
    picture_ = QImage();
    failure_.clear();
    try {
        shownLevel_ = decodeShownLevel(*entry);
        makePicture();
    } catch (const textures::TextureError& error) {
        // A failure counts as a redraw too, as makePicture counts a success; only TextureError is
        // caught here, and other exceptions reach the caller.
        ++redrawCount_;
        shownLevel_.reset();
        failure_ = tr("This texture cannot be shown:\n%1").arg(language::shownError(error));
    }
    emit levelShown();
}

void TextureController::makePicture()
{
    ++redrawCount_;
    // Requires shownLevel_ to hold a level; setDisplayMode and redraw call it only after checking
    // or setting it.
    picture_ = levelPicture(*shownLevel_, displayMode_, session_.document().workMode());
}

LevelFacts TextureController::facts() const
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return {};
    const textures::LevelSize size = textures::levelSize(*entry, session_.document().workMode(), level_);
    // Width, height and bits per pixel are given in decimal and the data offset as 0x followed by
    // dataOffsetText.
    return {QString::number(size.width), QString::number(size.height), QString::number(entry->bitsPerPixel),
            QStringLiteral("0x") + QString::fromStdString(textures::dataOffsetText(*entry))};
}

std::vector<textures::PaletteSwatch> TextureController::swatches() const
{
    if (!shownLevel_)
        return {};
    return textures::paletteSwatches(shownLevel_->palette, session_.document().workMode());
}

QString TextureController::pixelReadout(std::uint32_t x, std::uint32_t y) const
{
    // Empty when nothing is decoded or when readPixel gives no readout for the point.
    const auto readout = shownLevel_ ? textures::readPixel(*shownLevel_, x, y) : std::nullopt;
    return readout ? language::shownText(textures::readoutText(*readout)) : QString();
}

std::vector<std::uint8_t> TextureController::pixelsUsing(std::uint8_t index) const
{
    return shownLevel_ ? textures::pixelsUsingIndex(*shownLevel_, index) : std::vector<std::uint8_t>{};
}

QImage TextureController::thumbnail(int row) const
{
    const auto& entries = session_.document().textures().index.entries;
    if (!hasTextures() || row < 0 || row >= static_cast<int>(entries.size()))
        return {};
    // Thumbnails always come from the document's current stream, never from the as-read bytes; a
    // TextureError gives a null image instead of an error.
    try {
        return imageOf(textures::textureThumbnail(session_.document().textureStream().bytes(),
                                                  session_.document().workMode(),
                                                  entries[static_cast<std::size_t>(row)]));
    } catch (const textures::TextureError&) {
        return {};
    }
}

void TextureController::setImportOutcome(const QString& outcome)
{
    if (outcome == importOutcome_)
        return;
    importOutcome_ = outcome;
    emit importOutcomeChanged(outcome);
}

QString TextureController::proposedFileName() const
{
    const TextureEntry* entry = selectedEntry();
    // The extension follows lastKind_, the kind of the last file exported or imported.
    return entry == nullptr ? QString()
                            : QString::fromStdString(textures::textureFileName(entry->name, level_, lastKind_));
}

ImportQuestion TextureController::importQuestion() const
{
    // Rebuilding is offered only when a smaller level follows the current one: with 4 levels, page
    // 2 gives 3 < 4, true, while page 3 gives false.
    return {lastFolder_, proposedFileName(), level_.page() + 1 < levelCount(), PreferenceStore().load().importDither};
}

bool TextureController::scaleAgreed(const QString& path) const
{
    const TextureEntry* entry = selectedEntry();
    const QSize picture = QImageReader(path).size();
    // No question is asked, and no scaling is done, for a missing entry, a size QImageReader
    // cannot read, or a TM2 file.
    if (entry == nullptr || !picture.isValid() || chosenFileKind(path) == textures::TextureFileKind::Tm2)
        return false;
    const dtz::WorkMode mode = session_.document().workMode();
    const textures::LevelSize level = textures::levelSize(*entry, mode, level_);
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    // A picture fits at the level's exact size, or, for a PSP mixed-view cut, at
    // kPspMixedViewColumns wide with the level's height.
    const bool fits = (width == level.width && height == level.height) ||
                      (textures::isPspMixedViewCut(level.width, level.height, mode) &&
                       width == textures::kPspMixedViewColumns && height == level.height);
    if (fits)
        return false;
    const int answer = session_.channel().ask(
        {tr("The picture is %1 x %2; the texture level is %3 x %4. Scale it to the texture's size?")
             .arg(width)
             .arg(height)
             .arg(level.width)
             .arg(level.height),
         {tr("Scale"), tr("Cancel")},
         0,
         1});
    // Any answer but Scale (index 0) throws ImportCancelled, which importTexture catches to import
    // nothing.
    if (answer != 0)
        throw ImportCancelled();
    return true;
}

void TextureController::rememberDither(bool dither)
{
    PreferenceStore store;
    Preferences preferences = store.load();
    // Preferences are stored only when the dither choice changed.
    if (preferences.importDither == dither)
        return;
    preferences.importDither = dither;
    store.store(preferences);
}

void TextureController::rememberFile(const QString& path)
{
    // The folder and kind are remembered for the next proposed name and import question.
    lastFolder_ = QFileInfo(path).absolutePath();
    lastKind_ = chosenFileKind(path);
}

void TextureController::exportTexture(const QString& path)
{
    if (selectedEntry() == nullptr || path.isEmpty())
        return;
    // The file is remembered only after the export returns; if the export throws, nothing is
    // remembered.
    session_.exportTexture(row_, level_, swizzled_, path);
    rememberFile(path);
}

void TextureController::importTexture(const ImportAnswer& answer)
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr || answer.path.isEmpty())
        return;
    bool scale = false;
    try {
        scale = scaleAgreed(answer.path);
    } catch (const ImportCancelled&) {
        return;
    }
    // Read once: every preview and the import itself work from the same bytes.
    const auto file = std::make_shared<const std::vector<std::uint8_t>>(dtz::readWholeFile(toPath(answer.path)));
    const textures::DecodedLevel current = textures::decodeLevel(session_.document().textureStream().bytes(),
                                                                 session_.document().workMode(), *entry, level_,
                                                                 swizzled_);
    ImportPreviewQuestion question;
    question.fileName = QFileInfo(answer.path).fileName();
    question.before = levelPicture(current, displayMode_, session_.document().workMode());
    question.rebuildOffered = importQuestion().rebuildOffered;
    // A file that does not import with the choices it came with is refused at once, as any failed import.
    question.first = previewImport(answer, *file, scale);
    question.preview = [this, file, scale](const ImportAnswer& choices) {
        try {
            return previewImport(choices, *file, scale);
        } catch (const std::exception& error) {
            return ImportPreview{choices, {}, language::shownError(error), nullptr};
        }
    };
    // Only a preview the user confirms is applied; declining leaves the document unchanged.
    if (const std::optional<ImportPreview> confirmed = session_.channel().confirmTextureImport(question))
        applyImport(*confirmed);
}

ImportPreview TextureController::previewImport(const ImportAnswer& choices, std::span<const std::uint8_t> file,
                                               bool scale) const
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return {choices, {}, {}, nullptr};
    textures::PictureImportOptions options;
    // Smaller levels are rebuilt only when the rebuild is offered and also chosen.
    options.rebuildMips = importQuestion().rebuildOffered && choices.rebuildSmallerLevels;
    options.keepPalette = choices.keepPalette;
    options.dither = choices.dither;
    options.scaleToLevel = scale;
    // The import is prepared without being applied, so each change of choices costs a preparation
    // but no undo step.
    auto change = std::make_shared<document::TextureImport>(
        session_.prepareTextureImport(row_, level_, swizzled_, chosenFileKind(choices.path), file, options));
    // The prepared bytes start at the texture's first texel.
    TextureEntry moved = *entry;
    moved.dataOffset = 0;
    const dtz::WorkMode mode = session_.document().workMode();
    const textures::DecodedLevel after = textures::decodeLevel(change->after, mode, moved, level_, swizzled_);
    return {choices, levelPicture(after, displayMode_, mode), {}, std::move(change)};
}

void TextureController::applyImport(const ImportPreview& preview)
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr || !preview.change)
        return;
    // Bits per pixel and the outcome are taken before the apply, so the summary describes the
    // entry as it was before the import.
    const std::uint32_t bitsPerPixel = entry->bitsPerPixel;
    const textures::TextureFileImport outcome = preview.change->outcome;
    rememberDither(preview.choices.dither);
    session_.applyTextureImport(row_, *preview.change);
    rememberFile(preview.choices.path);
    setImportOutcome(tr("Imported %1: %2")
                         .arg(QFileInfo(preview.choices.path).fileName(),
                              language::shownText(textures::importSummary(outcome, bitsPerPixel))));
}

std::vector<textures::PaletteColour> TextureController::paletteColours() const
{
    if (selectedEntry() == nullptr)
        return {};
    return session_.texturePalette(row_);
}

void TextureController::setPaletteEntry(std::uint8_t index, const textures::PaletteColour& colour)
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    std::vector<textures::PaletteColour> colours = session_.texturePalette(row_);
    // An index past the palette is ignored: with a 16-colour palette, indices 16 to 255 change
    // nothing.
    if (index >= colours.size())
        return;
    colours[index] = colour;
    // The whole palette is set back as one undo step named after the texture.
    session_.setTexturePalette(row_, colours,
                               tr("Change palette of %1").arg(QString::fromStdString(entry->name)));
}

QString TextureController::proposedPaletteName() const
{
    const TextureEntry* entry = selectedEntry();
    return entry == nullptr ? QString() : QString::fromStdString(entry->name) + QStringLiteral(".gpl");
}

namespace {

textures::PaletteFileKind paletteFileKindOf(const QString& path)
{
    const auto kind = textures::paletteFileKind(toPath(path));
    // Any other extension throws TextureError, so a bad name fails like any other texture error.
    if (!kind)
        throw textures::TextureError(
            QCoreApplication::translate("quill::app::TextureController", "A palette file ends in .gpl or .png.")
                .toStdString());
    return *kind;
}

} // namespace

void TextureController::exportPalette(const QString& path)
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr || path.isEmpty())
        return;
    // The kind is checked before the palette is rendered and written atomically.
    dtz::replaceFileAtomically(toPath(path), textures::writePaletteFile(paletteFileKindOf(path),
                                                                         session_.texturePalette(row_), entry->name));
}

void TextureController::importPalette(const QString& path)
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr || path.isEmpty())
        return;
    const textures::PaletteFileKind kind = paletteFileKindOf(path);
    // Errors from reading or parsing propagate before the palette changes; a successful read
    // replaces it as one named step.
    const std::vector<textures::PaletteColour> colours = textures::readPaletteFile(kind, dtz::readWholeFile(toPath(path)));
    session_.setTexturePalette(row_, colours,
                               tr("Import palette %1").arg(QString::fromStdString(entry->name)));
}

void TextureController::editExternally()
{
    const TextureEntry* entry = selectedEntry();
    if (entry == nullptr)
        return;
    // The edit records dictionary, row, level and swizzle, so the picture that comes back imports
    // there even if the selection has moved.
    ExternalEdit edit;
    edit.dictionary = dictionary();
    edit.row = row_;
    edit.textureName = QString::fromStdString(entry->name);
    edit.level = level_;
    edit.swizzled = swizzled_;
    // The rebuild question is asked only when a smaller level follows the current one; otherwise
    // rebuildSmallerLevels keeps its default.
    if (importQuestion().rebuildOffered)
        edit.rebuildSmallerLevels =
            session_.channel().ask({tr("Rebuild the smaller levels of %1 from each picture saved in the "
                                                   "outside program?")
                                        .arg(edit.textureName),
                                    {tr("Rebuild"), tr("Keep them")},
                                    0,
                                    1}) == 0;
    // The current level is exported as PNG, and begin returns the work file that the paint program
    // opens.
    const std::vector<std::uint8_t> png = session_.document().exportTexture(*entry, level_, swizzled_,
                                                                           textures::TextureFileKind::Png);
    openInPaintProgram(externalEdits_->begin(edit, png));
}

void TextureController::openInPaintProgram(const QString& workFile) const
{
    // An empty preference hands the file to the desktop's handler for PNG; otherwise the named
    // program is started detached.
    const QString program = PreferenceStore().load().textureEditor.trimmed();
    // Never through a shell: the file name is one argument, whatever it holds.
    const bool started = program.isEmpty() ? QDesktopServices::openUrl(QUrl::fromLocalFile(workFile))
                                           : QProcess::startDetached(program, {workFile});
    if (!started)
        session_.channel().showMessage(
            program.isEmpty()
                ? tr("No program opens PNG files on this desktop. Set one in Edit > Preferences\u2026; "
                                 "the picture is %1.")
                      .arg(QDir::toNativeSeparators(workFile))
                : tr("%1 could not be started. The picture is %2.")
                      .arg(program, QDir::toNativeSeparators(workFile)));
}

void TextureController::importExternalEdit(const ExternalEdit& edit, const std::vector<std::uint8_t>& png)
{
    // The dictionary is switched first, so that edit.row refers to the right index.
    if (edit.dictionary != dictionary())
        selectDictionary(edit.dictionary);
    textures::PictureImportOptions options;
    options.rebuildMips = edit.rebuildSmallerLevels;
    options.dither = PreferenceStore().load().importDither;
    session_.importTexture(edit.row, edit.level, edit.swizzled, textures::TextureFileKind::Png, png, options);
    // When the edited texture is shown at another level, the view moves to the level that was
    // edited.
    if (row_ == edit.row && level_ != edit.level)
        selectLevel(edit.level);
}

QString TextureController::proposedPictureName() const
{
    const TextureEntry* entry = selectedEntry();
    // Always a full-size PNG name, whatever level is shown.
    return entry == nullptr ? QString()
                            : QString::fromStdString(textures::textureFileName(
                                  entry->name, textures::kFullSizeLevel, textures::TextureFileKind::Png));
}

void TextureController::saveShownPicture(const QString& path)
{
    if (!shownLevel_ || path.isEmpty())
        return;
    const textures::TexturePreview preview = textures::renderPreview(*shownLevel_, session_.document().workMode());
    // The picture is written in the format its name asks for; other names get the view's own format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool mixed = displayMode_ == DisplayMode::Mixed;
    // With "a.png" in Alpha, picture_ is encoded; "a.jpg" in Mixed gives mixedPng; "a.bmp" in
    // Mixed gives transparentBmp; "a.jpg" in Colours gives colourBmp.
    const bool png = suffix == QStringLiteral("png") || (suffix != QStringLiteral("bmp") && mixed);
    std::vector<std::uint8_t> bytes;
    if (png && mixed)
        bytes = preview.mixedPng;
    else if (png)
        bytes = pngOf(picture_);
    else
        bytes = displayMode_ == DisplayMode::Colours ? preview.colourBmp
                : displayMode_ == DisplayMode::Alpha ? preview.alphaBmp
                                                     : preview.transparentBmp;
    dtz::replaceFileAtomically(toPath(path), bytes);
    // The preview files are rewritten after the chosen file, so a failed save leaves them as they
    // were.
    writePreviewFiles(preview);
}

void TextureController::writePreviewFiles() const
{
    // Does nothing while no level is decoded.
    if (shownLevel_)
        writePreviewFiles(textures::renderPreview(*shownLevel_, session_.document().workMode()));
}

void TextureController::writePreviewFiles(const textures::TexturePreview& preview) const
{
    // "1.bmp" holds the view decoded last: colours in display mode 1, the alpha view otherwise.
    writePreviewFile(QStringLiteral("1.bmp"),
                     displayMode_ == DisplayMode::Colours ? preview.colourBmp : preview.alphaBmp);
    // The files are written one by one; a write that throws leaves the files after it unwritten.
    writePreviewFile(QStringLiteral("image.bmp"), preview.colourBmp);
    writePreviewFile(QStringLiteral("image_alpha.bmp"), preview.alphaBmp);
    writePreviewFile(QStringLiteral("image_transparent.bmp"), preview.transparentBmp);
    writePreviewFile(QStringLiteral("image_transparent.bmp.png"), preview.mixedPng);
}

} // namespace quill::app
