// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/preferences_dialog.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"
#include "language/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace quill::app {

namespace {

// The themes as the list shows them; themeName() is the word the store keeps.
constexpr std::array<std::pair<Theme, const char*>, 3> kThemeLabels{{
    {Theme::System, QT_TRANSLATE_NOOP("quill::app::PreferencesDialog", "System")},
    {Theme::Light, QT_TRANSLATE_NOOP("quill::app::PreferencesDialog", "Light")},
    {Theme::Dark, QT_TRANSLATE_NOOP("quill::app::PreferencesDialog", "Dark")},
}};

} // namespace

// The constructor fills every control from `current` and keeps a copy of it in current_, so
// preferences() can start from it. Each control is followed by a wrapped note whose bottom margin
// of 6 sets it off from the next row.
PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), form_(new QFormLayout), keepBackup_(new QCheckBox(tr("Keep a backup of the original file"))),
      current_(current)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(tr("Preferences - Quillmore"));

    keepBackup_->setObjectName(QStringLiteral("keepBackupBox"));
    // The box starts in the stored state; preferences() reads it back with isChecked().
    keepBackup_->setChecked(current.keepBackup);
    addRow(keepBackup_, tr("Before the first save over a file, the file as it was is kept beside it "
                                       "(game.dtz as game.dtz.bak). An existing backup is never overwritten."));

    theme_ = new QComboBox(this);
    theme_->setObjectName(QStringLiteral("themeList"));
    // Each item carries its Theme as an int, which preferences() casts back. tr(label) finds the
    // text because the QT_TRANSLATE_NOOP context above is this class's own tr() context; a
    // different context there would leave the labels untranslated.
    for (const auto& [theme, label] : kThemeLabels)
        theme_->addItem(tr(label), QVariant::fromValue(static_cast<int>(theme)));
    // The stored theme is found by its int data, not by its label, so the selection does not
    // depend on the language the labels are shown in.
    theme_->setCurrentIndex(theme_->findData(static_cast<int>(current.theme)));
    auto* themeRow = new QHBoxLayout;
    auto* themeLabel = new QLabel(tr("Theme:"), this);
    themeLabel->setBuddy(theme_);
    themeRow->addWidget(themeLabel);
    themeRow->addWidget(theme_);
    // The stretch keeps the list at its natural width at the left of the row instead of spreading
    // it across the dialog.
    themeRow->addStretch(1);
    form_->addRow(themeRow);
    auto* themeNote = new QLabel(tr("System follows the desktop's colours; Light and Dark look alike on "
                                                "every desktop."),
                                 this);
    themeNote->setWordWrap(true);
    themeNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(themeNote);

    emulatorCommand_ = new QLineEdit(current.emulatorCommand, this);
    emulatorCommand_->setObjectName(QStringLiteral("emulatorCommandBox"));
    // The placeholder is only shown while the box is empty. It is never returned as a value:
    // preferences() reads text(), which stays empty.
    emulatorCommand_->setPlaceholderText(QStringLiteral("PPSSPPSDL %f"));
    auto* emulatorLabel = new QLabel(tr("Emulator:"), this);
    emulatorLabel->setBuddy(emulatorCommand_);
    auto* emulatorRow = new QHBoxLayout;
    emulatorRow->addWidget(emulatorLabel);
    // Stretch factor 1 gives the line edit all of the row's spare width beside its label.
    emulatorRow->addWidget(emulatorCommand_, 1);
    form_->addRow(emulatorRow);
    auto* emulatorNote = new QLabel(tr("The command line File > \"Save and run\" starts on the saved disc "
                                                   "image, %f standing for the image (at the end when left out). "
                                                   "Left empty, an emulator found on the system is offered."),
                                    this);
    emulatorNote->setWordWrap(true);
    emulatorNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(emulatorNote);

    textureEditor_ = new QLineEdit(current.textureEditor, this);
    textureEditor_->setObjectName(QStringLiteral("textureEditorBox"));
    textureEditor_->setPlaceholderText(QStringLiteral("gimp"));
    auto* textureEditorLabel = new QLabel(tr("Paint program:"), this);
    textureEditorLabel->setBuddy(textureEditor_);
    auto* textureEditorRow = new QHBoxLayout;
    textureEditorRow->addWidget(textureEditorLabel);
    textureEditorRow->addWidget(textureEditor_, 1);
    form_->addRow(textureEditorRow);
    auto* textureEditorNote =
        new QLabel(tr("The program \"Edit in external program\" opens a texture's PNG with, the file "
                                  "given as its one argument. Left empty, the desktop's program for PNG files."),
                   this);
    textureEditorNote->setWordWrap(true);
    textureEditorNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(textureEditorNote);

    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("languageList"));
    // The "System" entry carries an empty string, so an empty language code stands for following
    // the system.
    language_->addItem(tr("System"), QString());
    for (const language::Translation& translation : language::builtInTranslations())
        language_->addItem(translation.ownName, translation.code);
    // findData() gives -1 for a stored code that no built-in translation has. std::max turns that
    // into 0, so such a code shows as "System".
    language_->setCurrentIndex(std::max(0, language_->findData(current.language)));
    auto* languageRow = new QHBoxLayout;
    auto* languageLabel = new QLabel(tr("Language:"), this);
    languageLabel->setBuddy(language_);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(language_);
    languageRow->addStretch(1);
    form_->addRow(languageRow);
    auto* languageNote = new QLabel(tr("Applies at the next start."), this);
    languageNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(languageNote);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box's help is tied to the guide's preferences section.
    offerGuideHelp(*buttons, guide_section::kPreferences);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

// The control spans the whole form row with no label of its own. The note goes on a row of its own
// below it.
void PreferencesDialog::addRow(QWidget* control, const QString& explanation)
{
    form_->addRow(control);
    auto* note = new QLabel(explanation, this);
    note->setWordWrap(true);
    // Indented under the control's text.
    note->setContentsMargins(22, 0, 0, 6);
    form_->addRow(note);
}

// Fields the dialog has no control for are kept as they came in, because `chosen` starts as a copy
// of current_.
Preferences PreferencesDialog::preferences() const
{
    // What the dialog does not show (the import's dither choice) stays as it was.
    Preferences chosen = current_;
    chosen.keepBackup = keepBackup_->isChecked();
    // currentData() holds the int stored for each item at construction.
    chosen.theme = static_cast<Theme>(theme_->currentData().toInt());
    // Trimming keeps stray spaces out of the stored command. A box holding only spaces becomes
    // empty, which is the "left empty" case that the note describes.
    chosen.emulatorCommand = emulatorCommand_->text().trimmed();
    chosen.textureEditor = textureEditor_->text().trimmed();
    // The "System" entry gives an empty string here; every other entry gives its translation's
    // code.
    chosen.language = language_->currentData().toString();
    return chosen;
}

} // namespace quill::app
