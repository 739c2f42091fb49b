// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/support/clipped_texts.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace quill::apptest {

namespace {

// A text as its widget shows it, with the room the widget gives it.
struct ShownText {
    // The text's width, or for a text checked by height, its height, in pixels.
    QString text;
    int size = 0;
    // The same measure of the space the widget gives the text; size greater than room means the
    // text is clipped.
    int room = 0;
    // Where the widget draws the text, in its own coordinates.
    QRect area;
    // Explains the finding when size exceeds room; checks that measure by height replace it.
    QString how = QStringLiteral("wider than its room");
};

// Builds a name such as "QLabel#title in page": the class, its object name if it has one, and the
// nearest ancestor with an object name that is not one of Qt's internal "qt_" names.
QString nameOf(const QWidget& widget)
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char('#') + widget.objectName();
    for (const QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_"))) {
            name += QStringLiteral(" in ") + up->objectName();
            break;
        }
    return name;
}

// With the default flag, an '&' mnemonic marker is not counted in the width.
int textWidth(const QWidget& widget, const QString& text, int flags = Qt::TextShowMnemonic)
{
    return widget.fontMetrics().size(flags, text).width();
}

// Gives no result for a label without text or with a pixmap. A wrapped label is measured by the
// height it needs at its current width; a label whose text fits in width but not in height is
// measured by height; any other label is measured by width.
std::optional<ShownText> labelText(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return std::nullopt;
    // The margin comes off all four sides of the contents rectangle.
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // A framed label keeps half an "x" clear of its text, as QLabel draws it.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent takes width only, not height.
    if (indent > 0)
        room.setWidth(room.width() - indent);
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        return ShownText{label.text(), needed, label.height(), room, QStringLiteral("wrapped, taller than its room")};
    }
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    QSize size;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        // The document's ideal width and its height are rounded up, so a fractional pixel counts
        // against the label.
        size = QSize(static_cast<int>(std::ceil(document.idealWidth())),
                     static_cast<int>(std::ceil(document.size().height())));
    } else {
        // QLabel treats '&' as a mnemonic marker only when it has a buddy; otherwise the '&' is
        // drawn and measured.
        const int mnemonic = label.buddy() != nullptr ? Qt::TextShowMnemonic : 0;
        size = label.fontMetrics().size(mnemonic | Qt::TextExpandTabs, label.text());
    }
    if (size.height() > room.height() && size.width() <= room.width())
        return ShownText{label.text(), size.height(), room.height(), room, QStringLiteral("taller than its room")};
    return ShownText{label.text(), size.width(), room.width(), room};
}

// The room the style gives a push button's, check box's or radio button's
// text: its contents rectangle less the icon beside the text.
std::optional<ShownText> buttonText(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr)
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        contents = QStyle::SE_RadioButtonContents;
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu() != nullptr)
            option.features |= QStyleOptionButton::HasMenu;
    }
    // The style decides the contents rectangle, which is why the flat and menu features are set
    // first.
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    int room = area.width();
    // An icon takes its width plus four pixels of gap from the text's room.
    if (!option.icon.isNull())
        room -= option.iconSize.width() + 4;
    if (option.features & QStyleOptionButton::HasMenu)
        room -= button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, &button);
    return ShownText{button.text(), textWidth(button, button.text()), room, area};
}

// A tool button shows its text unless it shows an icon only; its size hint is
// what the text and the icon need together.
std::optional<ShownText> toolButtonText(const QToolButton& button)
{
    // A tool button without an icon shows its text even when set to show an icon only; the
    // follow-style mode is skipped because its look depends on the style.
    const bool textShown = button.toolButtonStyle() != Qt::ToolButtonIconOnly || button.icon().isNull();
    if (button.text().isEmpty() || !textShown || button.toolButtonStyle() == Qt::ToolButtonFollowStyle)
        return std::nullopt;
    // Here the whole size hint is compared with the button's actual width, not the text with a
    // text area.
    return ShownText{button.text(), button.sizeHint().width(), button.width(), button.rect(),
                     QStringLiteral("narrower than its size hint")};
}

std::optional<ShownText> groupBoxTitle(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box.isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // The room runs from the title's left edge to the box's right edge, and the area is clipped to
    // the box.
    return ShownText{box.title(), textWidth(box, box.title()), box.width() - label.left(), label & box.rect()};
}

std::optional<ShownText> comboBoxText(const QComboBox& combo)
{
    if (combo.isEditable() || combo.currentText().isEmpty())
        return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    option.currentIcon = combo.itemIcon(combo.currentIndex());
    option.iconSize = combo.iconSize();
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // The style draws the text a pixel in from either side of the field.
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    // Flags 0 count '&' as a drawn character, since the combo box shows it literally.
    return ShownText{combo.currentText(), textWidth(combo, combo.currentText(), 0), room, field};
}

std::optional<ShownText> placeholderText(const QLineEdit& edit)
{
    if (edit.placeholderText().isEmpty())
        return std::nullopt;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The frame width is set only when the edit has a frame, because it changes the contents
    // rectangle the style returns.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Text margins set on the edit narrow the room further.
    room = room.marginsRemoved(edit.textMargins());
    // A line edit keeps two pixels clear on either side of its text.
    return ShownText{edit.placeholderText(), textWidth(edit, edit.placeholderText(), 0), room.width() - 4, room};
}

