// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quill::cli {

// A grid as text: rows of UTF-8 cells, row 0 and column 0 included.
using TextRows = std::vector<std::vector<std::string>>;

// A grid file that is not valid JSON or CSV; the message says where.
class GridFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quill::cli
