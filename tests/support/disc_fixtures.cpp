// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/disc_fixtures.h"

#include <cdio/iso9660.h>
#include <cdio/udf.h>
#include <lz4.h>
#include <lz4hc.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so that every tool runs with this process's environment.
extern char** environ;

namespace quill::testsupport {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own, removed with its content.
class Scratch {
public:
    // mkdtemp replaces the XXXXXX in the string itself, so the name must be a writable buffer. A
    // failure throws before path_ is set.
    Scratch()
    {
        std::string name = (fs::temp_directory_path() / "quillmore-disc-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot make a scratch folder");
        path_ = name;
    }
    // Errors from the removal are ignored, so the destructor never throws. This matters while an
    // exception is already unwinding.
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Copying is forbidden so that each folder has one owner and is removed only once.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Opening at the end makes tellg give the file size, and the buffer is sized to it before seeking
// back. A file that cannot be opened, or a short read, throws.
std::vector<std::uint8_t> readAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// Creates the parent folders first and replaces any old content. The stream state after writing
// catches a failed open as well as a failed write.
void writeAll(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// Little-endian read. The top byte is widened to 32 bits before it is shifted left by 24, because
// a byte of 0x80 or more shifted as int would overflow. The smaller shifts fit in int.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// Writes v as four little-endian bytes at offset at, which must be in range.
void putLe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The output depends only on the seed. Bytes 0 to 511 hold i / 64, so values 0 to 7 each appear 64
// times. Bytes 512 to 1023 are random, and the two kinds alternate every 512 bytes.
std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(size);
    // Half random, half runs: the blocks of a compressed image then differ in how well they pack.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = (i / 512) % 2 ? static_cast<std::uint8_t>(generator()) : static_cast<std::uint8_t>(i / 64);
    return bytes;
}

// CRC-ITU-T, bit by bit from the top, as ECMA-167 gives it.
std::uint16_t descriptorCrc(const std::uint8_t* bytes, std::size_t length)
{
    // Starts from 0 and takes each byte's bits from the highest. When the top bit of the CRC
    // differs from the data bit, the polynomial 0x1021 is applied after the shift.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) ^ (bytes[i] >> bit)) & 1;
            // The mask keeps the CRC to 16 bits after the shift.
            crc = (crc << 1) & 0xFFFF;
            if (top)
                crc ^= 0x1021;
        }
    }
    return static_cast<std::uint16_t>(crc);
}

// Marks the UDF File Identifier Descriptor of `name` deleted, as a UDF
// writer does when it removes a file, and seals its tag again.
void deleteFromUdf(std::vector<std::uint8_t>& image, const std::string& name)
{
    // Looks at every offset that is a multiple of 4 for a tag with identifier 257 whose name
    // length, byte 19, is the name's length plus one for the leading compression byte. The name
    // starts after the 38-byte fixed part plus the implementation-use length in bytes 36 and 37.
    // Only the first match is changed.
    for (std::size_t at = 0; at + 40 + name.size() < image.size(); at += 4) {
        const std::uint8_t* fid = image.data() + at;
        if ((fid[0] | (fid[1] << 8)) != 257 || fid[19] != name.size() + 1)
            continue;
        const std::size_t use = fid[36] | (fid[37] << 8);
        const std::uint8_t* identifier = fid + 38 + use;
        // The first identifier byte must be 8, meaning 8-bit characters, and the rest must equal
        // the name exactly.
        if (identifier[0] != 8 || std::memcmp(identifier + 1, name.data(), name.size()) != 0)
            continue;
        // Sets bit 0x04 of the file characteristics, the deleted flag. This must come before the
        // CRC, which covers this byte.
        image[at + 18] |= 0x04;
        // The tag's CRC covers crcLength bytes after the 16-byte tag, with the length taken from
        // tag bytes 10 and 11. The result is stored little-endian in bytes 8 and 9.
        const std::size_t crcLength = fid[10] | (fid[11] << 8);
        const std::uint16_t crc = descriptorCrc(fid + 16, crcLength);
        image[at + 8] = static_cast<std::uint8_t>(crc);
        image[at + 9] = static_cast<std::uint8_t>(crc >> 8);
        // The tag checksum is the sum, modulo 256, of the 16 tag bytes other than byte 4 itself.
        // It is computed last because it covers the CRC bytes just written.
        unsigned sum = 0;
        for (std::size_t i = 0; i < 16; ++i)
            if (i != 4)
                sum += fid[i];
        image[at + 4] = static_cast<std::uint8_t>(sum);
        return;
    }
    throw std::runtime_error("no UDF entry for " + name);
}

