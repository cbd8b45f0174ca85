#pragma once

namespace vox::cli {

// Makes vxtool tidy when it is stopped: SIGINT, SIGTERM and SIGHUP remove the temporary files
// of the command under way (TemporaryFiles) and then end the program as the signal would.
// SIGXFSZ is ignored, so a file-size limit makes the write fail ("File too large") and the
// command report it, in place of death by signal. Call first thing in main(), before any
// thread starts, so that every thread leaves these signals to the one that waits for them.
void InstallSignalCleanup();

} // namespace vox::cli
