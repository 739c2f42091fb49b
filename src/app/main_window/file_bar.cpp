// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/file_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

namespace quill::app {

namespace {

// A pale yellow behind dark text, whatever the colours of the rest of the window.
void paintAsNotice(QWidget& bar)
{
    // Children inherit this palette, so the label text is dark as well.
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC2));
    palette.setColor(QPalette::WindowText, QColor(0x3D, 0x2E, 0x00));
    bar.setPalette(palette);
    // Without this, the frame would not paint its Window colour and the yellow would not show.
    bar.setAutoFillBackground(true);
}

// Four texts, from gone or changed, with or without unsaved edits. Unchanged never comes here,
// because showChange() clears the text instead.
QString noticeText(dtz::DiskChange change, bool unsaved, const QString& name)
{
    // Unsaved edits cannot be compared with a file that changed, so they are
    // no longer kept for recovery after a crash either.
    if (change == dtz::DiskChange::Gone)
        return (unsaved ? FileBar::tr("%1 was deleted or moved away by another program. Your changes here are not "
                                      "saved, nor kept for recovery after a crash; Save will ask, then write the file "
                                      "anew where it was.")
                        : FileBar::tr("%1 was deleted or moved away by another program. Save will ask, then write it "
                                      "anew where it was."))
            .arg(name);
    // Any change other than Gone is reported as a change of the file's content.
    return (unsaved ? FileBar::tr("%1 was changed by another program. Your changes here are not saved, nor kept for "
                                  "recovery after a crash; Save will ask before overwriting the file.")
                    : FileBar::tr("%1 was changed by another program."))
        .arg(name);
}

} // namespace

// Starts hidden. It appears only once showChange() or showStreamWarning() gives it something to
// say.
FileBar::FileBar(QWidget* parent)
    : QFrame(parent), text_(new QLabel(this)), reload_(new QPushButton(tr("Reload"), this)),
      close_(new QToolButton(this))
{
    setObjectName(QStringLiteral("fileBar"));
    setFrameShape(QFrame::StyledPanel);
    paintAsNotice(*this);
    text_->setObjectName(QStringLiteral("fileBarText"));
    text_->setWordWrap(true);
    reload_->setObjectName(QStringLiteral("reloadButton"));
    reload_->setToolTip(tr("Open the file again as it is on disk"));
    reload_->hide(); // offered for a change on disk only
    close_->setObjectName(QStringLiteral("dismissButton"));
    close_->setText(QString::fromUtf8("\u2715"));
    close_->setAutoRaise(true);
    close_->setToolTip(tr("Close this bar"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(text_, 1);
    layout->addWidget(reload_);
    layout->addWidget(close_);
    connect(reload_, &QPushButton::clicked, this, &FileBar::reloadRequested);
    connect(close_, &QToolButton::clicked, this, &FileBar::dismiss);
    hide();
}

// If the user closes the bar while it shows Changed, a repeated Changed keeps it hidden, but a
// later Gone brings it back. Unchanged clears the change text and never reopens the bar.
void FileBar::showChange(dtz::DiskChange change, bool unsaved, const QString& fileName)
{
    // Closed, the bar comes back for news, not for a notice that went.
    if (change != shown_ && change != dtz::DiskChange::Unchanged)
        dismissed_ = false;
    shown_ = change;
    changeText_ = change == dtz::DiskChange::Unchanged ? QString() : noticeText(change, unsaved, fileName);
    // Reload is offered only for a changed file; a file that is gone cannot be opened again.
    reload_->setVisible(change == dtz::DiskChange::Changed);
    showTexts();
}

void FileBar::showStreamWarning(const QString& warning)
{
    // Warnings follow the same rule as changes. A new non-empty warning reopens a closed bar; the
    // same warning again, or clearing it, does not.
    if (!warning.isEmpty() && warning != streamWarning_)
        dismissed_ = false;
    streamWarning_ = warning;
    showTexts();
}

void FileBar::showTexts()
{
    QStringList texts;
    // The change notice comes first and the stream warning below it, one per line. Empty ones are
    // left out.
    for (const QString& text : {changeText_, streamWarning_})
        if (!text.isEmpty())
            texts << text;
    text_->setText(texts.join(QLatin1Char('\n')));
    // With no text the bar hides, but dismissed_ stays as it was.
    setVisible(!texts.isEmpty() && !dismissed_);
}

QString FileBar::text() const
{
    // Returns the joined text, even while the bar is hidden.
    return text_->text();
}

void FileBar::dismiss()
{
    // The bar stays hidden until showChange() or showStreamWarning() bring news.
    dismissed_ = true;
    hide();
}

} // namespace quill::app