// Returns the part after the last '/', or the whole path when there is no slash.
std::string baseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keys are paths relative to root in generic form, with '/' between parts, like the DiscEntry
// paths. Only regular files are recorded.
void collect(const fs::path& root, DiscFiles& files)
{
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = readAll(entry.path());
}

// Removes the ";1" version and then a dot left at the end, so "SYSTEM.CNF;1" becomes "SYSTEM.CNF"
// and "README.;1" becomes "README".
std::string withoutVersion(std::string name)
{
    if (const auto semicolon = name.find(';'); semicolon != std::string::npos)
        name.erase(semicolon);
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}

// Walks one directory and recurses into subdirectories. folder is "" for the root or ends in '/',
// and readdir is given it with a leading '/'.
void walkIso9660(iso9660_t* iso, const std::string& folder, DiscFiles& files)
{
    CdioList_t* entries = iso9660_ifs_readdir(iso, ("/" + folder).c_str());
    if (!entries)
        throw std::runtime_error("libiso9660 cannot read /" + folder);
    for (CdioListNode_t* node = _cdio_list_begin(entries); node; node = _cdio_list_node_next(node)) {
        const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
        const std::string name = stat->filename;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + withoutVersion(name);
        if (stat->type == iso9660_stat_s::_STAT_DIR) {
            walkIso9660(iso, path + "/", files);
            continue;
        }
        // Reads whole 2048-byte sectors and then trims to the file's size. A file of zero sectors
        // skips the read and becomes empty.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat->secsize) * ISO_BLOCKSIZE);
        if (stat->secsize > 0 &&
            iso9660_iso_seek_read(iso, bytes.data(), stat->lsn, stat->secsize) != static_cast<long>(bytes.size()))
            throw std::runtime_error("libiso9660 cannot read " + path);
        bytes.resize(stat->size);
        files[path] = std::move(bytes);
    }
    iso9660_filelist_free(entries);
}

// Walks a UDF directory and recurses into subdirectories, which are opened with udf_opendir.
// Entries marked deleted, such as the hidden gaps, are skipped, and so is "..".
void walkUdf(udf_dirent_t* directory, const std::string& folder, DiscFiles& files)
{
    for (udf_dirent_t* entry = udf_readdir(directory); entry; entry = udf_readdir(entry)) {
        // libudf lists the entries a writer marked deleted too.
        udf_fileid_desc_t identifier{};
        if (udf_get_fileid_descriptor(entry, &identifier) && (identifier.file_characteristics & UDF_FILE_DELETED))
            continue;
        const std::string path = folder + udf_get_filename(entry);
        if (udf_is_dir(entry)) {
            if (std::string(udf_get_filename(entry)) == "..")
                continue;
            udf_dirent_t* inner = udf_opendir(entry);
            if (inner)
                walkUdf(inner, path + "/", files);
            continue;
        }
        const auto size = static_cast<std::size_t>(udf_get_file_length(entry));
        // The buffer is rounded up to whole blocks, because reads come in blocks and the tail is
        // trimmed off afterwards.
        std::vector<std::uint8_t> bytes((size + UDF_BLOCKSIZE - 1) / UDF_BLOCKSIZE * UDF_BLOCKSIZE);
        std::size_t done = 0;
        while (done < size) {
            // Reads at most 64 blocks per call. done counts bytes, so each call's result is added
            // as a byte count, and a result of zero or less ends the read with an error.
            const std::size_t blocks = std::min<std::size_t>((bytes.size() - done) / UDF_BLOCKSIZE, 64);
            const ssize_t got = udf_read_block(entry, bytes.data() + done, blocks);
            if (got <= 0)
                throw std::runtime_error("libudf cannot read " + path);
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(size);
        files[path] = std::move(bytes);
    }
}

} // namespace

// Returns the whole file at path as bytes.
std::vector<std::uint8_t> readImage(const fs::path& path)
{
    return readAll(path);
}

