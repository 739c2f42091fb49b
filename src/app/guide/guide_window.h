// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>
#include <QWidget>

class QDialogButtonBox;
class QPushButton;

namespace quill::app {

// A text browser that also finds a page's headings by their GitHub-style anchors,
// which Markdown gives no names of their own.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget* parent);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void scrollToHeading(const QString& anchor);
};

// The user guide beside the window: its pages with Back, Forward and Home.
class GuideWindow : public QWidget {
    Q_OBJECT

public:
    explicit GuideWindow(QWidget* parent);

    // Shows a page and a heading in it, as "tables.md#find-in-tables".
    void showSection(const QString& section);
    GuideBrowser* browser() const { return browser_; }

private:
    GuideBrowser* browser_;
    QPushButton* backButton_;
    QPushButton* forwardButton_;
    QPushButton* homeButton_;
};

// Opens the guide at a section, in one window for the whole program. A modal
// dialog blocks every other window, so while one is open the guide is its child.
void showGuide(const QString& section, QWidget* from);

// Gives a dialog's buttons a Help button that opens the guide at `section`.
void offerGuideHelp(QDialogButtonBox& buttons, const char* section);

} // namespace quill::app
