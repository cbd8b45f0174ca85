/*
 * Wraps dlopen for one library at a time: load() gives up the old handle before it checks and maps
 * the new file, and symbol() answers from the handle held.
 */
#include "common/sharedlibrary.h"

#include "common/libraryfilecheck.h"

#include <dlfcn.h>

namespace vox {

SharedLibrary::~SharedLibrary()
{
    unload();
}

std::string SharedLibrary::platformFileName(const std::string &baseName)
{
    return "lib" + baseName + ".so";
}

bool SharedLibrary::load(const std::filesystem::path &path, bool forGood)
{
    unload();
    // A full path makes dlopen skip every search path.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    if (!CheckLibraryFile(absolute, m_error))
        return false;
    // RTLD_NOW resolves every function reference here, so a missing one fails the load and not a
    // later call.
    m_handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL | (forGood ? RTLD_NODELETE : 0));
    if (!m_handle) {
        // dlerror() may return null, hence the fallback text.
        const char *reason = dlerror();
        m_error = reason ? Text::verbatim(reason) : VOX_TEXT("CoreTexts", "cannot load %1").arg(absolute.string());
        return false;
    }
    m_error = {};
    return true;
}

void SharedLibrary::unload()
{
    if (m_handle) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

void *SharedLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

} // namespace vox
