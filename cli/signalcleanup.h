#pragma once

#include <string>

namespace vox::cli {

// Makes vxtool tidy when it is stopped: SIGINT, SIGTERM and SIGHUP remove the temporary files
// of the command under way (TemporaryFiles) and then end the program as the signal would.
// SIGXFSZ is ignored, so a file-size limit makes the write fail ("File too large") and the
// command report it, in place of death by signal. Call first thing in main(), before any
// thread starts, so that every thread leaves these signals to the one that waits for them.
void InstallSignalCleanup();

// While one lives, a stop signal first tells the user, on standard error, what stopping has
// left behind: the module's flash erased or partly written.
class FlashChangeNotice
{
public:
    FlashChangeNotice();
    ~FlashChangeNotice();
    FlashChangeNotice(const FlashChangeNotice &) = delete;
    FlashChangeNotice &operator=(const FlashChangeNotice &) = delete;
};

// What a stop tells the user on standard error while a FlashChangeNotice lives, else "".
std::string StopNotice();
// Writes StopNotice() to standard error, for the clean-up after a stop (on a thread of its own).
void TellStopNotice();

// What a download stopped part-way tells the user.
inline constexpr const char *DownloadStoppedText =
    "Download stopped: the module's flash may be partly written. Download the image again.";

} // namespace vox::cli
