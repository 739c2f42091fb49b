// SPDX-License-Identifier: GPL-3.0-or-later
// Settings.ini: parsed, then read for every column caption and, through the
// table readers, every row caption of a synthesised image.
// Input: a mode selector byte, then the file.
#include "fuzz_support.h"

#include "settings/settings_file.h"
#include "tables/table_set.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const dtz::WorkMode mode = fuzz::modeOf(input.byte());
    static const auto path = fuzz::scratchFile("Settings.ini");
    fuzz::writeScratch(path, input.rest());
    const settings::SettingsFile settings(path);
    tables::TableSet tables(settings);
    tables::readGameTables(tables, {fuzz::baseImage(mode), mode, settings});
    return 0;
}
