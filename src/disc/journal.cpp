// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/journal.h"

#include "disc/byte_order.h"
#include "disc/disc_error.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace quill::disc {
namespace {

// The eight bytes every encoded journal begins with; decodeJournal rejects any byte run that does
// not start with them.
constexpr char kMagic[8] = {'Q', 'M', 'J', 'O', 'U', 'R', 'N', '1'};
// 64 MiB (67,108,864 bytes). readJournal does not read a journal file larger than this, so
// decoding gets no bytes and the journal is reported as damaged.
constexpr std::size_t kLargestJournal = 64u << 20;
// 1 MiB. This bounds every buffer used for CRCs and for copying, so memory use does not grow with
// the size of a region.
constexpr std::size_t kChunk = 1u << 20;

// zlib returns the initial CRC value for a null buffer. Feeding consecutive pieces through crcAdd
// from this start gives the same CRC as one pass over all the bytes.
std::uint32_t crcStart()
{
    return static_cast<std::uint32_t>(crc32_z(0, Z_NULL, 0));
}

std::uint32_t crcAdd(std::uint32_t crc, std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

// Feeds `count` zero bytes through one shared 1 MiB zero buffer. For example, 2.5 MiB is fed as
// pieces of 1 MiB, 1 MiB and 0.5 MiB, so no buffer of the full length is ever allocated.
std::uint32_t crcAddZeros(std::uint32_t crc, std::uint64_t count)
{
    static const std::vector<std::uint8_t> zeros(kChunk, 0);
    while (count > 0) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, zeros.size()));
        crc = crcAdd(crc, std::span(zeros).first(piece));
        count -= piece;
    }
    return crc;
}

// CRC-32 of [offset, offset + length) of the image, or nothing when the image ends first.
std::optional<std::uint32_t> crcOfRange(const ImageFile& image, std::uint64_t offset, std::uint64_t length)
{
    // The buffer is at most 1 MiB. A zero length gives an empty buffer, skips the loop and returns
    // the initial CRC.
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(length, kChunk)));
    std::uint32_t crc = crcStart();
    while (length > 0) {
        const auto piece = std::span(chunk).first(static_cast<std::size_t>(std::min<std::uint64_t>(length, chunk.size())));
        // A short read means the image ends inside the range. The empty result then never equals a
        // stored CRC in the comparisons that callers make.
        if (image.readUpTo(offset, piece) != piece.size())
            return std::nullopt;
        crc = crcAdd(crc, piece);
        offset += piece.size();
        length -= piece.size();
    }
    return crc;
}

