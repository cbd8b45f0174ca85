// The exported entry points of our HX3301HidDriver: one programmer session at a time, from
// the first Open to the next Close, over the back end the settings choose.

#include "common/plugins/export.h"
#include "common/plugins/hx3301functions.h"
#include "common/programmersettings.h"
#include "plugins/programmer/programmerchoice.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <mutex>
#include <type_traits>

namespace {

using qb::programmer::ProgrammerBackend;

// The handle of the open session; the driver serves one programmer.
constexpr std::int32_t SessionHandle = 0;

struct Session
{
    std::mutex lock;
    // Made on the first Open of a session and kept across failed Opens, so a fault such as
    // "the first N opens fail" counts them; dropped by Close.
    std::unique_ptr<ProgrammerBackend> backend;
    std::string settings; // what the back end was made from
    bool open = false;
};

Session &session()
{
    static Session instance;
    return instance;
}

// Why a call failed, on standard error; a note the open retries repeat is told once a session.
std::string lastNote;
// The chips the last failed Open found matching, one a line, for HX3301ChipCandidates.
std::string lastCandidates;
// The reason of the last failure, for HX3301LastError; it outlives the session's Close, so that
// a caller can ask after closing, and a successful Open forgets it.
std::string lastReason;

void note(const std::string &text)
{
    lastReason = text;
    if (text == lastNote)
        return;
    lastNote = text;
    std::fprintf(stderr, "HX3301HidDriver: %s\n", text.c_str());
}

// The open back end for `handle`, or nullptr.
ProgrammerBackend *openBackend(Session &current, std::int32_t handle)
{
    return current.open && handle == SessionHandle ? current.backend.get() : nullptr;
}

bool report(ProgrammerBackend &backend, bool succeeded)
{
    if (!succeeded)
        note(backend.errorString());
    return succeeded;
}

} // namespace

extern "C" {

VOX_PLUGIN_EXPORT std::int32_t HX3301Open(std::int32_t)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    if (current.open) {
        note("the programmer is busy: this program has it open already");
        return qb::hx3301::OpenBusyError;
    }
    // Settings changed since the last failed Open: the session starts again on the new ones.
    const std::string settings = qb::programmer::ProgrammerSettings::fingerprint();
    if (current.backend && current.settings != settings)
        current.backend.reset();
    if (!current.backend) {
        std::string error;
        current.backend = qb::programmer::ProgrammerChoice::make(error);
        current.settings = settings;
        if (!current.backend) {
            note(error);
            return qb::hx3301::OpenSettingsError;
        }
    }
    current.open = current.backend->open();
    lastCandidates.clear();
    for (const std::string &chip : current.backend->chipCandidates())
        lastCandidates += chip + '\n';
    if (!current.open) {
        note(current.backend->errorString());
        if (current.backend->settingsWrong())
            return qb::hx3301::OpenSettingsError;
        return current.backend->busy() ? qb::hx3301::OpenBusyError : -1;
    }
    lastReason.clear();
    return SessionHandle;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301Close(std::int32_t)
{
    // Any handle ends the session: the worker closes with whatever Open last returned, and
    // the Disconnect button with the constant 1.
    Session &current = session();
    std::lock_guard guard(current.lock);
    if (current.backend)
        current.backend->close();
    current.backend.reset();
    current.open = false;
    lastNote.clear();
    return 1;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301SetFlashInfo(std::int32_t handle, std::int32_t code, std::int32_t)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    ProgrammerBackend *backend = openBackend(current, handle);
    return backend && report(*backend, backend->setFlashInfo(code)) ? 1 : 0;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301InitFlash(std::int32_t handle)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    ProgrammerBackend *backend = openBackend(current, handle);
    return backend && report(*backend, backend->eraseChip()) ? 1 : 0;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301EraseRange(std::int32_t handle, std::uint32_t address, std::uint32_t count)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    ProgrammerBackend *backend = openBackend(current, handle);
    return backend && report(*backend, backend->eraseRange(address, count)) ? 1 : 0;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301ChipInfo(std::int32_t handle, char *name, std::uint32_t nameSize,
                                          std::uint32_t *size)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    ProgrammerBackend *backend = openBackend(current, handle);
    if (!backend)
        return 0;
    if (name && nameSize > 0) {
        const std::string chip = backend->chipName();
        const std::size_t copied = std::min<std::size_t>(chip.size(), nameSize - 1);
        chip.copy(name, copied);
        name[copied] = '\0';
    }
    if (size)
        *size = backend->chipSize();
    return 1;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301Program(std::int32_t handle, const std::uint8_t *data, std::uint32_t count,
                                         std::uint32_t address, std::uint32_t *written)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    std::uint32_t done = 0;
    ProgrammerBackend *backend = openBackend(current, handle);
    const bool succeeded = backend && (data || count == 0) && report(*backend, backend->program(data, count, address, done));
    if (succeeded && done != count)
        note("only " + std::to_string(done) + " of " + std::to_string(count) + " bytes reached the chip at address " +
             std::to_string(address));
    if (written)
        *written = done;
    return succeeded ? 1 : 0;
}

VOX_PLUGIN_EXPORT std::int32_t HX3301Read(std::int32_t handle, std::uint8_t *data, std::uint32_t count,
                                      std::uint32_t address, std::uint32_t *read)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    ProgrammerBackend *backend = openBackend(current, handle);
    const bool succeeded = backend && (data || count == 0) && report(*backend, backend->read(data, count, address));
    if (read)
        *read = succeeded ? count : 0;
    return succeeded ? 1 : 0;
}

VOX_PLUGIN_EXPORT std::uint32_t HX3301LastError(char *buffer, std::uint32_t size)
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    if (buffer && size > 0) {
        const std::size_t copied = std::min<std::size_t>(lastReason.size(), size - 1);
        lastReason.copy(buffer, copied);
        buffer[copied] = '\0';
    }
    return std::uint32_t(lastReason.size());
}

VOX_PLUGIN_EXPORT const char *HX3301ChipCandidates()
{
    Session &current = session();
    std::lock_guard guard(current.lock);
    return lastCandidates.c_str();
}

VOX_PLUGIN_EXPORT const char *HX3301Backends()
{
    return qb::programmer::ProgrammerChoice::flashromAvailable() ? "sim,flashrom" : "sim";
}

} // extern "C"

// The exports must keep the binding's argument lists.
static_assert(std::is_same_v<decltype(&HX3301Open), qb::hx3301::OpenFunction>);
static_assert(std::is_same_v<decltype(&HX3301Close), qb::hx3301::CloseFunction>);
static_assert(std::is_same_v<decltype(&HX3301SetFlashInfo), qb::hx3301::SetFlashInfoFunction>);
static_assert(std::is_same_v<decltype(&HX3301InitFlash), qb::hx3301::InitFlashFunction>);
static_assert(std::is_same_v<decltype(&HX3301Program), qb::hx3301::ProgramFunction>);
static_assert(std::is_same_v<decltype(&HX3301Read), qb::hx3301::ReadFunction>);
static_assert(std::is_same_v<decltype(&HX3301LastError), qb::hx3301::LastErrorFunction>);
static_assert(std::is_same_v<decltype(&HX3301Backends), qb::hx3301::BackendsFunction>);
static_assert(std::is_same_v<decltype(&HX3301EraseRange), qb::hx3301::EraseRangeFunction>);
static_assert(std::is_same_v<decltype(&HX3301ChipInfo), qb::hx3301::ChipInfoFunction>);
static_assert(std::is_same_v<decltype(&HX3301ChipCandidates), qb::hx3301::ChipCandidatesFunction>);
