// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QPushButton;

namespace quill::app {

class TLinkLabel;

// The greeting shown once, on the first run. "Continue" starts the program
// again, without this run's arguments, and closes the greeting; the first
// process then ends.
class TIntroForm : public QDialog {
    Q_OBJECT

public:
    explicit TIntroForm(QWidget* parent = nullptr);

    // Starts a program detached; tests replace it to record the call instead.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    QPushButton* continueButton() const { return BlackGameButton1_; }
    TLinkLabel* link() const { return Label15_; }

public slots:
    void BlackGameButton1Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* BlackGameButton1_ = nullptr;
    TLinkLabel* Label15_ = nullptr;
};

} // namespace quill::app
