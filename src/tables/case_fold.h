// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case set aside, as every find in the tables does it.
#pragma once

#include <string>
#include <string_view>

namespace quill::tables {

// `text` (UTF-8) with each character replaced by its Unicode simple case
// folding, one character for one: "É" and "é" give "é", "Σ", "σ" and "ς" give
// "σ", and "ß" stays "ß". Bytes that are no well-formed UTF-8 stay as they are.
std::string foldCase(std::string_view text);

// Whether `text` contains `part` once both are folded (foldCase).
bool containsIgnoringCase(std::string_view text, std::string_view part);

} // namespace quill::tables
