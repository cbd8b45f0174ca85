/*
 * Wraps the programmer driver, a shared library that is loaded on first use, behind ordinary
 * methods. Each driver call looks its function up by name through resolve(), which loads the
 * library if needed. When the library or the function is missing, the method returns its own
 * failure value, such as -1 for a handle or 0 for a result, so callers handle a missing driver
 * like a failed call. The Can... methods tell the two apart for the optional functions.
 */
#include "burner/driver/cusbcmd.h"

#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/programfolder.h"

#include <algorithm>

namespace qb {

// An empty folder stands for the program's own folder.
C_USBCmd::C_USBCmd(std::filesystem::path folder)
    : m_folder(folder.empty() ? vox::ProgramFolder() : std::move(folder))
{
}

C_USBCmd::~C_USBCmd() = default; // the SharedLibrary member unloads the driver

std::string C_USBCmd::LibraryFileName()
{
    return vox::SharedLibrary::platformFileName(hx3301::LibraryBaseName);
}

// Returns 1 at once when the library is already loaded, so it can be called before every use.
// After a failure the next call tries again.
int C_USBCmd::LoadDriver(vox::Text *error)
{
    if (m_library.isLoaded())
        return 1;
    // A full path: the library is taken from the program folder and nowhere else. Its own
    // dependencies are found beside it through the $ORIGIN run path it is built with.
    if (!m_library.load(m_folder / vox::PathFromUtf8(LibraryFileName()))) {
        if (error)
            *error = VOX_TEXT("QuickBurner", "Load %1 failure!!!").arg(LibraryFileName());
        return 0;
    }
    return 1;
}

// Null when the library does not load or lacks the function; each caller has to test for it.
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

// Tells a retry loop when another try cannot help: the driver reported a settings or busy error,
// is not loaded, or lacks a function that a download needs.
bool C_USBCmd::OpenFailureIsFinal(int handle) const
{
    if (handle == hx3301::OpenSettingsError || handle == hx3301::OpenBusyError || !m_library.isLoaded())
        return true;
    // Reading and range erasing are not in this list: a driver without them can still download.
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

int C_USBCmd::Read(int handle, std::uint8_t *data, std::uint32_t count, std::uint32_t address, std::uint32_t &read)
{
    // Cleared first, so the count is 0 even when the driver has no read function.
    read = 0;
    const auto readChip = resolve<hx3301::ReadFunction>(hx3301::ReadName);
    return readChip ? readChip(handle, data, count, address, &read) : 0;
}

// Loads the driver if it is not loaded yet, so the first call may touch the disk.
bool C_USBCmd::CanRead()
{
    return resolve<hx3301::ReadFunction>(hx3301::ReadName) != nullptr;
}

std::string C_USBCmd::LastError()
{
    const auto lastError = resolve<hx3301::LastErrorFunction>(hx3301::LastErrorName);
    if (!lastError)
        return {};
    // The first call, without a buffer, asks for the length; one more byte holds the terminator. A
    // length of 5 makes a buffer of 6.
    std::vector<char> buffer(lastError(nullptr, 0) + 1, '\0');
    lastError(buffer.data(), std::uint32_t(buffer.size()));
    return buffer.data();
}

std::optional<C_USBCmd::Chip> C_USBCmd::ChipInfo(int handle)
{
    const auto chipInfo = resolve<hx3301::ChipInfoFunction>(hx3301::ChipInfoName);
    char name[256] = {};
    Chip chip;
    // A size of 0 counts as an unknown chip, even when the call itself succeeds.
    if (!chipInfo || chipInfo(handle, name, sizeof name, &chip.size) == 0 || chip.size == 0)
        return std::nullopt;
    chip.name = name;
    return chip;
}

int C_USBCmd::EraseRange(int handle, std::uint32_t address, std::uint32_t count)
{
    const auto eraseRange = resolve<hx3301::EraseRangeFunction>(hx3301::EraseRangeName);
    return eraseRange ? eraseRange(handle, address, count) : 0;
}

bool C_USBCmd::CanEraseRange()
{
    return resolve<hx3301::EraseRangeFunction>(hx3301::EraseRangeName) != nullptr;
}

// The parts of `list` between `separator`s, empty parts left out.
static std::vector<std::string> splitList(const std::string &list, char separator)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start < list.size();) {
        // With no further separator find() gives npos, which min() turns into the end of the list.
        // In "a,,b" the parts are [0,1), the empty [2,2), which is skipped, and [3,4).
        const std::size_t end = std::min(list.find(separator, start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> C_USBCmd::ChipCandidates()
{
    const auto candidates = resolve<hx3301::ChipCandidatesFunction>(hx3301::ChipCandidatesName);
    // A driver without this function gives an empty list, the same as one that names no
    // candidates.
    return splitList(candidates ? candidates() : "", '\n');
}

std::vector<std::string> C_USBCmd::Backends()
{
    const auto backends = resolve<hx3301::BackendsFunction>(hx3301::BackendsName);
    return splitList(backends ? backends() : "", ',');
}

} // namespace qb
