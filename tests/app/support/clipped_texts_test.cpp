// SPDX-License-Identifier: GPL-3.0-or-later
// The clipped-text finder itself: it must flag a text its widget cuts and
// stay quiet where the text shows whole.
#include "app/support/clipped_texts.h"
#include "app/support/test_application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quill::apptest;

namespace {

struct Case {
    const char* what;
    // Puts the widgets under test on a 400 × 200 window.
    std::function<void(QWidget&)> build;
    QStringList flagged;
};

// Builds W with the case's arguments followed by the parent, so every widget belongs to the test
// window and goes with it; the fixed geometry, with no layout, keeps each widget exactly the size
// the case gives it.
template <class W, class... Args> W* place(QWidget& parent, QRect where, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., &parent);
    widget->setGeometry(where);
    return widget;
}

// The seven words fit at 80 pixels wide only on several lines, so whether the text is cut depends
// on the height alone: 180 leaves room for the lines, 16 for about one.
QLabel* wrapped(QWidget& parent, QRect where)
{
    auto* label = place<QLabel>(parent, where, QStringLiteral("one two three four five six seven"));
    label->setWordWrap(true);
    return label;
}

const QString kLong = QStringLiteral("Change selected cells");

const Case kCases[] = {
    {"a button wide enough", [](QWidget& w) { place<QPushButton>(w, {10, 10, 200, 30}, kLong); }, {}},
    {"a button too narrow", [](QWidget& w) { place<QPushButton>(w, {10, 10, 60, 30}, kLong); }, {kLong}},
    {"a label wide enough", [](QWidget& w) { place<QLabel>(w, {10, 10, 200, 20}, kLong); }, {}},
    {"a label too narrow", [](QWidget& w) { place<QLabel>(w, {10, 10, 40, 20}, kLong); }, {kLong}},
    {"a label too narrow but elided by design",
     [](QWidget& w) { place<QLabel>(w, {10, 10, 40, 20}, kLong)->setObjectName(QStringLiteral("fileNameBox")); },
     {}},
    {"a label whose parent cuts it",
     [](QWidget& w) {
         // The holder is 60 wide and the label starts at x 20, so only 40 of the label's 200
         // pixels lie inside it: the label is wide enough but its parent cuts it.
         auto* holder = place<QWidget>(w, {0, 0, 60, 30});
         place<QLabel>(*holder, {20, 0, 200, 20}, kLong);
     },
     {kLong}},
    {"a rich-text label too narrow",
     [](QWidget& w) { place<QLabel>(w, {10, 10, 40, 20}, QStringLiteral("<b>Version:</b> 1.1.0")); },
     {"<b>Version:</b> 1.1.0"}},
    {"a wrapped label with room to wrap", [](QWidget& w) { wrapped(w, {10, 10, 80, 180}); }, {}},
    {"a wrapped label too short to wrap", [](QWidget& w) { wrapped(w, {10, 10, 80, 16}); },
     {"one two three four five six seven"}},
    {"a check box too narrow", [](QWidget& w) { place<QCheckBox>(w, {10, 10, 50, 20}, kLong); }, {kLong}},
    {"a group box title too long", [](QWidget& w) { place<QGroupBox>(w, {10, 10, 50, 60}, kLong); }, {kLong}},
    {"a combo box too narrow for its item",
     [](QWidget& w) { place<QComboBox>(w, {10, 10, 60, 24})->addItem(kLong); },
     {kLong}},
    {"a placeholder too long",
     [](QWidget& w) { place<QLineEdit>(w, {10, 10, 60, 24})->setPlaceholderText(kLong); },
     {kLong}},
    {"tabs pushed out of their bar",
     [](QWidget& w) {
         // A 90-pixel bar has room for the first tab only, so the other three texts must be
         // flagged.
         auto* bar = place<QTabBar>(w, {10, 10, 90, 40});
         for (const char* text : {"weapons", "handling", "particle", "pedstats"})
             bar->addTab(QString::fromLatin1(text));
     },
     {"handling", "particle", "pedstats"}},
    {"every cut text at once, and none of the hidden ones",
     [](QWidget& w) {
         place<QPushButton>(w, {10, 10, 60, 30}, kLong);
         place<QLabel>(w, {10, 50, 40, 20}, QStringLiteral("Rebuild smaller levels"));
         // Hidden but as narrow as the label above it: the finder must skip it, which is why it is
         // absent from the expected list.
         place<QLabel>(w, {10, 90, 40, 20}, QStringLiteral("hidden"))->hide();
     },
     {kLong, "Rebuild smaller levels"}},
};

TEST(ClippedTexts, flagsEveryTextItsWidgetCutsAndNoOther)
{
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        // A fresh window for each case keeps one case's widgets out of the next; it and its
        // children go at the end of the iteration.
        QWidget window;
        window.resize(400, 200);
        test.build(window);
        window.show();
        // Geometry and fonts are only settled once the window is on screen; ASSERT stops the whole
        // test, not just this case.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The one exempt name is the object name the "elided by design" case gives its label,
        // which is why that label passes unflagged.
        const std::vector<ClippedText> found = findClippedTexts(window, {QStringLiteral("fileNameBox")});
        QStringList flagged;
        for (const ClippedText& clipped : found)
            flagged << clipped.text;
        // A text may be reported more than once, so each counts once; the expected lists hold each
        // text once and in the finder's order, as the comparison is list equality.
        flagged.removeDuplicates();
        // On failure, the finder's full findings are printed, not just their texts.
        EXPECT_EQ(flagged, test.flagged) << describe(found).toStdString();
    }
}

} // namespace
