// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication for a whole test program, whichever of its files include this.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace quill::testsupport {

// The application lives from the first test to the last and ends before the
// program's exit handlers run, which Qt's input devices need. Qt's test mode
// keeps every test away from the user's own settings and data.
class TestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "quillmore_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline const auto* const kTestApplication = ::testing::AddGlobalTestEnvironment(new TestApplication);

inline QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace quill::testsupport
