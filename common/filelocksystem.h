#pragma once

// The system's side of FileLock (filelock_posix.cpp, filelock_win.cpp): one try at the lock, and
// reading and writing the holder's record. Only filelock.cpp uses these.

#include "common/filelock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vox::filelock {

// One try at the lock, without waiting: Taken, Busy, or Failed with errno set.
enum class Try { Taken, Busy, Failed };
Try TryLock(int descriptor, LockMode mode);
// The holder's record at the start of the file.
void WriteRecord(int descriptor, const std::string &record);
std::string ReadRecord(int descriptor, std::size_t size);
long CurrentProcess();
std::string CurrentProgram();
// The processes holding a lock on the open file, from the system's table of locks; empty where
// the system keeps none (Windows).
std::vector<long> LockHolders(int descriptor);
// A running program's name, as the system gives it ("" where it is not known).
std::string ProgramOf(long process);

} // namespace vox::filelock
