// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/greeting_window.h"

#include "app/look/link_label.h"

#include "quillmore_version.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quill::app {

namespace {

constexpr int kClientWidth = 375;
constexpr int kClientHeight = 221;

QLabel* textLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true); // the longer lines take two rows where the font runs wider than Tahoma
    return label;
}

} // namespace

GreetingWindow::GreetingWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    setWindowTitle(QStringLiteral("Quillmore"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Its glass face is light whatever the theme, so its texts keep a light palette's colours.
    setPalette(style()->standardPalette());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(2);

    QLabel* title = textLabel(tr("  Quillmore  "), this);
    title->setFont(QFont(QStringLiteral("Segoe UI"), 20));
    layout->addWidget(title);
    layout->addWidget(textLabel(tr("    Version: %1  ").arg(QString::fromLatin1(quill::kVersion)), this));

    QLabel* notice = textLabel(tr("Made by Ravelin, 2010-2013"), this);
    notice->setStyleSheet(QStringLiteral("color: #1b7a1b;"));
    layout->addWidget(notice);

    layout->addWidget(
        textLabel(tr("   For news, updates and other useful info, please visit official site:"), this));
    siteLink_ = new LinkLabel(kMakerSite, this);
    siteLink_->setAlignment(Qt::AlignCenter);
    layout->addWidget(siteLink_);

    continueButton_ = new QPushButton(tr("Continue"), this);
    continueButton_->setMinimumHeight(32);
    continueButton_->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    continueButton_->setDefault(true);
    connect(continueButton_, &QPushButton::clicked, this, &GreetingWindow::startAgain);
    layout->addWidget(continueButton_);

    layout->addWidget(
        textLabel(tr("   This message is only displayed on the first time you load the application."), this));
}

void GreetingWindow::startAgain()
{
    // The new process finds the marker stored and starts normally; this run's
    // arguments are deliberately not passed on. A failed start is not reported:
    // the user starts the program by hand.
    startProgram(QCoreApplication::applicationFilePath(), {});
    accept();
}

void GreetingWindow::paintEvent(QPaintEvent* event)
{
    // A light glass face with a thin frame, since the window has no caption bar.
    QPainter painter(this);
    QLinearGradient glass(0, 0, 0, height());
    glass.setColorAt(0.0, QColor(250, 252, 255));
    glass.setColorAt(1.0, QColor(218, 228, 242));
    painter.fillRect(rect(), glass);
    painter.setPen(QColor(90, 110, 140));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QDialog::paintEvent(event);
}

} // namespace quill::app
