// SPDX-License-Identifier: GPL-3.0-or-later
// The user channel of the window tests: it records what the editor tells and
// answers its questions from functions a test sets; a question nobody answers
// is cancelled.
#pragma once

#include "app/session/user_channel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace quill::apptest {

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
    std::optional<QString> askText(const QString&, const QString&, const QString& lastText) override
    {
        return textAnswer ? textAnswer(lastText) : std::nullopt;
    }

    // What the editor told and asked, in order.
    QStringList messages;
    QStringList questions;
    QStringList proposals;
    std::vector<app::ImportQuestion> importQuestions;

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
    std::function<std::optional<QString>(const QString& lastText)> textAnswer;
};

} // namespace quill::apptest
