// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/player_patch.h"

#include "dtz/file_name.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp is given this environment, so xdelta3 sees the same PATH and settings as the
// editor.
extern char** environ;
#endif

namespace quill::document {
namespace {

using Clock = std::chrono::steady_clock;

// A run this short needs no progress shown.
constexpr auto kQuietStart = std::chrono::seconds(1);
// How long each turn of waitFor waits for xdelta3's output before checking whether it has ended
// and reporting progress; output that arrives sooner ends the wait early.
constexpr int kPollMilliseconds = 200;
// xdelta3's own message is told; a runaway one is cut.
constexpr std::size_t kLargestMessage = 2000;

std::string shown(const std::filesystem::path& path)
{
    return dtz::utf8Path(path);
}

// Refuses a missing file, a directory or a file that cannot be opened before xdelta3 starts. Only
// is_regular_file sets `ec`, so a file that exists but cannot be opened gets the message without a
// cause.
void requireReadable(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary))
        throw PlayerPatchError(
            ec ? text::UserText(USER_TEXT("document", "%1 cannot be read: %2; no player patch was made."), shown(path),
                                ec.message())
               : text::UserText(USER_TEXT("document", "%1 cannot be read; no player patch was made."), shown(path)));
}

// A name beside `out` that nothing bears, so that a run cut short leaves
// `out` as it was.
std::filesystem::path partialPath(const std::filesystem::path& out)
{
    // The process id and a counter shared by all calls make names unique across processes and
    // across runs in this one. The loop skips any name already taken, using symlink_status so a
    // dangling link also counts as taken.
    static std::atomic<unsigned> runs{0};
    std::filesystem::path partial;
    do {
        partial = out.parent_path() / ("." + dtz::utf8Path(out.filename()) + ".partial-" +
                                       std::to_string(static_cast<long>(::getpid())) + "-" +
                                       std::to_string(runs++));
    } while (std::filesystem::exists(std::filesystem::symlink_status(partial)));
    return partial;
}

std::string trimmed(std::string text)
{
    // Removes only trailing line breaks and spaces, so xdelta3's message ends cleanly after the
    // colon; leading text is kept.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

#ifndef _WIN32

// Owns one descriptor and closes it at most once: reset sets -1, and copying is deleted so two
// owners never close the same number.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// How far xdelta3 has read the edited image: the position of its descriptor
// of that file (Linux tells it in /proc). Nothing where that cannot be seen.
class ReadPosition {
public:
    ReadPosition(pid_t pid, const std::filesystem::path& file) : pid_(pid)
    {
        std::error_code ec;
        // Resolved so it can be compared with the targets of /proc links, which are absolute real
        // paths. If resolving fails, the path stays empty, no link matches it, and now() never
        // reports a position.
        file_ = std::filesystem::canonical(file, ec);
    }

    // The descriptor is searched for on each call until found, since xdelta3 may not have opened
    // the file yet; after that it is reused. The fdinfo file is read as key/number pairs until
    // "pos:", and a read failure first gives nothing.
    std::optional<std::uint64_t> now()
    {
        if (!descriptor_)
            descriptor_ = find();
        if (!descriptor_)
            return std::nullopt;
        std::ifstream info("/proc/" + std::to_string(pid_) + "/fdinfo/" + *descriptor_);
        std::string key;
        std::uint64_t value = 0;
        while (info >> key >> value)
            if (key == "pos:")
                return value;
        return std::nullopt;
    }

private:
    std::optional<std::string> find() const
    {
        std::error_code ec;
        const std::filesystem::path folder = "/proc/" + std::to_string(pid_) + "/fd";
        // Errors end the scan quietly, for example when the process has exited or its fd folder
        // cannot be read.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code linkError;
            if (std::filesystem::read_symlink(it->path(), linkError) == file_ && !linkError)
                return it->path().filename().string();
        }
        return std::nullopt;
    }

    pid_t pid_;
    std::filesystem::path file_;
    std::optional<std::string> descriptor_;
};

// `status` is the waitpid status; `stopped` means the progress callback asked to stop and xdelta3
// was ended.
struct Run {
    int status = 0;
    bool stopped = false;
    std::string message; // what xdelta3 wrote to its standard error
};

pid_t startXdelta(const std::vector<std::string>& args, int errorOut)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input and output go to /dev/null, so xdelta3 never waits on the terminal; only its
    // standard error reaches the pipe.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The pipe was opened O_CLOEXEC, so both original ends close at exec; the copy made onto
    // descriptor 2 does not, so the child keeps only its stderr.
    posix_spawn_file_actions_adddup2(&actions, errorOut, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0]; ENOENT from it means no xdelta3 was found there.
    const int error = ::posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT)
        throw PlayerPatchError(USER_TEXT("document", "Making a player patch needs xdelta3, which is not installed; on "
                                                     "Debian and Ubuntu it comes in the package xdelta3 (sudo apt-get "
                                                     "install xdelta3)."));
    if (error != 0)
        throw PlayerPatchError(
            text::UserText(USER_TEXT("document", "xdelta3 could not be started: %1."), std::strerror(error)));
    return pid;
}

