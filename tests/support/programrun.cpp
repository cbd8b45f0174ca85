/*
 * Starts programs for the tests and collects their output, exit code or signal. The other runners
 * put together a command line and hand it to RunCaptured, which spawns the process, polls until it
 * ends or the time is up, and then reads back what it wrote. Output goes to files in a temporary
 * folder and not through pipes, so a talkative program cannot block while nobody reads.
 */
#include "tests/support/programrun.h"

#include "common/programfolder.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace vox::test {
namespace {

std::string Slurp(const std::filesystem::path &file)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

} // namespace

// Waiting for the child frees its id, so the number returned belonged to a real process that is
// gone. The system may give it out again later.
pid_t FinishedProcessId()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the test runner, which would
    // otherwise run or be written twice.
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

ProgramOutcome RunCaptured(const std::vector<std::string> &words, std::chrono::milliseconds timeout,
                           const std::function<bool(pid_t)> &whileRunning)
{
    char folderPattern[] = "/tmp/voxrun-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(folderPattern);
    const std::string out = (folder / "out").string(), err = (folder / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is at its end from the start, so a program that reads it cannot hang.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts with every signal at its default and none blocked, whatever the test
    // runner ignores: the tests send signals and set limits that must reach the program.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // argv needs writable, null-terminated strings; the copies must live until the spawn has
    // returned.
    std::vector<std::string> copies = words;
    std::vector<char *> argv;
    for (std::string &word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramOutcome outcome;
    pid_t child = 0;
    // A name without a slash, such as "sh", is looked up in PATH. If the spawn fails, the outcome
    // keeps its default exit code and signal.
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        bool watching = static_cast<bool>(whileRunning);
        int status = 0;
        // WNOHANG returns 0 while the child is still running.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                outcome.timedOut = true;
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            // Called about every 5 ms until it returns false; after that the child is just waited
            // for.
            if (watching)
                watching = whileRunning(child);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // After a timeout neither exit code nor signal is set, so the kill above is not mistaken
        // for the program's own end.
        if (!outcome.timedOut && WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        if (!outcome.timedOut && WIFSIGNALED(status))
            outcome.signal = WTERMSIG(status);
    }
    // The files must be read before their folder is removed.
    outcome.out = Slurp(out);
    outcome.err = Slurp(err);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return outcome;
}

ProgramOutcome RunVxtool(const std::vector<std::string> &arguments, std::chrono::milliseconds timeout)
{
    std::vector<std::string> words = {(ProgramFolder() / "vxtool").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunCaptured(words, timeout);
}

ProgramOutcome RunInPrivateMounts(const std::string &script, const std::vector<std::string> &arguments)
{
    // The final "sh" becomes $0 of the script, so the arguments start at $1.
    std::vector<std::string> words = {"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunCaptured(words);
}

std::string PrivateMountsUnavailable()
{
    // Probed once per process; later calls return the same answer, empty if mounts work.
    static const std::string reason = [] {
        char pattern[] = "/tmp/voxmount-XXXXXX";
        const std::string folder = ::mkdtemp(pattern);
        const ProgramOutcome probe = RunInPrivateMounts("mount -t tmpfs -o size=64k tmpfs \"$1\"", {folder});
        // The mount existed in the child's own namespace and went with it, so here the folder is
        // still empty and can be removed.
        std::filesystem::remove(folder);
        return probe.exitCode == 0 ? std::string()
                                   : "private mounts are not possible here (unshare --mount as root): " + probe.err;
    }();
    return reason;
}

} // namespace vox::test