// Numbers are written least significant byte first. A block is a u32 length followed by that many
// bytes, and text is written as a block of its bytes.
class Encoder {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u32(std::uint32_t value) { number(value, 4); }
    void u64(std::uint64_t value) { number(value, 8); }
    void block(std::span<const std::uint8_t> bytes)
    {
        u32(static_cast<std::uint32_t>(bytes.size()));
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void text(const std::string& text) { block({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    // For example, u32(0x01020304) appends the bytes 04 03 02 01.
    void number(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

// Reads what Encoder wrote; any read past the end makes the whole decoding fail.
class Decoder {
public:
    // Once one read fails, every later read also fails and yields 0 or empty.
    explicit Decoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::uint8_t u8() { return have(1) ? bytes_[at_++] : 0; }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(4)); }
    std::uint64_t u64() { return number(8); }
    std::vector<std::uint8_t> block()
    {
        // If the length prefix claims more bytes than remain, the result is empty and ok() turns
        // false.
        const std::uint32_t size = u32();
        if (!have(size))
            return {};
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return out;
    }
    std::string text()
    {
        const auto bytes = block();
        return {bytes.begin(), bytes.end()};
    }

private:
    // The subtraction cannot wrap, because at_ only advances after a successful have() and so
    // never passes the size. Returning ok_ rather than this one check makes an earlier failure
    // stick.
    bool have(std::size_t count)
    {
        if (bytes_.size() - at_ < count)
            ok_ = false;
        return ok_;
    }
    std::uint64_t number(int size)
    {
        if (!have(static_cast<std::size_t>(size)))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t{bytes_[at_++]} << (8 * i);
        return value;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The suffix is appended to the file name in the same directory. For example, "dir/game.iso" with
// ".x" becomes "dir/game.iso.x".
std::filesystem::path besideImage(const std::filesystem::path& image, const char* suffix)
{
    auto name = image.filename();
    name += suffix;
    return image.parent_path() / name;
}

// Returns nothing only when no file exists at the journal path. A journal that exists but cannot
// be opened, is too large, or does not decode throws DiscError.
std::optional<Journal> readJournal(const std::filesystem::path& image)
{
    const std::filesystem::path path = journalPath(image);
    std::error_code ec;
    // symlink_status looks at a symlink itself, so a symlink at the journal path counts as present
    // even if its target is gone.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (file) {
        file.seekg(0, std::ios::end);
        // tellg returns -1 on failure; clamping it to 0 makes such a file decode as empty and so
        // as damaged.
        const auto size = static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg()));
        file.seekg(0);
        if (size <= kLargestJournal) {
            bytes.resize(size);
            file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        }
    }
    auto journal = decodeJournal(bytes);
    if (!journal)
        throw DiscError(text::UserText(USER_TEXT("disc", "The journal beside %1 (%2) is damaged, so its unfinished write "
                                                         "can be neither finished nor undone; remove the journal to open "
                                                         "the image as it is."),
                                       shownPath(image.filename()), shownPath(path.filename())));
    return journal;
}

// The new data is tested first, so an image whose data region already matches counts as
// DataWritten even if the old region or the records differ. NothingWritten needs all three of
// these: the size is exactly bytesBefore, the old region's CRC matches, and every non-empty record
// still holds its before bytes. Anything else is Torn.
PendingState stateOf(const ImageFile& image, const Journal& journal)
{
    const std::uint64_t size = image.size();
    // Checking the size first avoids reading a range that the image cannot hold.
    if (size >= journal.dataOffset + journal.dataLength &&
        crcOfRange(image, journal.dataOffset, journal.dataLength) == journal.dataCrc)
        return PendingState::DataWritten;
    if (size != journal.bytesBefore || crcOfRange(image, journal.oldOffset, journal.oldLength) != journal.oldCrc)
        return PendingState::Torn;
    for (const RecordChange& record : journal.records) {
        // A record with empty before bytes has nothing to compare, so it cannot make the state
        // Torn.
        if (record.before.empty())
            continue;
        std::vector<std::uint8_t> now(record.before.size());
        if (image.readUpTo(record.offset, now) != now.size() || now != record.before)
            return PendingState::Torn;
    }
    return PendingState::NothingWritten;
}

// oldCopy holds the path as UTF-8 text, and building the path from a u8string reads it as UTF-8.
std::filesystem::path oldCopyPath(const Journal& journal)
{
    return std::filesystem::path(std::u8string(journal.oldCopy.begin(), journal.oldCopy.end()));
}

} // namespace

std::filesystem::path journalPath(const std::filesystem::path& image)
{
    return besideImage(image, ".quillmore-journal");
}

std::filesystem::path sideCopyPath(const std::filesystem::path& image)
{
    return besideImage(image, ".quillmore-original");
}

// The journal copies the edit's layout and adds CRCs of both the new region and the old region, so
// that stateOf and putBack can later check the image and the copy against them.
Journal journalFor(const ImageEdit& edit, std::span<const std::uint8_t> original, const std::filesystem::path& oldCopy,
                   bool oldCopyIsSide)
{
    Journal journal;
    journal.target = edit.target;
    journal.bytesBefore = edit.bytesBefore;
    journal.bytesAfter = edit.bytesAfter;
    journal.dataOffset = edit.dataOffset;
    journal.dataLength = edit.dataLength;
    // This is the CRC of the content followed by zeros up to dataLength, as the data region reads
    // once written. For example, 5000 bytes of content with a dataLength of 6144 adds 1144 zeros.
    // The content must not be longer than dataLength.
    journal.dataCrc = crcAddZeros(crcAdd(crcStart(), edit.content), edit.dataLength - edit.content.size());
    journal.oldOffset = edit.oldOffset;
    journal.oldLength = edit.oldLength;
    journal.oldFileBytes = edit.oldFileBytes;
    // This covers the original file bytes followed by the tail, in the same order that putBack
    // uses to check the copy.
    journal.oldCrc = crcAdd(crcAdd(crcStart(), original), edit.oldTail);
    journal.oldCopy = shownPath(oldCopy);
    journal.oldCopyIsSide = oldCopyIsSide;
    journal.oldTail = edit.oldTail;
    journal.clearOld = edit.clearOld;
    journal.records = edit.records;
    return journal;
}

// Fields are written in exactly the order that decodeJournal reads them; any change must be made
// in both functions.
std::vector<std::uint8_t> encodeJournal(const Journal& journal)
{
    Encoder out;
    out.bytes().assign(std::begin(kMagic), std::end(kMagic));
    out.text(journal.target);
    for (const std::uint64_t value : {journal.bytesBefore, journal.bytesAfter, journal.dataOffset, journal.dataLength})
        out.u64(value);
    out.u32(journal.dataCrc);
    for (const std::uint64_t value : {journal.oldOffset, journal.oldLength, journal.oldFileBytes})
        out.u64(value);
    out.u32(journal.oldCrc);
    out.text(journal.oldCopy);
    out.u8(journal.oldCopyIsSide ? 1 : 0);
    // The tail after the old content is nearly always the zeros that pad its last sector.
    const bool zeroTail = std::ranges::all_of(journal.oldTail, [](std::uint8_t b) { return b == 0; });
    out.u8(zeroTail ? 1 : 0);
    if (zeroTail)
        out.u64(journal.oldTail.size());
    else
        out.block(journal.oldTail);
    out.u8(journal.clearOld ? 1 : 0);
    out.u32(static_cast<std::uint32_t>(journal.records.size()));
    for (const RecordChange& record : journal.records) {
        out.u64(record.offset);
        out.block(record.before);
        out.block(record.after);
    }
    // The trailing CRC covers everything before it, the magic included.
    out.u32(crcAdd(crcStart(), out.bytes()));
    return std::move(out.bytes());
}

std::optional<Journal> decodeJournal(std::span<const std::uint8_t> bytes)
{
    // The input needs at least the magic and the four CRC bytes before anything is parsed.
    if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const auto body = bytes.first(bytes.size() - 4);
    // The last four bytes hold the CRC that encodeJournal appended. Any change to the bytes before
    // them rejects the journal.
    if (crcAdd(crcStart(), body) != readU32(bytes, bytes.size() - 4))
        return std::nullopt;
    // Decoding starts after the magic and stops before the CRC, so atEnd() below means every byte
    // of the body was used.
    Decoder in(body.subspan(sizeof kMagic));
    Journal journal;
    journal.target = in.text();
    journal.bytesBefore = in.u64();
    journal.bytesAfter = in.u64();
    journal.dataOffset = in.u64();
    journal.dataLength = in.u64();
    journal.dataCrc = in.u32();
    journal.oldOffset = in.u64();
    journal.oldLength = in.u64();
    journal.oldFileBytes = in.u64();
    journal.oldCrc = in.u32();
    journal.oldCopy = in.text();
    journal.oldCopyIsSide = in.u8() != 0;
    if (in.u8() != 0) {
        const std::uint64_t zeros = in.u64();
        // A run of zeros longer than the whole old region cannot be valid. It is rejected before
        // that many bytes are allocated.
        if (zeros > journal.oldLength)
            return std::nullopt;
        journal.oldTail.assign(static_cast<std::size_t>(zeros), 0);
    } else {
        journal.oldTail = in.block();
    }
    journal.clearOld = in.u8() != 0;
    const std::uint32_t count = in.u32();
    // Checking ok() stops a damaged count from looping up to 2^32 times. The records pushed after
    // a failure are dropped along with the journal.
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        RecordChange record;
        record.offset = in.u64();
        record.before = in.block();
        record.after = in.block();
        journal.records.push_back(std::move(record));
    }
    // The old region must equal the old file bytes plus the tail, which is the same split that
    // putBack writes back.
    if (!in.ok() || !in.atEnd() || journal.oldFileBytes + journal.oldTail.size() != journal.oldLength)
        return std::nullopt;
    return journal;
}

// The records' after bytes are written first, then the file is set to its new length, then
// flushed.
void writeRecords(ImageFile& image, const Journal& journal)
{
    for (const RecordChange& record : journal.records)
        image.write(record.offset, record.after);
    image.resize(journal.bytesAfter);
    image.sync();
}

void clearOldRegion(ImageFile& image, const Journal& journal)
{
    // When there is nothing to clear, the function returns without a flush.
    if (!journal.clearOld)
        return;
    image.writeZeros(journal.oldOffset, journal.oldLength);
    image.sync();
}

// The copy is fully checked before the image is touched. If the copy cannot be opened, has the
// wrong size, or has a CRC that differs from oldCrc, the function throws and the image is left
// unchanged.
void putBack(ImageFile& image, const Journal& journal)
{
    const std::filesystem::path copyPath = oldCopyPath(journal);
    const auto refuse = [&] {
        throw DiscError(text::UserText(USER_TEXT("disc", "The original of %1 cannot be put back into %2: its copy %3 is "
                                                         "missing or changed; the journal was kept."),
                                       journal.target, shownPath(image.path().filename()), journal.oldCopy));
    };
    std::optional<ImageFile> copy;
    try {
        // An open failure is turned into the message about the copy; refuse always throws, so
        // `copy` is set whenever the code below it runs.
        copy.emplace(copyPath, ImageFile::Access::Read);
    } catch (const DiscError&) {
        refuse();
    }
    if (copy->size() != journal.oldFileBytes)
        refuse();
    const auto copyCrc = crcOfRange(*copy, 0, journal.oldFileBytes);
    // The tail continues the copy's CRC, matching the order in which journalFor computed oldCrc.
    if (!copyCrc || crcAdd(*copyCrc, journal.oldTail) != journal.oldCrc)
        refuse();

    // Records are put back first. Then the old file is copied in pieces of at most 1 MiB to
    // oldOffset, followed by the tail. Finally, setting the size to bytesBefore drops anything the
    // write appended.
    for (const RecordChange& record : journal.records)
        if (!record.before.empty())
            image.write(record.offset, record.before);
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(journal.oldFileBytes, kChunk)));
    for (std::uint64_t at = 0; at < journal.oldFileBytes;) {
        const auto piece = std::span(chunk).first(static_cast<std::size_t>(std::min<std::uint64_t>(journal.oldFileBytes - at, chunk.size())));
        copy->read(at, piece);
        image.write(journal.oldOffset + at, piece);
        at += piece.size();
    }
    image.write(journal.oldOffset + journal.oldFileBytes, journal.oldTail);
    image.resize(journal.bytesBefore);
    image.sync();
}

