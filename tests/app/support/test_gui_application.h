// SPDX-License-Identifier: GPL-3.0-or-later
// One QGuiApplication for a whole test program of the session, which links no
// Qt Widgets, whichever of its files include this.
#pragma once

#include "app/support/application_environment.h"

#include <QGuiApplication>

namespace quill::testsupport {

inline const auto* const kTestGuiApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QGuiApplication>);

} // namespace quill::testsupport
