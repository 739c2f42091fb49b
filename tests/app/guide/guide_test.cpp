// SPDX-License-Identifier: GPL-3.0-or-later
// The guide as the program carries it: every link and picture of every page
// resolves, and its window follows links, anchors and history.
#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"
#include "app/main_window/change_cells_dialog.h"
#include "app/main_window/preferences_dialog.h"
#include "app/preferences/preferences.h"
#include "app/texture_page/import_preview_dialog.h"
#include "app/texture_page/texture_file_dialogs.h"
#include "app/support/test_application.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>

namespace quill::app {
namespace {

std::unique_ptr<QTextDocument> loadPage(const QString& page)
{
    // Pages are read from the ":/guide/" resource folder; a missing page gives null, not an empty
    // document.
    QFile file(QStringLiteral(":/guide/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    document->setMarkdown(QString::fromUtf8(file.readAll()));
    return document;
}

// Why a link or picture target of `page` does not resolve; empty when it does.
QString brokenTarget(const QString& page, const QString& target)
{
    // The target is resolved against the page's own guide URL. https links pass unchecked; any
    // other scheme counts as no file.
    const QUrl url = guideUrl(page).resolved(QUrl(target));
    if (url.scheme() == u"https")
        return {};
    // A qrc URL is looked for as a resource by putting ':' before its path.
    if (url.scheme() != u"qrc" || !QFile::exists(u':' + url.path()))
        return QStringLiteral("no file");
    if (!url.hasFragment())
        return {};
    // The last path segment, the file name, is loaded from the guide folder, and the fragment must
    // match a heading there.
    const auto linked = loadPage(url.path().section(u'/', -1));
    if (!linked || !findHeading(*linked, url.fragment()).isValid())
        return QStringLiteral("no heading");
    return {};
}

TEST(GuidePages, EveryLinkAndPictureResolves)
{
    const QStringList pages = guidePages();
    ASSERT_TRUE(pages.contains(QStringLiteral("index.md"))) << pages.join(u' ').toStdString();
    int pictures = 0;
    for (const QString& page : pages) {
        const auto document = loadPage(page);
        ASSERT_NE(document, nullptr) << page.toStdString();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // A picture's target is its image name, not a link; each one counted confirms that
                // the walk reached pictures at all.
                QString target = format.anchorHref();
                if (format.isImageFormat()) {
                    target = format.toImageFormat().name();
                    ++pictures;
                }
                if (!target.isEmpty()) {
                    EXPECT_EQ(brokenTarget(page, target), QString())
                        << page.toStdString() << " -> " << target.toStdString();
                }
            }
        }
    }
    // With no picture found, the walk would have checked nothing.
    EXPECT_GT(pictures, 0);
}

TEST(GuidePages, HelpButtonSectionsResolve)
{
    // Each help section is resolved as a target written on index.md.
    for (const char* section : {guide_section::kPreferences, guide_section::kFindInTables,
                                guide_section::kChangeCells, guide_section::kImportPicture})
        EXPECT_EQ(brokenTarget(QStringLiteral("index.md"), QString::fromLatin1(section)), QString()) << section;
}

TEST(GuidePages, HeadingAnchorsAreGitHubs)
{
    const struct {
        const char* heading;
        const char* anchor;
    } cases[] = {
        {"Find in tables", "find-in-tables"},
        {"Export and import a table", "export-and-import-a-table"},
        {"Settings.ini", "settingsini"},
        {"patch-image", "patch-image"},
        {"Find in tables\u2026", "find-in-tables"},
    };
    // Anchors are lower case with spaces turned into hyphens; "Settings.ini" loses its dot,
    // existing hyphens stay, and a trailing ellipsis adds nothing.
    for (const auto& [heading, anchor] : cases)
        EXPECT_EQ(headingAnchor(QString::fromUtf8(heading)), QString::fromLatin1(anchor)) << heading;
}

TEST(GuideWindowTest, FollowsLinksAnchorsAndHistory)
{
    GuideWindow window(nullptr);
    window.show();
    GuideBrowser* browser = window.browser();
    auto* back = window.findChild<QPushButton*>(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);

    // An empty section shows index.md; with no history yet, Back is disabled.
    window.showSection({});
    EXPECT_EQ(browser->source(), guideUrl(QStringLiteral("index.md")));
    EXPECT_FALSE(back->isEnabled());

    // As a clicked link does: relative to the page shown.
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("command-line.md#recover"))));
    EXPECT_EQ(browser->source().path(), QStringLiteral("/guide/command-line.md"));
    EXPECT_GT(browser->verticalScrollBar()->value(), 0) << "the last heading of a long page is scrolled to";
    EXPECT_TRUE(back->isEnabled());

    // The picture path is relative, written the way pages name pictures; a non-null result means
    // it loads while command-line.md is shown.
    const QVariant picture =
        browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pictures/tables.png")));
    EXPECT_FALSE(picture.isNull());

    // Back returns to the page before the link.
    back->click();
    EXPECT_EQ(browser->source(), guideUrl(QStringLiteral("index.md")));
}

TEST(GuideHelpButtons, OpenTheGuideAtTheirSection)
{
    QWidget window;
    // All four dialogs share one parent window; both import dialogs point at the same section.
    PreferencesDialog preferences(Preferences{}, &window);
    ChangeCellsDialog changeCells(QStringLiteral("2 cells of weapons"), &window);
    TextureImportDialog textureImport(&window, ImportQuestion{});
    ImportPreviewDialog importPreview(&window, ImportPreviewQuestion{});
    const struct {
        QDialog* dialog;
        const char* section;
    } cases[] = {
        {&preferences, guide_section::kPreferences},
        {&changeCells, guide_section::kChangeCells},
        {&textureImport, guide_section::kImportPicture},
        {&importPreview, guide_section::kImportPicture},
    };
    for (const auto& [dialog, section] : cases) {
        dialog->show();
        auto* help = dialog->findChild<QPushButton*>(QStringLiteral("helpButton"));
        ASSERT_NE(help, nullptr) << section;
        help->click();
        // The guide is the shown dialog's child, so that it takes input while a modal dialog is open.
        auto* guide = dialog->findChild<GuideWindow*>();
        ASSERT_NE(guide, nullptr) << section;
        EXPECT_TRUE(guide->isVisible()) << section;
        // The guide opens at the dialog's own section URL.
        EXPECT_EQ(guide->browser()->source(), guideUrl(QString::fromLatin1(section)));
        dialog->hide();
    }
}

} // namespace
} // namespace quill::app