// Only a side copy is deleted; an old copy with oldCopyIsSide false stays on disk.
void removeJournal(const std::filesystem::path& image, const Journal& journal)
{
    removeFile(journalPath(image));
    if (journal.oldCopyIsSide)
        removeFile(oldCopyPath(journal));
}

// Gives the None state when there is no journal. The image is opened only for reading to classify
// the state.
PendingWrite pendingWrite(const std::filesystem::path& image)
{
    const auto journal = readJournal(image);
    if (!journal)
        return {};
    const ImageFile file(image, ImageFile::Access::Read);
    return {stateOf(file, *journal), journal->target};
}

text::UserText unfinishedWriteText(const std::filesystem::path& image, const PendingWrite& pending)
{
    const std::string name = shownPath(image.filename());
    switch (pending.state) {
    case PendingState::None:
        return {};
    case PendingState::NothingWritten:
        return text::UserText(USER_TEXT("disc", "%1 has an unfinished write of %2: nothing of it reached the image yet; "
                                                "put the original back to go on."),
                              name, pending.target);
    case PendingState::DataWritten:
        return text::UserText(USER_TEXT("disc", "%1 has an unfinished write of %2: its new content is on disc, its "
                                                "records may not be; finish it or put the original back."),
                              name, pending.target);
    case PendingState::Torn:
        return text::UserText(USER_TEXT("disc", "%1 has an unfinished write of %2: it stopped while the new content was "
                                                "written; put the original back."),
                              name, pending.target);
    }
    // This is reached only for a value outside the enumeration.
    return {};
}

// Nothing happens when there is no journal. The journal is removed only after both steps have
// returned, so if either one throws, the journal stays for another attempt.
void finishPendingWrite(const std::filesystem::path& image)
{
    const auto journal = readJournal(image);
    if (!journal)
        return;
    ImageFile file(image, ImageFile::Access::ReadWrite);
    if (stateOf(file, *journal) != PendingState::DataWritten)
        throw DiscError(text::UserText(USER_TEXT("disc", "The unfinished write of %1 in %2 cannot be finished: its new "
                                                         "content did not reach the image whole; put the original back "
                                                         "instead."),
                                       journal->target, shownPath(image.filename())));
    writeRecords(file, *journal);
    clearOldRegion(file, *journal);
    removeJournal(image, *journal);
}

// The journal is removed only after putBack returns. When the copy is refused, putBack throws
// first and the journal stays.
void putBackPendingWrite(const std::filesystem::path& image)
{
    const auto journal = readJournal(image);
    if (!journal)
        return;
    ImageFile file(image, ImageFile::Access::ReadWrite);
    putBack(file, *journal);
    removeJournal(image, *journal);
}

} // namespace quill::disc
