#include "burner/driver/cusbcmd.h"

#include "common/plugins/hx3301functions.h"
#include "common/programfolder.h"

namespace qb {

C_USBCmd::C_USBCmd(std::filesystem::path folder)
    : m_folder(folder.empty() ? vox::ProgramFolder() : std::move(folder))
{
}

C_USBCmd::~C_USBCmd() = default; // the SharedLibrary member unloads the driver

std::string C_USBCmd::LibraryFileName()
{
    return vox::SharedLibrary::platformFileName(hx3301::LibraryBaseName);
}

int C_USBCmd::LoadDriver(std::string *error)
{
    if (m_library.isLoaded())
        return 1;
    // A full path: the library is taken from the program folder and nowhere else. Its own
    // dependencies are found beside it through the $ORIGIN run path it is built with.
    if (!m_library.load(m_folder / LibraryFileName())) {
        if (error)
            *error = "Load " + LibraryFileName() + " failure!!!";
        return 0;
    }
    return 1;
}

template<typename Function>
Function C_USBCmd::resolve(const char *name)
{
    if (!LoadDriver())
        return nullptr;
    return m_library.function<Function>(name);
}

int C_USBCmd::Open(int selector)
{
    const auto open = resolve<hx3301::OpenFunction>(hx3301::OpenName);
    return open ? open(selector) : -1;
}

bool C_USBCmd::OpenFailureIsFinal(int handle) const
{
    if (handle == hx3301::OpenSettingsError || handle == hx3301::OpenBusyError || !m_library.isLoaded())
        return true;
    for (const char *name : {hx3301::OpenName, hx3301::CloseName, hx3301::SetFlashInfoName, hx3301::InitFlashName,
                             hx3301::ProgramName}) {
        if (!m_library.symbol(name))
            return true;
    }
    return false;
}

void C_USBCmd::Close(int handle)
{
    if (const auto close = resolve<hx3301::CloseFunction>(hx3301::CloseName))
        close(handle);
}

int C_USBCmd::SetFlashInfo(int handle, int code, int extra)
{
    const auto setFlashInfo = resolve<hx3301::SetFlashInfoFunction>(hx3301::SetFlashInfoName);
    return setFlashInfo ? setFlashInfo(handle, code, extra) : 0;
}

int C_USBCmd::InitFlash(int handle)
{
    const auto initFlash = resolve<hx3301::InitFlashFunction>(hx3301::InitFlashName);
    return initFlash ? initFlash(handle) : 0;
}

int C_USBCmd::Program(int handle, const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                      std::uint32_t &written)
{
    const auto program = resolve<hx3301::ProgramFunction>(hx3301::ProgramName);
    return program ? program(handle, data, count, address, &written) : 0;
}

} // namespace qb
