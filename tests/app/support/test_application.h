// SPDX-License-Identifier: GPL-3.0-or-later
// One QApplication for a whole test program, whichever of its files include this.
#pragma once

#include "app/support/application_environment.h"

#include <QApplication>
#include <QString>

#include <filesystem>

namespace quill::testsupport {

inline const auto* const kTestApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

inline QString qPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace quill::testsupport
