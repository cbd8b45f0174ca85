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

// Beyond the five: our driver's own entry points, which a binding uses when the library has them.
// Read copies `count` bytes of the chip from `address` into `data` (non-zero on success, `read`
// receives the count that arrived); LastError copies the reason of the driver's last failure into
// `buffer` (at most `size` bytes with the closing zero) and answers its full length; Backends
// answers the back ends this build offers, comma-separated ("sim,flashrom").
using ReadFunction = std::int32_t (*)(std::int32_t handle, std::uint8_t *data, std::uint32_t count,
                                      std::uint32_t address, std::uint32_t *read);
using LastErrorFunction = std::uint32_t (*)(char *buffer, std::uint32_t size);
using BackendsFunction = const char *(*)();
// EraseRange erases the erase blocks that hold `count` bytes from `address` (non-zero on
// success); ChipInfo copies the name of the chip on the programmer into `name` (at most
// `nameSize` bytes with the closing zero) and its size in bytes into `size` (non-zero while a
// session is open).
using EraseRangeFunction = std::int32_t (*)(std::int32_t handle, std::uint32_t address, std::uint32_t count);
using ChipInfoFunction = std::int32_t (*)(std::int32_t handle, char *name, std::uint32_t nameSize, std::uint32_t *size);
// ChipCandidates answers the chip definitions the last failed Open found matching, one a line,
// when it could not choose among them (empty otherwise); valid until the next Open.
using ChipCandidatesFunction = const char *(*)();

inline constexpr const char *OpenName = "HX3301Open";
inline constexpr const char *CloseName = "HX3301Close";
inline constexpr const char *SetFlashInfoName = "HX3301SetFlashInfo";
inline constexpr const char *InitFlashName = "HX3301InitFlash";
inline constexpr const char *ReadName = "HX3301Read";
inline constexpr const char *LastErrorName = "HX3301LastError";
inline constexpr const char *BackendsName = "HX3301Backends";
inline constexpr const char *ProgramName = "HX3301Program";
inline constexpr const char *EraseRangeName = "HX3301EraseRange";
inline constexpr const char *ChipInfoName = "HX3301ChipInfo";
inline constexpr const char *ChipCandidatesName = "HX3301ChipCandidates";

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
