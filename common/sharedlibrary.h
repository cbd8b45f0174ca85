#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>

namespace vox {

// A shared library loaded at run time by full path, released when the object goes.
class SharedLibrary
{
public:
    SharedLibrary() = default;
    explicit SharedLibrary(const std::filesystem::path &path) { load(path); }
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // The file name this platform gives a library called `baseName` ("libToneCodec.so").
    static std::string platformFileName(const std::string &baseName);

    // `forGood`: the library stays mapped until the process ends, even after unload(), for
    // libraries (and their dependencies) whose global state does not survive being unloaded.
    // A damaged or cut-short file is refused before the loader maps it.
    bool load(const std::filesystem::path &path, bool forGood = false);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }

    // The address of an exported symbol, or nullptr.
    void *symbol(const char *name) const;
    template<typename Function>
    Function function(const char *name) const { return reinterpret_cast<Function>(symbol(name)); }

    const Text &errorString() const { return m_error; }

private:
    void *m_handle = nullptr;
    Text m_error;
};

} // namespace vox
