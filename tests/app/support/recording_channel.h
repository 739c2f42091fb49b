// SPDX-License-Identifier: GPL-3.0-or-later
// The user channel of the window tests: it records what the editor tells and
// answers its questions from functions a test sets; a question nobody answers
// is cancelled.
#pragma once

#include "app/session/user_channel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quill::apptest {

// What a recorded progress view was told.
struct RecordedProgress {
    QString text;
    bool cancellable = false;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
};

class RecordingChannel : public app::UserChannel {
public:
    void showMessage(const QString& text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    app::UnsavedAnswer askSaveChanges(const QString& question) override
    {
        questions << question;
        return saveChangesAnswer;
    }
    // Takes the first of `answers`; with none left, the question is cancelled,
    // or when it cannot be, its default answer is taken.
    int ask(const app::Question& question) override
    {
        questions << question.text;
        if (answers.isEmpty())
            return question.cancelAnswer.value_or(question.defaultAnswer);
        const QString answer = answers.takeFirst();
        const auto chosen = question.answers.indexOf(answer);
        EXPECT_GE(chosen, 0) << "no answer " << answer.toStdString() << " to " << question.text.toStdString();
        return chosen >= 0 ? static_cast<int>(chosen) : question.defaultAnswer;
    }
    QString askOpenFile(app::FilePurpose purpose) override { return openFile ? openFile(purpose) : QString(); }
    QString askSaveFile(app::FilePurpose purpose, const QString& proposedName) override
    {
        proposals << proposedName;
        return saveFile ? saveFile(purpose, proposedName) : QString();
    }
    QString askTextureExportFile(const QString& folder, const QString& proposedName) override
    {
        proposals << proposedName;
        return exportFile ? exportFile(folder, proposedName) : QString();
    }
    app::ImportAnswer askTextureImportFile(const app::ImportQuestion& question) override
    {
        importQuestions.push_back(question);
        return importFile ? importFile(question) : app::ImportAnswer{};
    }
    // Confirms the import as the file dialog's choices make it, unless a test decides.
    std::optional<app::ImportPreview> confirmTextureImport(const app::ImportPreviewQuestion& question) override
    {
        ++importPreviews;
        return confirmImport ? confirmImport(question) : std::optional<app::ImportPreview>(question.first);
    }
    std::optional<QColor> askColour(const QString& title, const QColor& current) override
    {
        questions << title;
        return colourAnswer ? colourAnswer(current) : std::nullopt;
    }
    std::optional<QString> askText(const QString&, const QString&, const QString& lastText) override
    {
        return textAnswer ? textAnswer(lastText) : std::nullopt;
    }
    // The item `choice` names; nothing (cancelled) without one.
    std::optional<int> choose(const QString& text, const QStringList& items) override
    {
        questions << text;
        choices.push_back(items);
        const auto chosen = items.indexOf(choice);
        return chosen >= 0 ? std::optional<int>(static_cast<int>(chosen)) : std::nullopt;
    }
    std::unique_ptr<app::ProgressView> showProgress(const QString& text, bool cancellable) override
    {
        progress.push_back({text, cancellable, {}});
        return std::make_unique<View>(*this, progress.size() - 1);
    }

    // What the editor told and asked, in order.
    QStringList messages;
    QStringList questions;
    QStringList proposals;
    std::vector<app::ImportQuestion> importQuestions;
    // The lists choose() offered, and every progress view shown.
    std::vector<QStringList> choices;
    std::vector<RecordedProgress> progress;

    // Runs as a message is shown, for a test that acts while a message box would be up.
    std::function<void(const QString&)> onMessage;

    // The answers.
    app::UnsavedAnswer saveChangesAnswer = app::UnsavedAnswer::Cancel;
    // The buttons' texts chosen for ask(), in order ("Overwrite").
    QStringList answers;
    std::function<QString(app::FilePurpose)> openFile;
    std::function<QString(app::FilePurpose, const QString& proposedName)> saveFile;
    std::function<QString(const QString& folder, const QString& proposedName)> exportFile;
    std::function<app::ImportAnswer(const app::ImportQuestion&)> importFile;
    std::function<std::optional<app::ImportPreview>(const app::ImportPreviewQuestion&)> confirmImport;
    int importPreviews = 0;
    std::function<std::optional<QString>(const QString& lastText)> textAnswer;
    std::function<std::optional<QColor>(const QColor& current)> colourAnswer;
    QString choice;
    // Every progress view reads as cancelled from the first step it is told.
    bool cancelProgress = false;

private:
    class View : public app::ProgressView {
    public:
        View(RecordingChannel& channel, std::size_t index) : channel_(channel), index_(index) {}
        void setProgress(std::uint64_t done, std::uint64_t total) override
        {
            channel_.progress[index_].steps.emplace_back(done, total);
        }
        bool cancelled() const override { return channel_.cancelProgress; }

    private:
        RecordingChannel& channel_;
        std::size_t index_;
    };
};

} // namespace quill::apptest
