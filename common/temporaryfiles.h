#pragma once

#include <filesystem>

namespace vox {

// The temporary files and folders of this process that are still to be renamed or removed. A
// program stopped by a signal removes them on its way out (vxtool does), so an interrupted
// command leaves nothing of its own behind. Safe from any thread.
class TemporaryFiles
{
public:
    // Lists a path before the file or folder is made. Once removeAllForGood() has run, it waits
    // for ever: the program is ending, and nothing may be made that would be left behind.
    static void add(const std::filesystem::path &path);
    static void forget(const std::filesystem::path &path);
    // Removes every file and folder still listed.
    static void removeAll();
    // The way out of a stopped program: no file is listed or written from now on; once the
    // writers under way are done (or after a few seconds), every listed path is removed.
    static void removeAllForGood();

    // A stretch in which a library writes files that are listed but made out of this list's
    // sight (the codec library writing an encoded sound next to its source). removeAllForGood()
    // waits for it to end; one that would start afterwards waits for ever.
    class Writer
    {
    public:
        Writer();
        ~Writer();
        Writer(const Writer &) = delete;
        Writer &operator=(const Writer &) = delete;
    };
};

} // namespace vox