// Waits for xdelta3, collecting its messages and telling the progress.
Run waitFor(pid_t pid, Descriptor& errors, const std::filesystem::path& edited, const PatchProgress& progress)
{
    Run run;
    std::error_code ec;
    const std::uint64_t total = std::filesystem::file_size(edited, ec);
    ReadPosition position(pid, edited);
    const Clock::time_point start = Clock::now();
    char buffer[512];
    for (;;) {
        if (errors.get() >= 0) {
            pollfd ready{errors.get(), POLLIN, 0};
            if (::poll(&ready, 1, kPollMilliseconds) > 0) {
                const ssize_t n = ::read(errors.get(), buffer, sizeof buffer);
                if (n > 0 && run.message.size() < kLargestMessage)
                    run.message.append(buffer, static_cast<std::size_t>(n));
                else if (n <= 0)
                    errors.reset();
            }
        } else {
            ::poll(nullptr, 0, kPollMilliseconds / 4);
        }
        if (::waitpid(pid, &run.status, WNOHANG) == pid)
            return run;
        // Progress is reported only after the first second. A false return from the callback sends
        // SIGTERM and then waits, blocking, so no zombie process is left.
        if (progress && Clock::now() - start >= kQuietStart && !progress(position.now().value_or(0), total)) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, &run.status, 0);
            run.stopped = true;
            return run;
        }
    }
}

#endif

} // namespace

// Returns true when `out` was written and false when the user stopped it. Every failure throws.
// Until xdelta3 succeeds, only the partial file is written, so `out` is never left half-made.
bool makePlayerPatch(const std::filesystem::path& original, const std::filesystem::path& edited,
                     const std::filesystem::path& out, const PatchProgress& progress)
{
#ifdef _WIN32
    (void)original;
    (void)edited;
    (void)out;
    (void)progress;
    throw PlayerPatchError(USER_TEXT("document", "Making a player patch is not supported on this system yet."));
#else
    requireReadable(original);
    requireReadable(edited);
    std::error_code ec;
    // The same file reached by two paths is refused as well. If the check itself fails, it counts
    // as not equivalent and the run goes ahead.
    if (std::filesystem::equivalent(original, edited, ec))
        throw PlayerPatchError(text::UserText(
            USER_TEXT("document", "%1 is both the original and the edited image; no player patch was made."),
            shown(original)));

    const std::filesystem::path partial = partialPath(out);
    int ends[2];
    // If startXdelta throws, both ends are closed by the Descriptor destructors.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw PlayerPatchError(
            text::UserText(USER_TEXT("document", "xdelta3 could not be started: %1."), std::strerror(errno)));
    Descriptor errors(ends[0]);
    Descriptor errorOut(ends[1]);
    // -e encodes, -s names the source (the original image), and -S none turns off secondary
    // compression. The delta goes to the partial file, never straight to `out`.
    const pid_t pid = startXdelta({"xdelta3", "-e", "-S", "none", "-s", original.string(), edited.string(),
                                   partial.string()},
                                  errorOut.get());
    // The parent drops its copy of the write end so the reading end reaches end of file once
    // xdelta3 closes its stderr.
    errorOut.reset();
    const Run run = waitFor(pid, errors, edited, progress);

    // Reuses `ec` and ignores the result: a leftover partial file must not hide the real outcome.
    const auto dropPartial = [&] { std::filesystem::remove(partial, ec); };
    if (run.stopped) {
        dropPartial();
        return false;
    }
    // Exiting through a signal counts as failure, the same as a nonzero exit code.
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        dropPartial();
        const std::string said = trimmed(run.message);
        throw PlayerPatchError(said.empty()
                                   ? text::UserText(USER_TEXT("document", "xdelta3 could not make the player patch."))
                                   : text::UserText(USER_TEXT("document", "xdelta3 could not make the player patch: %1"),
                                                    said));
    }
    // The rename puts the finished delta in place as `out` in one step, replacing any file there,
    // so `out` is either its old self or the whole patch.
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        dropPartial();
        throw PlayerPatchError(text::UserText(USER_TEXT("document", "The player patch could not be written as %1: %2."),
                                              shown(out), ec.message()));
    }
    return true;
#endif
}

} // namespace quill::document
