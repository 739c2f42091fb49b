// SPDX-License-Identifier: GPL-3.0-or-later
// Rewriting a CSO or ZSO image: blocks the write leaves alone are copied as
// they are stored, the others compressed again the way the image's own
// blocks were, so that the file changes only where the disc does.
#include "disc/block_codec.h"
#include "disc/byte_order.h"
#include "disc/compressed_image.h"
#include "disc/disc_error.h"
#include "disc/writers.h"

#include <zlib.h>

#include <algorithm>
#include <set>

namespace quill::disc {
namespace {

constexpr std::size_t kOutputBuffer = 1u << 20;
constexpr std::uint64_t kIndexChunk = 1024;
constexpr std::uint64_t kProgressEvery = 256;
// Neighbours tried for the level that made them.
constexpr std::size_t kLevelWitnesses = 16;
constexpr std::uint64_t kWitnessDistance = 64;

class ContainerWriter {
public:
    ContainerWriter(CompressedImage& source, const ImageEdit& edit, ImageFile& out, const WriteOptions& options)
        : source_(source), edit_(edit), out_(out), options_(options), header_(source.header()),
          alignment_(std::uint64_t{1} << header_.indexShift), encoder_(header_.kind)
    {
        header_.imageBytes = edit.bytesAfter;
        writeLittle<std::uint64_t>(header_.bytes, 8, edit.bytesAfter);
    }

    void write()
    {
        out_.write(0, header_.bytes);
        const std::uint64_t blocks = header_.blockCount();
        position_ = flushedTo_ = alignUp(header_.indexEnd());
        for (std::uint64_t block = 0; block < blocks; ++block) {
            writeBlock(block);
            if (options_.progress && ((block + 1) % kProgressEvery == 0 || block + 1 == blocks))
                options_.progress(block + 1, blocks);
        }
        setEntry(blocks, entryFor(position_));
        flush();
        flushIndex();
    }

private:
    std::uint64_t alignUp(std::uint64_t offset) const { return (offset + alignment_ - 1) / alignment_ * alignment_; }

    std::uint32_t entryFor(std::uint64_t offset) const
    {
        const std::uint64_t entry = offset >> header_.indexShift;
        if (entry >= CompressedHeader::kStoredFlag)
            throw DiscError(
                text::UserText(USER_TEXT("disc", "%1 would grow past what its block index can address."), source_.name()));
        return static_cast<std::uint32_t>(entry);
    }

    void writeBlock(std::uint64_t block)
    {
        const std::uint64_t start = block * header_.blockSize;
        const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(header_.blockSize, header_.imageBytes - start));
        const bool existed = block < source_.header().blockCount();
        const bool sameShape = existed && source_.blockBytes(block) == bytes;
        if (sameShape && !edit_.touches(start, bytes))
            return copyStored(block);
        decoded_.assign(bytes, 0);
        if (existed)
            source_.readBlock(block, std::span(decoded_).first(source_.blockBytes(block)));
        original_ = decoded_;
        edit_.apply(start, decoded_);
        if (sameShape && decoded_ == original_)
            return copyStored(block);
        encoder_.encode(level(block), decoded_, encoded_);
        // A block that does not shrink is stored as it is, marked by the index's top bit.
        if (encoded_.size() >= bytes) {
            setEntry(block, entryFor(position_) | CompressedHeader::kStoredFlag);
            put(decoded_);
        } else {
            setEntry(block, entryFor(position_));
            put(encoded_);
        }
    }

    void copyStored(std::uint64_t block)
    {
        const StoredBlock stored = source_.storedBlock(block);
        setEntry(block, entryFor(position_) | (stored.stored ? CompressedHeader::kStoredFlag : 0));
        put(source_.storedBytes(stored));
    }