// Writes the files into a scratch tree and builds the image with genisoimage. A sort file fixes
// the order on disc. The PS2 form adds UDF. Gap files are hidden from the ISO 9660 tree and, on
// PS2, marked deleted in UDF too, so they take up sectors that no reader lists.
void buildDiscImage(const DiscContents& contents, const fs::path& iso)
{
    Scratch scratch;
    const fs::path root = scratch.path() / "root";
    fs::create_directories(root);
    for (const DiscEntry& file : contents.files)
        writeAll(root / file.path, file.bytes);

    // genisoimage matches sort and hide rules against the paths it was given: absolute ones.
    std::ofstream sort(scratch.path() / "sort");
    // Weights fall in listing order and higher weights are placed first. With three paths the
    // weights are 4, 3 and 2, so files left out of the order, which weigh 0, come after them all.
    int weight = static_cast<int>(contents.order.size()) + 1;
    for (const std::string& path : contents.order)
        sort << (root / path).string() << ' ' << weight-- << '\n';
    sort.close();

    std::vector<std::string> args{"genisoimage", "-quiet", "-V", "QUILLMORE", "-sort", (scratch.path() / "sort").string()};
    if (contents.form == DiscForm::Ps2)
        args.push_back("-udf");
    if (contents.joliet)
        args.push_back("-J");
    if (!contents.pad)
        args.push_back("-no-pad");
    for (const std::string& gap : contents.gaps)
        args.insert(args.end(), {"-hide", (root / gap).string()});
    args.insert(args.end(), {"-o", iso.string(), root.string()});
    const ToolRun run = runTool(args);
    if (run.status != 0)
        throw std::runtime_error("genisoimage failed: " + run.err);
    // Hiding affects only ISO 9660, so the UDF entries of the gaps are marked deleted in the
    // finished image and the image is written back.
    if (contents.form == DiscForm::Ps2 && !contents.gaps.empty()) {
        auto image = readAll(iso);
        for (const std::string& gap : contents.gaps)
            deleteFromUdf(image, baseName(gap));
        writeAll(iso, image);
    }
}

// Builds a fixed set of files around the given game, each filled from its own seed. The order puts
// DATA/BEFORE.BIN and then the game first. A gap file of gapSectors × 2048 bytes, when there is
// one, fills that many sectors right after the game.
DiscContents gameDisc(DiscForm form, std::vector<std::uint8_t> game, std::uint64_t gapSectors)
{
    DiscContents contents;
    contents.form = form;
    contents.files = {
        {"SYSTEM.CNF", {'B', 'O', 'O', 'T', '2', '\n'}},
        {"DATA/BEFORE.BIN", noise(5000, 1)},
        {"DATA/GAME.DTZ", std::move(game)},
        {"DATA/AFTER.BIN", noise(7000, 2)},
        {"DATA/SUB/NESTED.BIN", noise(3000, 3)},
        {"MOVIES/INTRO.PSS", noise(9000, 4)},
    };
    contents.order = {"DATA/BEFORE.BIN", "DATA/GAME.DTZ"};
    if (gapSectors > 0) {
        contents.files.push_back({"DATA/GAP.PAD", noise(static_cast<std::size_t>(gapSectors * 2048), 5)});
        contents.order.push_back("DATA/GAP.PAD");
        contents.gaps.push_back("DATA/GAP.PAD");
    }
    contents.order.insert(contents.order.end(), {"DATA/AFTER.BIN", "DATA/SUB/NESTED.BIN", "MOVIES/INTRO.PSS", "SYSTEM.CNF"});
    return contents;
}

// Runs args[0], found through PATH, and waits for it. Standard output comes back through a pipe.
// Standard error goes to a file in scratch, so that one stream filling up cannot stall the other.
// status is −1 when the tool did not exit normally.
ToolRun runTool(const std::vector<std::string>& args)
{
    Scratch scratch;
    const std::string errPath = (scratch.path() / "err").string();
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read see the end of file once the child exits. Without
    // it the loop below would block forever.
    close(out[1]);
    ToolRun run;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    // When spawning failed, the write end is already closed, so the loop above ended at once. The
    // error is raised only now, after both pipe ends are closed.
    if (spawned != 0)
        throw std::runtime_error("cannot run " + args.front());
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto err = readAll(errPath);
    run.err.assign(err.begin(), err.end());
    return run;
}

