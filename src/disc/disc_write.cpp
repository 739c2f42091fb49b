// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/disc_write.h"

#include "disc/disc_error.h"
#include "disc/edit_builder.h"
#include "disc/journal.h"
#include "disc/writers.h"

#include <algorithm>

namespace quill::disc {
namespace {

// This caps the buffers used to compare a backup and to write data, at 1 MiB each.
constexpr std::uint64_t kLargestPiece = 1u << 20;

// symlink_status makes a dangling link count as taken. An error in looking leaves a status that
// exists() reports as false.
bool nameTaken(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The sizes are compared first, then the contents chunk by chunk. Any DiscError while reading
// counts as a difference, which sends keepOriginal on to a side copy.
bool holdsBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    try {
        const ImageFile file(path, ImageFile::Access::Read);
        if (file.size() != bytes.size())
            return false;
        std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), kLargestPiece)));
        for (std::size_t at = 0; at < bytes.size(); at += chunk.size()) {
            const auto piece = std::span(chunk).first(std::min(chunk.size(), bytes.size() - at));
            file.read(at, piece);
            if (!std::ranges::equal(piece, bytes.subspan(at, piece.size())))
                return false;
        }
        return true;
    } catch (const DiscError&) {
        return false;
    }
}

// The new content then zeros, in two parts at least, so that an interruption
// between them leaves a torn write that recovery must tell.
void writeData(ImageFile& image, const ImageEdit& edit, const WriteOptions& options)
{
    const std::uint64_t total = edit.dataLength;
    // The half is rounded up to whole sectors and clamped to the range from one sector to
    // kLargestPiece. For example, 10 sectors give parts of 5 and 5, and 1 sector gives a single
    // part.
    const std::uint64_t half = (total / 2 + kSectorSize - 1) / kSectorSize * kSectorSize;
    const std::uint64_t piece = std::clamp<std::uint64_t>(half, kSectorSize, kLargestPiece);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(piece, total)));
    for (std::uint64_t at = 0; at < total;) {
        const auto part = std::span(buffer).first(static_cast<std::size_t>(std::min(piece, total - at)));
        // The part is zeroed before the content is copied in, so sectors past the content's end
        // are cleared.
        std::ranges::fill(part, 0);
        if (at < edit.content.size()) {
            const auto from = edit.content.subspan(static_cast<std::size_t>(at));
            std::copy_n(from.begin(), std::min(from.size(), part.size()), part.begin());
        }
        image.write(edit.dataOffset + at, part);
        at += part.size();
        if (options.progress)
            options.progress(at, total);
        // `at == part.size()` holds only after the first part, so DataPartlyWritten is reported
        // once, and only when more remains.
        if (at == part.size() && at < total)
            reportStep(options, WriteStep::DataPartlyWritten);
    }
    // Syncing puts the data on disk before the records that point at it are written.
    image.sync();
}

} // namespace

text::UserText nothingWrittenText(const DiscError& error, const std::string& imageName)
{
    return text::UserText(USER_TEXT("disc", "%1 Nothing was written to %2."), error.text(), imageName);
}

void reportStep(const WriteOptions& options, WriteStep step)
{
    if (options.afterStep)
        options.afterStep(step);
}

// If a backup path is given and free, the original is written there and the backup is reported as
// written. If it already holds the same bytes, it is reused and nothing is written. Otherwise, or
// when no backup is given, a side copy is made only when `needCopy` is set.
KeptOriginal keepOriginal(const std::filesystem::path& image, std::span<const std::uint8_t> original,
                          const std::optional<std::filesystem::path>& backup, bool needCopy)
{
    KeptOriginal kept;
    if (backup) {
        if (!nameTaken(*backup)) {
            writeFileWhole(*backup, original, false);
            return {*backup, false, true};
        }
        if (holdsBytes(*backup, original))
            return {*backup, false, false};
    }
    if (needCopy) {
        kept.path = sideCopyPath(image);
        kept.side = true;
        writeFileWhole(kept.path, original, true);
    }
    return kept;
}

