// SPDX-License-Identifier: GPL-3.0-or-later
// Saving when the system says no: the file the user opened is intact in every
// case, and where the program lives on, it says why.
#include "document/document.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quill::dtz;
using namespace quill::document;
using namespace quill::testsupport;

namespace {

constexpr uid_t kNobody = 65534;

struct ChildSave {
    bool exited = false;     // false: ended by a signal
    int signal = 0;
    bool fileWritten = false;
    std::string message;     // the save's first message
};

// Opens and saves `file` in a child process, which first runs `prepare` (to
// drop privileges or set limits), so that the test process keeps its own.
template <typename Prepare>
ChildSave saveInChild(const std::filesystem::path& file, Prepare prepare, const WriteOptions& options = {})
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        prepare();
        Document document;
        char written = 0;
        std::string message = "the file did not open";
        if (document.open(file).ok()) {
            const SaveResult result = document.save(OversizedDictionary::SaveTheRest, options);
            written = result.fileWritten ? 1 : 0;
            message = result.events.empty() ? "" : result.texts().front().english();
        }
        const std::string report = written + message;
        [[maybe_unused]] const auto ignored = write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    ChildSave result;
    result.exited = WIFEXITED(status);
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (!report.empty()) {
        result.fileWritten = report[0] == 1;
        result.message = report.substr(1);
    }
    return result;
}

// Root may write anywhere: the child becomes an ordinary user first, so that
// read-only files and folders mean the same for every tester.
void becomeOrdinaryUser()
{
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(3);
}

// A game.dtz in a folder that an ordinary user can reach.
struct GameFolder {
    TempDir dir;
    std::filesystem::path folder = dir / "game";
    std::filesystem::path file = folder / "game.dtz";
    std::vector<std::uint8_t> original = makeGameDtz(WorkMode::LcsPs2);

    GameFolder()
    {
        std::filesystem::create_directory(folder);
        writeFile(file, original);
        if (geteuid() == 0) {
            std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
            [[maybe_unused]] const int ignored = chown(folder.c_str(), kNobody, kNobody) + chown(file.c_str(), kNobody, kNobody);
        }
    }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }
};

} // namespace

TEST(SaveFaults, ReadOnlyFileOrFolderIsReportedAndLeftAsItWas)
{
    using std::filesystem::perms;
    const struct {
        const char* what;
        perms file;
        perms folder;
        const char* says;
    } cases[] = {
        {"read-only file", perms::owner_read, perms::owner_all, "Cannot write"},
        {"read-only folder", perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_exec,
         "Cannot create a file beside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder game;
        std::filesystem::permissions(game.file, c.file);
        std::filesystem::permissions(game.folder, c.folder);
        const ChildSave saved = saveInChild(game.file, becomeOrdinaryUser);
        std::filesystem::permissions(game.folder, perms::owner_all);
        ASSERT_TRUE(saved.exited);
        EXPECT_FALSE(saved.fileWritten);
        EXPECT_NE(saved.message.find(c.says), std::string::npos) << saved.message;
        EXPECT_NE(saved.message.find("Permission denied"), std::string::npos) << saved.message;
        EXPECT_EQ(readFile(game.file), game.original);
        EXPECT_EQ(game.entries(), 1u);
    }
}

TEST(SaveFaults, KilledWhileWritingLeavesTheFileAsItWas)
{
    GameFolder game;
    // The system kills a process that writes past its file size limit: here in
    // the middle of writing the backup, or without one, the new file.
    for (const bool keepBackup : {true, false}) {
        SCOPED_TRACE(keepBackup ? "backup" : "new file");
        const ChildSave saved = saveInChild(
            game.file,
            [&] {
                const rlimit limit{game.original.size() / 2, game.original.size() / 2};
                setrlimit(RLIMIT_FSIZE, &limit);
            },
            {.keepBackup = keepBackup});
        ASSERT_FALSE(saved.exited);
        EXPECT_EQ(saved.signal, SIGXFSZ);
        EXPECT_EQ(readFile(game.file), game.original);
        EXPECT_FALSE(std::filesystem::exists(backupPath(game.file)));
    }
}

TEST(SaveFaults, AFullDiskIsReportedAndLeavesTheFileAsItWas)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system to fill needs root; not tested as an ordinary user";
    GameFolder game;
    // Room for the game.dtz and half of its new copy.
    const auto size = std::to_string(game.original.size() * 3 / 2 / 4096 * 4096);
    const std::filesystem::path disk = game.dir / "disk";
    std::filesystem::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
        GTEST_SKIP() << "this system does not let the test mount a small file system";
    writeFile(disk / "game.dtz", game.original);

    // The backup does not fit, or without one, the new file.
    std::vector<ChildSave> saves;
    for (const bool keepBackup : {true, false})
        saves.push_back(saveInChild(disk / "game.dtz", [] {}, {.keepBackup = keepBackup}));
    const auto after = readFile(disk / "game.dtz");
    const auto entries = std::distance(std::filesystem::directory_iterator(disk), std::filesystem::directory_iterator());
    umount(disk.c_str());
    for (const ChildSave& saved : saves) {
        ASSERT_TRUE(saved.exited);
        EXPECT_FALSE(saved.fileWritten);
        EXPECT_NE(saved.message.find("No space left on device"), std::string::npos) << saved.message;
    }
    EXPECT_NE(saves[0].message.find("The backup game.dtz.bak could not be written, so game.dtz was left as it was."),
              std::string::npos)
        << saves[0].message;
    EXPECT_EQ(after, game.original);
    EXPECT_EQ(entries, 1);
}

TEST(SaveFaults, AFileThatCannotKeepItsOwnerIsSavedAndSaysWhoseItIsNow)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a file of another user, in a folder of ours, needs root to make";
    GameFolder game;
    // The folder is nobody's, so nobody may replace the file, but only root may give it back to root.
    ASSERT_EQ(chown(game.file.c_str(), 0, 0), 0);
    std::filesystem::permissions(game.file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_write);
    const ChildSave saved = saveInChild(game.file, becomeOrdinaryUser);
    ASSERT_TRUE(saved.exited);
    EXPECT_TRUE(saved.fileWritten);
    EXPECT_EQ(saved.message, "game.dtz was saved, but it could not keep its owner and group root:root: it now "
                             "belongs to nobody:nogroup (Operation not permitted).");
    struct stat status {};
    ASSERT_EQ(stat(game.file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
}

TEST(SaveFaults, ALinkedFileIsSavedThroughTheLink)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "real");
    const auto original = makeGameDtz(WorkMode::VcsPsp);
    writeFile(dir / "real" / "game.dtz", original);
    // A link to a link, the first one relative to its folder.
    std::filesystem::create_symlink("real/game.dtz", dir / "inner.dtz");
    std::filesystem::create_symlink(dir / "inner.dtz", dir / "link.dtz");

    Document document;
    ASSERT_TRUE(document.open(dir / "link.dtz").ok());
    // An edit the save must carry to the real file.
    document.image().bytes()[16] ^= 0xFF;
    const auto edited = document.image().vector();
    ASSERT_TRUE(document.save().fileWritten);

    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dtz"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "inner.dtz"));
    EXPECT_NE(readFile(dir / "real" / "game.dtz"), original);
    Document again;
    ASSERT_TRUE(again.open(dir / "real" / "game.dtz").ok());
    EXPECT_EQ(again.image().bytes()[16], edited[16]);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), std::filesystem::directory_iterator()), 1);
}