// Writes a CSO or ZSO file. It has a 24-byte header: magic, header size, 64-bit total size, block
// size, version 1 and index shift. An index of blocks + 1 offsets follows, each stored shifted
// right by indexShift, with the top bit marking a stored block. Data starts after the index, and
// each block is padded to 1 << indexShift.
void compressIso(const fs::path& iso, const fs::path& out, BlockFormat format, std::uint32_t blockSize,
                 std::uint8_t indexShift, int level)
{
    // Block by block, so that a large image needs no more memory than its index.
    std::ifstream image(iso, std::ios::binary | std::ios::ate);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!image || !file)
        throw std::runtime_error("cannot compress " + iso.string() + " into " + out.string());
    const std::uint64_t total = static_cast<std::uint64_t>(image.tellg());
    image.seekg(0);
    // For example, a total of 5000 bytes with 2048-byte blocks gives 3 blocks, an index of 16
    // bytes, and data from offset 40, before alignment.
    const std::size_t blocks = static_cast<std::size_t>((total + blockSize - 1) / blockSize);
    const std::uint64_t alignment = std::uint64_t{1} << indexShift;
    std::vector<std::uint8_t> header(24, 0);
    std::memcpy(header.data(), format == BlockFormat::Cso ? "CISO" : "ZISO", 4);
    putLe32(header, 4, 24);
    putLe32(header, 8, static_cast<std::uint32_t>(total));
    putLe32(header, 12, static_cast<std::uint32_t>(total >> 32));
    putLe32(header, 16, blockSize);
    header[20] = 1;
    header[21] = indexShift;
    std::vector<std::uint8_t> index((blocks + 1) * 4, 0);
    std::uint64_t position = header.size() + index.size();
    const auto pad = [&] {
        const std::uint64_t aligned = (position + alignment - 1) / alignment * alignment;
        for (; position < aligned; ++position)
            file.put(0);
    };
    // Data is written after the space kept for the header and index, which are filled in at the
    // end once every offset is known.
    file.seekp(static_cast<std::streamoff>(position));

    // One state buffer serves both LZ4 calls, so it is sized for the larger of the two.
    std::vector<char> lz4State(static_cast<std::size_t>(std::max(LZ4_sizeofStateHC(), LZ4_sizeofState())));
    std::vector<std::uint8_t> plain(blockSize);
    // Room for output that comes out larger than the block when the input does not pack.
    std::vector<std::uint8_t> packed(blockSize * 2 + 1024);
    std::vector<std::uint8_t> zeroBlock; // an all-zero block, compressed once: images hold many
    for (std::size_t block = 0; block < blocks; ++block) {
        pad();
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, total - std::uint64_t{block} * blockSize));
        image.read(reinterpret_cast<char*>(plain.data()), static_cast<std::streamsize>(size));
        // Only a full-size block of zeros uses the cache. The first such block is compressed
        // normally and cached below.
        const bool zero = size == blockSize && std::all_of(plain.begin(), plain.end(), [](std::uint8_t b) { return b == 0; });
        std::size_t packedSize = 0;
        if (zero && !zeroBlock.empty()) {
            packedSize = zeroBlock.size();
            std::ranges::copy(zeroBlock, packed.begin());
        } else if (format == BlockFormat::Cso) {
            z_stream stream{};
            // Window bits of −15 give raw deflate with no zlib header, and the decompressor below
            // expects the same.
            deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            stream.next_in = plain.data();
            stream.avail_in = static_cast<uInt>(size);
            stream.next_out = packed.data();
            stream.avail_out = static_cast<uInt>(packed.size());
            deflate(&stream, Z_FINISH);
            packedSize = stream.total_out;
            deflateEnd(&stream);
        } else {
            const auto src = reinterpret_cast<const char*>(plain.data());
            const auto dst = reinterpret_cast<char*>(packed.data());
            const int capacity = static_cast<int>(packed.size());
            // Level 0 uses fast LZ4 with acceleration 1. Any other level uses LZ4 HC at that
            // level.
            packedSize = static_cast<std::size_t>(
                level == 0 ? LZ4_compress_fast_extState(lz4State.data(), src, dst, static_cast<int>(size), capacity, 1)
                           : LZ4_compress_HC_extStateHC(lz4State.data(), src, dst, static_cast<int>(size), capacity, level));
        }
        if (zero && zeroBlock.empty())
            zeroBlock.assign(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
        // A block that packing does not shrink is written as plain bytes, with the top bit of its
        // index entry set.
        const bool store = packedSize >= size;
        // position was just aligned to 1 << indexShift, so the shift drops no set bits.
        putLe32(index, block * 4, static_cast<std::uint32_t>(position >> indexShift) | (store ? 0x80000000u : 0));
        const auto& bytes = store ? plain : packed;
        const std::size_t length = store ? size : packedSize;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
        position += length;
    }
    // The final entry is the aligned end of the data, so the last block's length is its start
    // subtracted from this.
    pad();
    putLe32(index, blocks * 4, static_cast<std::uint32_t>(position >> indexShift));
    file.seekp(0);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char*>(index.data()), static_cast<std::streamsize>(index.size()));
    // Checks both streams once at the end, which covers any failed read or write along the way.
    if (!image || !file)
        throw std::runtime_error("cannot compress " + iso.string() + " into " + out.string());
}

