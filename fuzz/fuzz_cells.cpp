// SPDX-License-Identifier: GPL-3.0-or-later
// Cell texts of every form parsed into field values; what parses is shown and
// the shown text parsed again.
// Input: a form selector byte, then the cell text.
#include "fuzz_support.h"

#include "tables/text_forms.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const auto form = static_cast<tables::Form>(input.byte() % 9);
    const auto value = tables::parseFieldText(form, input.restText());
    if (value)
        tables::parseFieldText(form, tables::fieldText(form, *value));
    return 0;
}
