// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

namespace {

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

TFormCore::TFormCore(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quillmore"));
    resize(650, 400);
    showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    createMenus();
    createStatusBar();
    ResetViews();
}

void TFormCore::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("Open"), this, &TFormCore::Open1Click);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actSave_ = file->addAction(tr("Save"), this, &TFormCore::btnSaveClick);
    actSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actClose_ = file->addAction(tr("Close"), this, &TFormCore::Close1Click);
    file->addSeparator();
    file->addAction(tr("Exit"), this, &QWidget::close);
}

void TFormCore::createStatusBar()
{
    WorkPlatform_ = new QLabel(this);
    SizeStatus_ = new QLabel(this);
    PackedSizeStatus_ = new QLabel(this);
    lblFileName_ = new QLabel(this);
    for (QLabel* box : {WorkPlatform_, SizeStatus_, PackedSizeStatus_, lblFileName_})
        statusBar()->addWidget(box, 1);
}

void TFormCore::showStatus(const quill::document::StatusTexts& status)
{
    WorkPlatform_->setText(toQString(status.workMode));
    SizeStatus_->setText(toQString(status.unpackedSize));
    PackedSizeStatus_->setText(toQString(status.packedSize));
    lblFileName_->setText(toQString(status.fileName));
}

void TFormCore::setFileCommandsEnabled(bool enabled)
{
    actSave_->setEnabled(enabled);
    actClose_->setEnabled(enabled);
}

void TFormCore::ResetViews()
{
    showStatus(quill::document::StatusTexts{});
    setFileCommandsEnabled(false);
}

void TFormCore::LoadFile(const QString& path)
{
    const quill::document::LoadResult result = document_.LoadFile(toPath(path));
    if (result.outcome != quill::document::LoadOutcome::CannotOpen)
        showStatus(result.status);
    if (!result.ok()) {
        showMessage(result.detail.empty() ? toQString(result.message)
                                          : toQString(result.message) + QStringLiteral("\n\n") + toQString(result.detail));
        return;
    }
    setFileCommandsEnabled(true);
}

void TFormCore::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        showMessage(QString::fromUtf8(error.what()));
    }
}

void TFormCore::openFile(const QString& path)
{
    guarded([&] {
        ResetViews();
        LoadFile(path);
    });
}

void TFormCore::Open1Click()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"));
    if (path.isEmpty())
        return;
    openFile(path);
}

void TFormCore::Close1Click()
{
    document_.close();
    ResetViews();
}

void TFormCore::btnSaveClick()
{
    if (!document_.isOpen())
        return;
    guarded([this] {
        const quill::document::SaveResult result = document_.save();
        for (const auto& message : result.messages)
            showMessage(toQString(message));
    });
}

QString TFormCore::workModeText() const { return WorkPlatform_->text(); }
QString TFormCore::unpackedSizeText() const { return SizeStatus_->text(); }
QString TFormCore::packedSizeText() const { return PackedSizeStatus_->text(); }
QString TFormCore::fileNameText() const { return lblFileName_->text(); }
