// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guide/guide_window.h"

#include "app/guide/guide_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quill::app {

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("guideBrowser"));
    // Links leaving the guide open outside this window.
    setOpenExternalLinks(true);
}

void GuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    QTextBrowser::doSetSource(name, type);
    // After loading, a fragment is scrolled to by the anchor headingAnchor computes for each
    // heading. An anchor that matches no heading leaves the page where loading put it.
    if (name.hasFragment())
        scrollToHeading(name.fragment());
}

void GuideBrowser::scrollToHeading(const QString& anchor)
{
    const QTextBlock heading = findHeading(*document(), anchor);
    if (!heading.isValid())
        return;
    const QRectF place = document()->documentLayout()->blockBoundingRect(heading);
    // The block's top in document coordinates serves directly as the scroll position.
    verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new GuideBrowser(this)), backButton_(new QPushButton(tr("Back"), this)),
      forwardButton_(new QPushButton(tr("Forward"), this)), homeButton_(new QPushButton(tr("Home"), this))
{
    setObjectName(QStringLiteral("guideWindow"));
    setWindowTitle(tr("User guide"));
    backButton_->setObjectName(QStringLiteral("backButton"));
    forwardButton_->setObjectName(QStringLiteral("forwardButton"));
    homeButton_->setObjectName(QStringLiteral("homeButton"));
    // Both buttons start disabled; the browser's history signals below enable them as pages are
    // visited.
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);
    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // An empty section resolves to index.md.
    connect(homeButton_, &QPushButton::clicked, this, [this] { showSection({}); });
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addWidget(homeButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(900, 640);
}

void GuideWindow::showSection(const QString& section)
{
    browser_->setSource(guideUrl(section), QTextDocument::MarkdownResource);
}

void showGuide(const QString& section, QWidget* from)
{
    // One guide window is shared by all callers. The QPointer goes null when it is deleted, and
    // the next call builds a new one.
    static QPointer<GuideWindow> guide;
    // The active modal dialog is preferred as owner so that the guide stays usable above it.
    // Otherwise the caller's window owns it, or nothing does.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && from)
        owner = from->window();
    if (!guide) {
        guide = new GuideWindow(owner);
        // Without an owner nothing else would delete it, so closing deletes it.
        if (!owner)
            guide->setAttribute(Qt::WA_DeleteOnClose);
    } else if (guide->parentWidget() != owner) {
        // Passing the current flags keeps it a separate window after reparenting.
        guide->setParent(owner, guide->windowFlags());
    }
    // Closing the dialog would take the guide with it: it goes back to the dialog's window.
    if (auto* dialog = qobject_cast<QDialog*>(owner); dialog && dialog->parentWidget()) {
        // The connection fires once. It is tied to the guide, so it goes away if the guide is
        // deleted first.
        QObject::connect(dialog, &QDialog::finished, guide, [dialog] {
            if (guide && guide->parentWidget() == dialog) {
                // Reparenting hides a widget, so its visibility is taken beforehand and restored
                // afterwards.
                const bool shown = guide->isVisible();
                guide->setParent(dialog->parentWidget()->window(), guide->windowFlags());
                guide->setVisible(shown);
            }
        }, Qt::SingleShotConnection);
    }
    guide->showSection(section);
    guide->show();
    guide->raise();
    guide->activateWindow();
}

void offerGuideHelp(QDialogButtonBox& buttons, const char* section)
{
    QPushButton* help = buttons.addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("helpButton"));
    // Enter stays with the dialog's own controls and its OK.
    help->setAutoDefault(false);
    // Only the pointer is captured, so `section` must outlive the button box; the guide_section
    // constants do.
    QObject::connect(&buttons, &QDialogButtonBox::helpRequested, &buttons,
                     [&buttons, section] { showGuide(QString::fromLatin1(section), &buttons); });
}

} // namespace quill::app
