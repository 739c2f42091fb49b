// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include <random>
#include <string>

namespace quill::testsupport {

TempDir::TempDir()
{
    std::random_device random;
    // Draws random names until create_directory returns true, which it does only when it made a
    // folder that did not exist before.
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("quillmore-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_))
            return;
    }
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace quill::testsupport
