#pragma once

#include "common/sharedlibrary.h"
#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// The binding to the programmer driver library. One object owns one load of the library,
// made from the program folder only; every operation looks its function up by name on each
// call and answers a fallback result when the library or the function is missing. It shows
// nothing: LoadDriver answers why the library did not load, and its caller tells the user.
class C_USBCmd
{
public:
    // `folder` is where the library is loaded from: the program folder, or a test's folder.
    explicit C_USBCmd(std::filesystem::path folder = {});
    virtual ~C_USBCmd();
    C_USBCmd(const C_USBCmd &) = delete;
    C_USBCmd &operator=(const C_USBCmd &) = delete;

    // The driver's file name as this platform spells it ("libHX3301HidDriver.so").
    static std::string LibraryFileName();

    // 1 when the library is loaded (already or now); 0 when it cannot be, with `error` (when
    // given) set to the message the user is shown: "Load libHX3301HidDriver.so failure!!!".
    int LoadDriver(vox::Text *error = nullptr);

    // How the message box that reports a failed load looks.
    static inline const vox::Text kLoadFailureCaption = VOX_TEXT("QuickBurner", "Error");

    int Open(int selector);                                   // handle >= 0, or negative
    // Whether a failed Open (`handle` < 0) is final: the library or one of its five functions is
    // missing, or the driver says its settings are wrong or the programmer is busy with another
    // session. Only a programmer that may still be plugged in is worth another try.
    bool OpenFailureIsFinal(int handle) const;
    void Close(int handle);
    int SetFlashInfo(int handle, int code, int extra);        // non-zero accepted
    int InitFlash(int handle);                                // non-zero erased
    int Program(int handle, const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                std::uint32_t &written);                      // non-zero written

    // Our driver's own additions; a library without them answers as below.
    // Reads `count` bytes of the chip from `address`: non-zero when they arrived; 0 when the
    // driver cannot read.
    int Read(int handle, std::uint8_t *data, std::uint32_t count, std::uint32_t address, std::uint32_t &read);
    bool CanRead();
    // Why the driver's last call failed, in its own words; empty when it does not say.
    std::string LastError();
    // The back ends the driver offers ("sim", "flashrom"); empty when it does not say.
    std::vector<std::string> Backends();

    // The chip on the open programmer; none when the driver does not tell.
    struct Chip
    {
        std::string name;
        std::uint32_t size = 0; // bytes
    };
    std::optional<Chip> ChipInfo(int handle);
    // Erases only the erase blocks that hold `count` bytes from `address`: non-zero erased; 0
    // when it failed or the driver cannot (CanEraseRange).
    int EraseRange(int handle, std::uint32_t address, std::uint32_t count);
    bool CanEraseRange();
    // The chips the last failed Open found matching when it could not choose; empty otherwise.
    std::vector<std::string> ChipCandidates();

private:
    // The named function of a loaded library, loading it first when needed; nullptr to fall back.
    template<typename Function>
    Function resolve(const char *name);

    std::filesystem::path m_folder;
    vox::SharedLibrary m_library;
};

} // namespace qb
