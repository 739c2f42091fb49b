// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/save_terms.h"

#include "dtz/file_name.h"
#include "tables/table_io.h"

namespace quill::document {

std::string saveEventText(const SaveEvent& event)
{
    struct Text {
        std::string operator()(const SaveMessage& message) const { return message.text; }
        std::string operator()(const TableFailure&) const { return std::string(tables::kWrongDataMessage); }
        std::string operator()(const SaveFileError& error) const { return error.text; }
    };
    return std::visit(Text{}, event);
}

std::vector<std::string> SaveResult::texts() const
{
    std::vector<std::string> all;
    for (const SaveEvent& event : events)
        all.push_back(saveEventText(event));
    return all;
}

std::vector<TableFailure> SaveResult::tableFailures() const
{
    std::vector<TableFailure> failures;
    for (const SaveEvent& event : events)
        if (const auto* failure = std::get_if<TableFailure>(&event))
            failures.push_back(*failure);
    return failures;
}

std::filesystem::path backupPath(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

std::string writeRiskText(WriteRisk risk, const std::filesystem::path& file)
{
    const std::string name = dtz::utf8Path(file.filename());
    switch (risk) {
    case WriteRisk::ChangedOnDisk: return name + " was changed by another program since it was opened.";
    case WriteRisk::Gone: return name + " is no longer there: it was deleted or moved away since it was opened.";
    case WriteRisk::InPlaceWithoutBackup:
        return name + " has other names (hard links), so it is written in place for every name to see the save. "
                      "Backups are turned off, so no copy of the file is kept first, and an interrupted save could "
                      "leave it damaged.";
    }
    return {};
}

std::string writeRefusalText(WriteRisk risk, const std::filesystem::path& file, std::string_view instead)
{
    const std::string refused = writeRiskText(risk, file) + " Nothing was written";
    return instead.empty() ? refused + "." : refused + "; " + std::string(instead) + ".";
}

} // namespace quill::document
