// SPDX-License-Identifier: GPL-3.0-or-later
// One Qt application object for a whole test program.
#pragma once

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace quill::testsupport {

// The application lives from the first test to the last and ends before the
// program's exit handlers run, which Qt's input devices need. Qt's test mode
// keeps every test away from the user's own settings and data.
template <class Application> class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        app_ = std::make_unique<Application>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "quillmore_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> app_;
};

} // namespace quill::testsupport
