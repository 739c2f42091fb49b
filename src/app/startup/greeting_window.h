// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;

namespace quill::app {

class LinkLabel;

// The greeting shown once, on the first run. "Continue" starts the program
// again, without this run's arguments, and closes the greeting; the first
// process then ends.
class GreetingWindow : public QDialog {
    Q_OBJECT

public:
    explicit GreetingWindow(QWidget* parent = nullptr);

    // Starts a program detached; tests replace it to record the call instead.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    QPushButton* continueButton() const { return continueButton_; }
    LinkLabel* link() const { return siteLink_; }

public slots:
    void startAgain();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* continueButton_ = nullptr;
    LinkLabel* siteLink_ = nullptr;
};

} // namespace quill::app