// Parses the header and returns each block's bytes exactly as stored, together with its stored
// flag. A block runs from its own index entry to the next one, so any alignment padding is
// included. Throws on a file under 24 bytes, an index cut short, or a block that lies outside the
// file.
StoredBlocks storedBlocks(const fs::path& container)
{
    const auto file = readAll(container);
    if (file.size() < 24)
        throw std::runtime_error("no CSO or ZSO header");
    const std::uint64_t total = le32(file, 8) | (std::uint64_t{le32(file, 12)} << 32);
    const std::uint32_t blockSize = le32(file, 16);
    const unsigned shift = file[21];
    const std::size_t blocks = static_cast<std::size_t>((total + blockSize - 1) / blockSize);
    if (24 + (blocks + 1) * 4 > file.size())
        throw std::runtime_error("the index is cut short");
    StoredBlocks stored;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::uint32_t entry = le32(file, 24 + block * 4);
        // The mask clears the stored flag before the shift turns the entry back into a byte
        // offset.
        const std::size_t from = std::size_t{entry & 0x7FFFFFFFu} << shift;
        const std::size_t to = std::size_t{le32(file, 24 + (block + 1) * 4) & 0x7FFFFFFFu} << shift;
        if (from > to || to > file.size())
            throw std::runtime_error("block " + std::to_string(block) + " lies outside the file");
        stored.blocks.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(from), file.begin() + static_cast<std::ptrdiff_t>(to));
        stored.uncompressed.push_back((entry & 0x80000000u) != 0);
    }
    return stored;
}

// Decodes every block and joins them into the plain image. ZSO is chosen by the "ZISO" magic and
// anything else is decoded as CSO. A stored block gives its first size bytes, and the padding
// after them is ignored.
std::vector<std::uint8_t> decompressImage(const fs::path& container)
{
    const auto file = readAll(container);
    const bool zso = std::memcmp(file.data(), "ZISO", 4) == 0;
    const std::uint64_t total = le32(file, 8) | (std::uint64_t{le32(file, 12)} << 32);
    const std::uint32_t blockSize = le32(file, 16);
    const StoredBlocks stored = storedBlocks(container);
    std::vector<std::uint8_t> image;
    for (std::size_t block = 0; block < stored.blocks.size(); ++block) {
        // Only the last block can be short. With a total of 5000 and blocks of 2048, block 2 holds
        // 5000 − 4096 = 904 bytes.
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, total - block * blockSize));
        const auto& bytes = stored.blocks[block];
        std::vector<std::uint8_t> plain(size);
        if (stored.uncompressed[block]) {
            if (bytes.size() < size)
                throw std::runtime_error("stored block " + std::to_string(block) + " is short");
            std::copy_n(bytes.begin(), size, plain.begin());
        } else if (zso) {
            // The partial decode stops after exactly size bytes, so padding after the compressed
            // data does no harm.
            if (LZ4_decompress_safe_partial(reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<char*>(plain.data()),
                                            static_cast<int>(bytes.size()), static_cast<int>(size), static_cast<int>(size)) !=
                static_cast<int>(size))
                throw std::runtime_error("block " + std::to_string(block) + " does not decompress");
        } else {
            z_stream stream{};
            inflateInit2(&stream, -15);
            stream.next_in = const_cast<Bytef*>(bytes.data());
            stream.avail_in = static_cast<uInt>(bytes.size());
            stream.next_out = plain.data();
            stream.avail_out = static_cast<uInt>(size);
            inflate(&stream, Z_FINISH);
            // The block counts as whole only when inflate filled the output exactly.
            const bool whole = stream.avail_out == 0;
            inflateEnd(&stream);
            if (!whole)
                throw std::runtime_error("block " + std::to_string(block) + " does not decompress");
        }
        image.insert(image.end(), plain.begin(), plain.end());
    }
    return image;
}

