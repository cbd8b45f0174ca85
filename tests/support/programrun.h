#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vox::test {

// How a program run ended, with what it printed.
struct ProgramOutcome
{
    int exitCode = -1;   // -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it, or 0
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs `words[0]` (found on PATH unless it holds a "/") with the other words as its arguments,
// standard input from /dev/null, and its output captured. A run that outlives `timeout` is
// killed and counts as timed out, so a program that hangs fails the test in place of hanging it.
// `whileRunning` is called with the child's process id until it answers false.
ProgramOutcome RunCaptured(const std::vector<std::string> &words,
                           std::chrono::milliseconds timeout = std::chrono::seconds(60),
                           const std::function<bool(pid_t)> &whileRunning = {});

// The number of a process that has ended: what a file named after a killed program carries.
pid_t FinishedProcessId();

// vxtool of the program folder with `arguments`.
ProgramOutcome RunVxtool(const std::vector<std::string> &arguments,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Runs the shell `script` as root in a mount namespace of its own, so that the mounts it makes
// (a read-only bind mount, a small tmpfs) vanish with it. The script sees "$@" as `arguments`.
ProgramOutcome RunInPrivateMounts(const std::string &script, const std::vector<std::string> &arguments);
// Why private mounts cannot be made on this machine, or "" when they can.
std::string PrivateMountsUnavailable();

} // namespace vox::test
