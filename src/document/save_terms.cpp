// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/save_terms.h"

#include "dtz/file_name.h"
#include "tables/table_io.h"

namespace quill::document {

text::UserText saveEventText(const SaveEvent& event)
{
    // There is one overload for each SaveEvent alternative, so std::visit fails to compile if an
    // alternative is added without a text.
    struct Text {
        text::UserText operator()(const SaveMessage& message) const { return message.text; }
        text::UserText operator()(const TableFailure&) const
        {
            // Every table failure shows the same fixed text. Its cell, captions and text stay in
            // the TableFailure for the caller to show.
            return tables::wrongDataText();
        }
        text::UserText operator()(const SaveFileError& error) const { return error.text; }
    };
    return std::visit(Text{}, event);
}

std::vector<text::UserText> SaveResult::texts() const
{
    std::vector<text::UserText> all;
    // One text per event, in event order, so texts()[i] belongs to events[i].
    for (const SaveEvent& event : events)
        all.push_back(saveEventText(event));
    return all;
}

std::vector<TableFailure> SaveResult::tableFailures() const
{
    std::vector<TableFailure> failures;
    // Events of other kinds are skipped. The failures keep their relative order.
    for (const SaveEvent& event : events)
        if (const auto* failure = std::get_if<TableFailure>(&event))
            failures.push_back(*failure);
    return failures;
}

std::filesystem::path backupPath(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    // This appends to the whole name rather than replacing the extension. "game.dtz" gives
    // "game.dtz.bak", where replace_extension would give "game.bak".
    backup += ".bak";
    return backup;
}

text::UserText writeRiskText(WriteRisk risk, const std::filesystem::path& file)
{
    const std::string name = dtz::utf8Path(file.filename());
    switch (risk) {
    case WriteRisk::ChangedOnDisk:
        return text::UserText(USER_TEXT("document", "%1 was changed by another program since it was opened."), name);
    case WriteRisk::Gone:
        return text::UserText(
            USER_TEXT("document", "%1 is no longer there: it was deleted or moved away since it was opened."), name);
    case WriteRisk::InPlaceWithoutBackup:
        return text::UserText(USER_TEXT("document", "%1 has other names (hard links), so it is written in place for "
                                                    "every name to see the save. Backups are turned off, so no copy "
                                                    "of the file is kept first, and an interrupted save could leave "
                                                    "it damaged."),
                              name);
    }
    // This is reached only for a value outside the three enumerators.
    return {};
}

text::UserText writeRefusalText(WriteRisk risk, const std::filesystem::path& file, text::UserText instead)
{
    // With nothing to suggest, the sentence ends at "Nothing was written." rather than leaving an
    // empty clause after a semicolon.
    if (instead.empty())
        return text::UserText(USER_TEXT("document", "%1 Nothing was written."), writeRiskText(risk, file));
    return text::UserText(USER_TEXT("document", "%1 Nothing was written; %2."), writeRiskText(risk, file), instead);
}

} // namespace quill::document