// 7z extracts into a scratch folder. type chooses the tree, "iso" or "udf", and the files are then
// collected by relative path.
DiscFiles readWith7z(const fs::path& iso, const std::string& type)
{
    Scratch scratch;
    const ToolRun run = runTool({"7z", "x", "-y", "-t" + type, "-o" + scratch.path().string(), iso.string()});
    if (run.status != 0)
        throw std::runtime_error("7z cannot read " + iso.string() + " as " + type + ": " + run.out + run.err);
    DiscFiles files;
    collect(scratch.path(), files);
    return files;
}

// isoinfo -f lists every path. Lines with ';' are files, since only they carry a version, and the
// other lines are directories. Each file is then extracted to standard output. The key drops the
// leading '/' and the version.
DiscFiles readWithIsoinfo(const fs::path& iso)
{
    const ToolRun listing = runTool({"isoinfo", "-f", "-i", iso.string()});
    if (listing.status != 0)
        throw std::runtime_error("isoinfo cannot list " + iso.string() + ": " + listing.err);
    DiscFiles files;
    std::size_t start = 0;
    while (start < listing.out.size()) {
        const std::size_t end = listing.out.find('\n', start);
        const std::string line = listing.out.substr(start, end - start);
        start = end == std::string::npos ? listing.out.size() : end + 1;
        if (line.find(';') == std::string::npos)
            continue; // a directory
        const ToolRun file = runTool({"isoinfo", "-i", iso.string(), "-x", line});
        if (file.status != 0)
            throw std::runtime_error("isoinfo cannot read " + line);
        files[withoutVersion(line.substr(1))] = {file.out.begin(), file.out.end()};
    }
    return files;
}

// The image is closed whether walking succeeds or throws.
DiscFiles readWithLibiso9660(const fs::path& iso)
{
    iso9660_t* image = iso9660_open(iso.c_str());
    if (!image)
        throw std::runtime_error("libiso9660 cannot open " + iso.string());
    DiscFiles files;
    try {
        walkIso9660(image, "", files);
    } catch (...) {
        iso9660_close(image);
        throw;
    }
    iso9660_close(image);
    return files;
}

// Opens the image and its root directory, closing the image whenever a later step fails.
DiscFiles readWithLibudf(const fs::path& iso)
{
    udf_t* image = udf_open(iso.c_str());
    if (!image)
        throw std::runtime_error("libudf cannot open " + iso.string());
    udf_dirent_t* root = udf_get_root(image, true, 0);
    if (!root) {
        udf_close(image);
        throw std::runtime_error("libudf finds no root in " + iso.string());
    }
    DiscFiles files;
    try {
        walkUdf(root, "", files);
    } catch (...) {
        udf_close(image);
        throw;
    }
    udf_close(image);
    return files;
}

// Runs isoinfo -d and returns the number that follows "Volume size is: ". stoull reads its digits
// and stops at the end of the line.
std::uint64_t isoinfoVolumeSectors(const fs::path& iso)
{
    const ToolRun run = runTool({"isoinfo", "-d", "-i", iso.string()});
    const std::string key = "Volume size is: ";
    const auto at = run.out.find(key);
    if (run.status != 0 || at == std::string::npos)
        throw std::runtime_error("isoinfo cannot describe " + iso.string());
    return std::stoull(run.out.substr(at + key.size()));
}

} // namespace quill::testsupport
