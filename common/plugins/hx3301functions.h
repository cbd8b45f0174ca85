#pragma once

#include <cstdint>

// The five entry points of the programmer driver library "HX3301HidDriver", as the download
// tool calls them. Shared by the binding (which looks them up by name) and by our own driver
// (which exports them with C linkage), so both sides agree on one argument list.
namespace qb::hx3301 {

using OpenFunction = std::int32_t (*)(std::int32_t selector);
using CloseFunction = std::int32_t (*)(std::int32_t handle);
using SetFlashInfoFunction = std::int32_t (*)(std::int32_t handle, std::int32_t code, std::int32_t extra);
using InitFlashFunction = std::int32_t (*)(std::int32_t handle);
using ProgramFunction = std::int32_t (*)(std::int32_t handle, const std::uint8_t *data, std::uint32_t count,
                                         std::uint32_t address, std::uint32_t *written);

inline constexpr const char *OpenName = "HX3301Open";
inline constexpr const char *CloseName = "HX3301Close";
inline constexpr const char *SetFlashInfoName = "HX3301SetFlashInfo";
inline constexpr const char *InitFlashName = "HX3301InitFlash";
inline constexpr const char *ProgramName = "HX3301Program";

// What our driver's Open answers when the programmer's settings are wrong (none chosen, a typing
// error): trying again cannot help. Every negative answer is a failure; this one ends the
// binding's retries at once.
inline constexpr std::int32_t OpenSettingsError = -2;
// What our driver's Open answers when another session has the programmer (a download in another
// window or program): the device is busy for as long as that download takes, so this one too ends
// the retries at once.
inline constexpr std::int32_t OpenBusyError = -3;

// The base name of the library; the platform adds its own prefix and suffix.
inline constexpr const char *LibraryBaseName = "HX3301HidDriver";

// Memory type codes of SetFlashInfo.
inline constexpr std::int32_t SpiFlashCode = 5;
inline constexpr std::int32_t Hx3fFlashCode = 4;
inline constexpr std::int32_t NandFlashCode = 6;

// The largest byte count the download tool passes to Program.
inline constexpr std::uint32_t ChunkSize = 16384;

} // namespace qb::hx3301