// Everything in the first try block comes before the image changes. A failure there removes any
// side copy and says nothing was written. After the journal is on disk, a failure is undone from
// the journal and the journal is removed. If undoing fails too, the journal stays, so reopen
// refuses the image until the write is finished or undone.
void writePlainImage(DiscImage& image, const DiscFile& file, const ImageEdit& edit, const WriteOptions& options,
                     WriteResult& result)
{
    const std::filesystem::path& path = image.path();
    const std::string name = shownPath(path.filename());
    std::optional<ImageFile> out;
    KeptOriginal kept;
    Journal journal;
    try {
        out.emplace(path, ImageFile::Access::ReadWrite);
        // A full disk shows here, while the image is as it was.
        if (edit.bytesAfter > edit.bytesBefore)
            out->reserve(edit.bytesBefore, edit.bytesAfter - edit.bytesBefore);
        // The original is read before any write, and it goes to both the kept copy and the
        // journal.
        const auto original = image.read(file);
        kept = keepOriginal(path, original, options.backup, true);
        result.backupWritten = kept.backupWritten;
        reportStep(options, WriteStep::OriginalKept);
        journal = journalFor(edit, original, kept.path, kept.side);
        writeFileWhole(journalPath(path), encodeJournal(journal), false);
    } catch (const DiscError& error) {
        std::error_code ignored;
        if (kept.side)
            std::filesystem::remove(kept.path, ignored);
        throw DiscError(nothingWrittenText(error, name));
    }
    reportStep(options, WriteStep::JournalKept);
    try {
        // The order is data, then records, then clearing the old sectors of a moved file. The
        // records never point at data that is not written yet.
        writeData(*out, edit, options);
        reportStep(options, WriteStep::DataWritten);
        writeRecords(*out, journal);
        reportStep(options, WriteStep::RecordsWritten);
        if (journal.clearOld) {
            clearOldRegion(*out, journal);
            reportStep(options, WriteStep::OldSectorsCleared);
        }
    } catch (const DiscError& error) {
        try {
            putBack(*out, journal);
            removeJournal(path, journal);
        } catch (const DiscError& again) {
            throw DiscError(text::UserText(
                USER_TEXT("disc", "%1 %2 could not be put back either (%3); open it again to finish or undo the write."),
                error.text(), name, again.text()));
        }
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 %2 was put back as it was."), error.text(), name));
    }
    removeJournal(path, journal);
}

WriteResult writeFile(DiscImage& image, const DiscFile& chosen, std::span<const std::uint8_t> content, Placement placement,
                      const WriteOptions& options)
{
    // The caller may name a file of the image's own tree, which reading the image again replaces.
    const DiscFile file = chosen;
    const std::filesystem::path& path = image.path();
    const std::string name = shownPath(path.filename());
    if (const PendingWrite pending = pendingWrite(path); pending.state != PendingState::None)
        throw DiscError(unfinishedWriteText(path, pending));
    // An identity that differs from the one taken at open means another writer touched the image.
    // The call refuses before any plan is made.
    if (imageIdentity(path) != image.identity())
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 was changed by another program since it was opened; nothing "
                                                         "was written. Open it again to write it."),
                                       name));
    WriteResult result;
    result.plan = planWrite(image, file, content.size(), placement);
    if (result.plan.fit == Fit::DoesNotFit)
        throw DiscError(doesNotFitText(file, result.plan));
    const ImageEdit edit = buildEdit(image, file, content, result.plan);
    // A plain ISO image is edited in place. Any other container is rewritten whole.
    if (image.container() == ContainerKind::Iso)
        writePlainImage(image, file, edit, options, result);
    else
        rewriteCompressedImage(image, file, edit, options, result);
    image.reopen();
    // The file's data start where the plan put them (an emptied file may keep no extent
    // in one tree); the path tells it from another file there.
    for (const DiscFile& now : image.tree().files)
        if (now.path == file.path && (now.firstSector() == result.plan.firstSector || now.extents.empty()))
            result.file = now;
    return result;
}

std::filesystem::path backupPathFor(const std::filesystem::path& image, const DiscFile& file)
{
    // The base name of the file's disc path is appended to the image's file name.
    const auto slash = file.path.rfind('/');
    const std::string base = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
    auto name = image.filename();
    name += "." + base + ".bak";
    return image.parent_path() / name;
}

} // namespace quill::disc
