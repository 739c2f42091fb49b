// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_document.h"

#include "dtz/file_name.h"
#include "settings/settings_file.h"
#include "tables/grid_json.h"

#include <ostream>

namespace quill::cli {
namespace {

void reportSave(const document::SaveResult& result, Io io)
{
    // The editor shows the table message once per stopped writer; once says it
    // here, and the bad cells are listed after the messages.
    bool tableMessageShown = false;
    for (const document::SaveEvent& event : result.events) {
        const bool tableFailure = std::holds_alternative<document::TableFailure>(event);
        if (!tableFailure || !tableMessageShown)
            io.err << document::saveEventText(event) << '\n';
        tableMessageShown = tableMessageShown || tableFailure;
    }
    for (const document::TableFailure& failure : result.tableFailures())
        if (failure.cellIsBad)
            reportBadCell(failure, io.err);
}

} // namespace

void reportBadCell(const document::TableFailure& failure, std::ostream& err)
{
    err << tables::tableKindText(failure.kind) << ' ' << tables::gameText(failure.game) << ", row "
        << failure.cell.row << ' ' << tables::jsonString(failure.rowCaption) << ", column " << failure.cell.column
        << ' ' << tables::jsonString(failure.columnCaption) << ": " << tables::jsonString(failure.text) << '\n';
}

std::vector<std::string> writeRefusals(document::Document& document, const document::WriteOptions& options)
{
    std::vector<std::string> refusals;
    for (const document::WriteRisk risk : document.writeRisks(options)) {
        std::string instead = "write a copy with -o";
        if (risk == document::WriteRisk::ChangedOnDisk)
            instead = "run the command again on the file as it is now, or " + instead;
        else if (risk == document::WriteRisk::InPlaceWithoutBackup)
            instead = "leave out --no-backup (" + dtz::utf8Path(document::backupPath(document.filePath()).filename()) +
                      " is kept first) or " + instead;
        refusals.push_back(document::writeRefusalText(risk, document.filePath(), instead));
    }
    return refusals;
}

std::filesystem::path settingsPath(const Arguments& arguments)
{
    const auto option = arguments.value("--settings");
    return option ? std::filesystem::path(*option) : settings::defaultSettingsPath();
}

bool openDocument(document::Document& document, const std::string& path, Io io, document::LoadResult* loaded)
{
    document::LoadResult result = document.open(path);
    if (!result.ok())
        io.err << result.text() << '\n';
    // Told inline: the tool has nothing else to do meanwhile.
    else if (const auto warning = result.streamCheck.warning())
        io.err << *warning << '\n';
    const bool ok = result.ok();
    if (loaded)
        *loaded = std::move(result);
    return ok;
}

ExitStatus saveAsAsked(document::Document& document, const Arguments& arguments,
                       document::OversizedDictionary oversized, Io io)
{
    if (const auto target = arguments.value("-o")) {
        const document::SaveResult result = document.saveCopyAs(*target, oversized);
        reportSave(result, io);
        return result.fileWritten ? kSuccess : kUserError;
    }
    const document::WriteOptions options{.keepBackup = !arguments.has("--no-backup")};
    if (const auto refusals = writeRefusals(document, options); !refusals.empty()) {
        for (const std::string& refusal : refusals)
            io.err << refusal << '\n';
        return kUserError;
    }
    const document::SaveResult result = document.save(oversized, options);
    reportSave(result, io);
    return result.fileWritten ? kSuccess : kUserError;
}

} // namespace quill::cli