    // The level that gives the neighbouring blocks' stored bytes back, so
    // that a recompressed block looks like its neighbours; the strongest when
    // none does. Several levels often give the same bytes for a simple block,
    // so neighbours are tried until one level is left or they run out.
    int level(std::uint64_t block)
    {
        if (level_)
            return *level_;
        std::vector<int> candidates = codecLevels(header_.kind);
        bool matched = false;
        std::set<std::uint32_t> seen; // a neighbour stored like one tried already tells nothing new
        const std::uint64_t blocks = source_.header().blockCount();
        for (std::uint64_t distance = 1; distance <= kWitnessDistance && seen.size() < kLevelWitnesses && candidates.size() > 1;
             ++distance) {
            for (const std::uint64_t neighbour : {block - distance, block + distance}) {
                if (neighbour >= blocks)
                    continue;
                const StoredBlock stored = source_.storedBlock(neighbour);
                if (stored.stored)
                    continue;
                const auto bytes = source_.storedBytes(stored);
                stored_.assign(bytes.begin(), bytes.end());
                if (!seen.insert(static_cast<std::uint32_t>(crc32_z(0, stored_.data(), stored_.size()))).second)
                    continue;
                if (auto levels = levelsThatMake(neighbour, candidates); !levels.empty()) {
                    candidates = std::move(levels);
                    matched = true;
                }
            }
        }
        level_ = matched ? candidates.front() : codecLevels(header_.kind).front();
        return *level_;
    }

    // Which of `candidates` compress the block to its stored bytes (in stored_), the padding after them aside.
    std::vector<int> levelsThatMake(std::uint64_t block, const std::vector<int>& candidates)
    {
        std::vector<std::uint8_t> plain(source_.blockBytes(block));
        source_.readBlock(block, plain);
        std::vector<int> levels;
        std::vector<std::uint8_t> packed;
        for (const int candidate : candidates) {
            encoder_.encode(candidate, plain, packed);
            if (packed.size() <= stored_.size() && std::equal(packed.begin(), packed.end(), stored_.begin()) &&
                std::all_of(stored_.begin() + static_cast<std::ptrdiff_t>(packed.size()), stored_.end(),
                            [](std::uint8_t b) { return b == 0; }))
                levels.push_back(candidate);
        }
        return levels;
    }

    // Appends bytes at the output position, padded to the index's alignment.
    void put(std::span<const std::uint8_t> bytes)
    {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
        position_ += bytes.size();
        const std::uint64_t aligned = alignUp(position_);
        buffer_.resize(buffer_.size() + static_cast<std::size_t>(aligned - position_), 0);
        position_ = aligned;
        if (buffer_.size() >= kOutputBuffer)
            flush();
    }

    void flush()
    {
        out_.write(flushedTo_, buffer_);
        flushedTo_ += buffer_.size();
        buffer_.clear();
    }

    // Entries come in block order; they are written a chunk at a time.
    void setEntry(std::uint64_t entry, std::uint32_t value)
    {
        if (index_.size() == kIndexChunk * 4)
            flushIndex();
        const std::size_t at = index_.size();
        index_.resize(at + 4);
        writeLittle<std::uint32_t>(index_, at, value);
        if (at == 0)
            indexFirst_ = entry;
    }

    void flushIndex()
    {
        out_.write(CompressedHeader::kSize + indexFirst_ * 4, index_);
        index_.clear();
    }

    CompressedImage& source_;
    const ImageEdit& edit_;
    ImageFile& out_;
    const WriteOptions& options_;
    CompressedHeader header_;
    std::uint64_t alignment_;
    BlockEncoder encoder_;
    std::uint64_t position_ = 0;
    std::uint64_t flushedTo_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> index_;
    std::uint64_t indexFirst_ = 0;
    std::optional<int> level_;
    std::vector<std::uint8_t> decoded_, original_, encoded_, stored_;
};

} // namespace

void rewriteCompressedImage(DiscImage& image, const DiscFile& file, const ImageEdit& edit, const WriteOptions& options,
                            WriteResult& result)
{
    const std::string name = shownPath(image.path().filename());
    // A link keeps being one: the file it names is replaced.
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(image.path(), ec);
    try {
        if (ec)
            throw DiscError(cannotWriteText(image.path(), ec.message()));
        {
            const ImageFile writable(target, ImageFile::Access::ReadWrite);
        }
        if (options.backup)
            result.backupWritten = keepOriginal(target, image.read(file), options.backup, false).backupWritten;
        reportStep(options, WriteStep::OriginalKept);
        TemporaryFile temporary(target);
        temporary.file().takePermissionsOf(target);
        ContainerWriter(dynamic_cast<CompressedImage&>(image.sectors()), edit, temporary.file(), options).write();
        temporary.file().sync();
        reportStep(options, WriteStep::CopyWritten);
        if (imageIdentity(target) != image.identity())
            throw DiscError(
                text::UserText(USER_TEXT("disc", "%1 was changed by another program while it was being written."), name));
        temporary.replace(target);
    } catch (const DiscError& error) {
        throw DiscError(nothingWrittenText(error, name));
    }
}

} // namespace quill::disc
