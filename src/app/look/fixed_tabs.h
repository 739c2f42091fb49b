// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace quill::app {

// A page control whose tabs all have one size, widened only where a caption
// would not fit otherwise (a wider font or a roomier style than designed for).
class FixedTabWidget : public QTabWidget {
    Q_OBJECT

public:
    FixedTabWidget(const QString& name, QSize tabSize, QWidget* parent) : QTabWidget(parent)
    {
        setObjectName(name);
        setTabBar(new FixedTabBar(tabSize, this));
    }

private:
    class FixedTabBar : public QTabBar {
    public:
        FixedTabBar(QSize tabSize, QWidget* parent) : QTabBar(parent), tabSize_(tabSize) {}

    protected:
        QSize tabSizeHint(int index) const override
        {
            return {std::max(tabSize_.width(), QTabBar::tabSizeHint(index).width()), tabSize_.height()};
        }
        QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    private:
        QSize tabSize_;
    };
};

} // namespace quill::app
