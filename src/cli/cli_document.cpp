// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_document.h"

#include "cli_text.h"

#include "dtz/file_name.h"
#include "language/shown_text.h"
#include "settings/settings_file.h"
#include "tables/grid_json.h"

#include <algorithm>
#include <ostream>

namespace quill::cli {
namespace {

// Writes each save event's text to standard error, except that only the first TableFailure event
// is printed. Then one line is added for every table failure whose cell is bad.
void reportSave(const document::SaveResult& result, Io io)
{
    // The editor shows the table message once per stopped writer; once says it
    // here, and the bad cells are listed after the messages.
    bool tableMessageShown = false;
    for (const document::SaveEvent& event : result.events) {
        const bool tableFailure = std::holds_alternative<document::TableFailure>(event);
        if (!tableFailure || !tableMessageShown)
            io.err << language::shownBytes(document::saveEventText(event)) << '\n';
        // The flag is set by the first table failure, so later table failures are skipped while
        // other events still print. For example, events [table, other, table] print the first two
        // only.
        tableMessageShown = tableMessageShown || tableFailure;
    }
    // Bad cells are listed from result.tableFailures(), after all the messages, whether or not
    // their event's text was printed.
    for (const document::TableFailure& failure : result.tableFailures())
        if (failure.cellIsBad)
            reportBadCell(failure, io.err);
}

} // namespace

// The placeholders are filled in order: table kind, game, row number, row caption, column number,
// column caption, cell text. The last three texts pass through tables::jsonString.
void reportBadCell(const document::TableFailure& failure, std::ostream& err)
{
    err << translated(QT_TRANSLATE_NOOP("cli", "%1 %2, row %3 %4, column %5 %6: %7"),
                      tables::tableKindText(failure.kind), tables::gameText(failure.game), failure.cell.row,
                      tables::jsonString(failure.rowCaption), failure.cell.column,
                      tables::jsonString(failure.columnCaption), tables::jsonString(failure.text))
        << '\n';
}

// Builds one refusal text per risk that writeRisks reports for these options. An empty vector
// means the save may proceed.
std::vector<std::string> writeRefusals(document::Document& document, const document::WriteOptions& options)
{
    std::vector<std::string> refusals;
    for (const document::WriteRisk risk : document.writeRisks(options)) {
        // The base advice is always the -o copy. Two risks wrap it as the last alternative, e.g.
        // InPlaceWithoutBackup gives "leave out --no-backup (BACKUP is kept first) or write a copy
        // with -o".
        std::string instead = translated(QT_TRANSLATE_NOOP("cli", "write a copy with -o"));
        if (risk == document::WriteRisk::ChangedOnDisk)
            instead =
                translated(QT_TRANSLATE_NOOP("cli", "run the command again on the file as it is now, or %1"), instead);
        else if (risk == document::WriteRisk::InPlaceWithoutBackup)
            instead = translated(QT_TRANSLATE_NOOP("cli", "leave out --no-backup (%1 is kept first) or %2"),
                                 dtz::utf8Path(document.backupFile().filename()), instead);
        // The advice is already translated, so it goes in as verbatim user text and is not
        // translated again.
        refusals.push_back(language::shownBytes(
            document::writeRefusalText(risk, document.filePath(), text::UserText::verbatim(instead))));
    }
    return refusals;
}

tables::TableKind tableKindArgument(const std::string& text)
{
    // An unknown kind throws UsageError instead of returning, so callers never see an empty
    // result.
    const auto kind = tables::tableKindFromText(text);
    if (!kind)
        throw UsageError(
            translated(QT_TRANSLATE_NOOP("cli", "unknown table '%1': handling, weapons, particle or pedstats"), text));
    return *kind;
}

std::filesystem::path settingsPath(const Arguments& arguments)
{
    const auto option = arguments.value("--settings");
    // Without --settings, the path comes from settings::defaultSettingsPath().
    return option ? std::filesystem::path(*option) : settings::defaultSettingsPath();
}

document::Location gameLocation(const Arguments& arguments, const std::string& path)
{
    // Without --path the in-image path is the empty string.
    return {path, arguments.value("--path").value_or("")};
}

bool openDocument(document::Document& document, const document::Location& location, Io io,
                  document::LoadResult* loaded)
{
    document::LoadResult result = document.open(location);
    if (!result.ok())
        io.err << language::shownBytes(result.text()) << '\n';
    // SeveralInImage gets an extra hint after the load's own failure text.
    if (result.outcome == document::LoadOutcome::SeveralInImage)
        io.err << translated(QT_TRANSLATE_NOOP("cli", "Name one with --path PATH-IN-IMAGE.")) << '\n';
    // An unfinished write names the recover option to run: --finish is offered only when
    // writeCanFinish, otherwise only --put-back. The stream-check warning is printed only when
    // this branch is not taken.
    if (result.outcome == document::LoadOutcome::UnfinishedWrite)
        io.err << translated(result.writeCanFinish
                                 ? QT_TRANSLATE_NOOP("cli", "Run quillmore-cli recover %1 --finish or --put-back first.")
                                 : QT_TRANSLATE_NOOP("cli", "Run quillmore-cli recover %1 --put-back first."),
                             dtz::utf8Path(location.file))
               << '\n';
    // Told inline: the tool has nothing else to do meanwhile.
    else if (const auto warning = result.streamCheck.warning())
        io.err << language::shownBytes(*warning) << '\n';
    // ok is read before the move below, because result is left moved-from afterwards.
    const bool ok = result.ok();
    // loaded is optional; when given, the caller gets the whole result, on failure too.
    if (loaded)
        *loaded = std::move(result);
    return ok;
}

ExitStatus saveAsAsked(document::Document& document, const Arguments& arguments,
                       document::OversizedDictionary oversized, Io io)
{
    // With -o the copy is saved straight away, without the write-risk check or a progress line.
    if (const auto target = arguments.value("-o")) {
        const document::SaveResult result = document.saveCopyAs(*target, oversized);
        reportSave(result, io);
        return result.fileWritten ? kSuccess : kUserError;
    }
    // A backup is kept unless --no-backup is given; the file moves to the image end only with
    // --move-if-needed.
    document::WriteOptions options{.keepBackup = !arguments.has("--no-backup"),
                                   .moveIfNeeded = arguments.has("--move-if-needed")};
    // Any refusal stops the save before writing: every refusal is printed and the status is
    // kUserError.
    if (const auto refusals = writeRefusals(document, options); !refusals.empty()) {
        for (const std::string& refusal : refusals)
            io.err << refusal << '\n';
        return kUserError;
    }
    ProgressLine progress(io.err, dtz::utf8Path(document.filePath().filename()));
    // The lambda captures progress by reference; progress is a local that outlives the save call
    // below.
    options.progress = [&progress](std::uint64_t done, std::uint64_t total) { progress.show(done, total); };
    const document::SaveResult result = document.save(oversized, options);
    reportSave(result, io);
    // This hint is printed only when the save reported that the file did not fit where it lies.
    if (result.doesNotFitInPlace)
        io.err << translated(kMoveHint) << '\n';
    return result.fileWritten ? kSuccess : kUserError;
}

ProgressLine::ProgressLine(std::ostream& err, std::string what)
    : err_(err), what_(std::move(what)), start_(std::chrono::steady_clock::now())
{
}

ProgressLine::~ProgressLine()
{
    // A newline is written only if show ever printed, so quick work leaves no blank line.
    if (shownPercent_ >= 0)
        err_ << '\n';
}

void ProgressLine::show(std::uint64_t done, std::uint64_t total)
{
    // Nothing is shown during the first second after construction, or when total is zero, which
    // would otherwise divide by zero.
    if (total == 0 || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1))
        return;
    // done is clamped to total, so the percentage stays within 0 to 100. For example, done 450 and
    // total 1000 give 45.
    const int percent = static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
    // A percentage equal to the last one shown is not written again.
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    // The carriage return moves back to the start of the line, so each update overwrites the last.
    // The flush is needed because no newline follows.
    err_ << '\r' << what_ << ": " << percent << '%' << std::flush;
}

} // namespace quill::cli