// Qt shortens a tab's text to the room the style gives it, and scrolls tabs
// that do not fit the bar out of sight.
std::vector<ShownText> tabTexts(const QTabBar& bar)
{
    std::vector<ShownText> shown;
    for (int index = 0; index < bar.count(); ++index) {
        if (!bar.isTabVisible(index) || bar.tabText(index).isEmpty())
            continue;
        QStyleOptionTab option;
        option.initFrom(&bar);
        option.rect = bar.tabRect(index);
        option.text = bar.tabText(index);
        option.shape = bar.shape();
        option.icon = bar.tabIcon(index);
        option.iconSize = bar.iconSize();
        option.documentMode = bar.documentMode();
        if (const QWidget* left = bar.tabButton(index, QTabBar::LeftSide))
            option.leftButtonSize = left->size();
        if (const QWidget* right = bar.tabButton(index, QTabBar::RightSide))
            option.rightButtonSize = right->size();
        const QRect text = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &bar);
        // A tab lying partly outside its bar is measured by its full width against its visible
        // width, using the whole tab as its area.
        if (!bar.rect().contains(option.rect))
            shown.push_back({option.text, option.rect.width(), (option.rect & bar.rect()).width(), option.rect,
                             QStringLiteral("tab out of its bar's sight")});
        else
            // Some styles give the text a rectangle taller than its tab, which the tab clips without harm.
            shown.push_back({option.text, textWidth(bar, option.text), text.width(), text & option.rect});
    }
    return shown;
}

// QToolButton must be tested before QAbstractButton, since a tool button is also an abstract
// button and would otherwise be measured as a push button.
std::vector<ShownText> textsOf(const QWidget& widget)
{
    std::optional<ShownText> one;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        one = labelText(*label);
    else if (const auto* tool = qobject_cast<const QToolButton*>(&widget))
        one = toolButtonText(*tool);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        one = buttonText(*button);
    else if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        one = groupBoxTitle(*box);
    else if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        one = comboBoxText(*combo);
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        one = placeholderText(*edit);
    else if (const auto* bar = qobject_cast<const QTabBar*>(&widget))
        return tabTexts(*bar);
    if (one)
        return {*one};
    return {};
}

bool isScrollViewport(const QWidget& widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area != nullptr && area->viewport() == &widget;
}

// The part of `widget` its parents leave in sight, in its own coordinates, up
// to the window or to a scroll area's viewport, which brings it into sight by scrolling.
QRect sightOf(const QWidget& widget)
{
    QRect sight = widget.rect();
    QPoint offset(0, 0);
    // Each step adds the widget's position to the offset and clips the sight by the parent's
    // rectangle moved into the starting widget's coordinates. For example, a widget 60 px wide at
    // x = 10 in a parent 50 px wide keeps x 0 to 39, so 40 px are in sight.
    for (const QWidget* at = &widget; !at->isWindow() && !isScrollViewport(*at); at = at->parentWidget()) {
        offset += at->pos();
        sight &= at->parentWidget()->rect().translated(-offset);
    }
    return sight;
}

} // namespace

std::vector<ClippedText> findClippedTexts(const QWidget& top, const QSet<QString>& elidedByDesign)
{
    std::vector<ClippedText> found;
    QList<const QWidget*> widgets{&top};
    for (const QWidget* child : top.findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        // Descendants that belong to another window, such as popups, are left to their own checks.
        if (!widget->isVisible() || (widget != &top && widget->window() != top.window()))
            continue;
        const std::vector<ShownText> texts = textsOf(*widget);
        if (texts.empty())
            continue;
        // The text's own area, not the whole widget: a style may let a
        // parent cut a pixel of a button's frame (Fusion lifts a page
        // control's corner a pixel above it), which hides no text.
        const QRect sight = sightOf(*widget);
        for (const ShownText& text : texts) {
            // Being cut by a parent is checked first and applies even to widgets in
            // elidedByDesign; those names skip only the size check.
            if (!sight.contains(text.area)) {
                const QRect seen = sight & text.area;
                found.push_back({nameOf(*widget), text.text, text.area.width(), seen.width(),
                                 QStringLiteral("cut by a parent (%1 × %2 of its %3 × %4 in sight)")
                                     .arg(seen.width())
                                     .arg(seen.height())
                                     .arg(text.area.width())
                                     .arg(text.area.height())});
            } else if (text.size > text.room && !elidedByDesign.contains(widget->objectName())) {
                found.push_back({nameOf(*widget), text.text, text.size, text.room, text.how});
            }
        }
    }
    return found;
}

std::vector<ClippedText> findOversizedMenu(QMenu& menu)
{
    // A menu not yet placed on a screen is measured against the primary screen.
    const QScreen* screen = menu.screen() != nullptr ? menu.screen() : QGuiApplication::primaryScreen();
    const QSize room = screen->availableGeometry().size();
    const QSize size = menu.sizeHint();
    if (size.width() <= room.width() && size.height() <= room.height())
        return {};
    return {{nameOf(menu), menu.title(), size.width(), room.width(),
             QStringLiteral("menu of %1 × %2 past the screen").arg(size.width()).arg(size.height())}};
}

std::vector<ClippedText> findHiddenMenuEntries(QMainWindow& window)
{
    std::vector<ClippedText> found;
    QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect place = bar->actionGeometry(action);
        // An entry with an empty geometry counts as out of sight, like one reaching past the bar's
        // edge.
        if (place.isEmpty() || !bar->rect().contains(place))
            found.push_back({nameOf(*bar), action->text(), place.right() + 1, bar->width(),
                             QStringLiteral("menu bar entry out of sight")});
    }
    return found;
}

QString describe(const std::vector<ClippedText>& found)
{
    QStringList lines;
    for (const ClippedText& clipped : found)
        lines << QStringLiteral("%1: \"%2\" %3 px, room %4 px (%5)")
                     .arg(clipped.widget, clipped.text)
                     .arg(clipped.size)
                     .arg(clipped.room)
                     .arg(clipped.how);
    return lines.join(QLatin1Char('\n'));
}

} // namespace quill::apptest
