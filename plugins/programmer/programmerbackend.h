#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb::programmer {

// One way of reaching a flash chip. The driver's exported functions run one back end per
// session, from Open to Close.
class ProgrammerBackend
{
public:
    virtual ~ProgrammerBackend() = default;

    virtual bool open() = 0;
    virtual bool setFlashInfo(int code) = 0;
    virtual bool eraseChip() = 0;
    // Erases the erase blocks that hold `count` bytes from `address`, and no others.
    virtual bool eraseRange(std::uint32_t address, std::uint32_t count) = 0;
    // Writes `count` bytes at `address`; `written` receives the count that reached the chip.
    virtual bool program(const std::uint8_t *data, std::uint32_t count, std::uint32_t address,
                         std::uint32_t &written) = 0;
    virtual void close() = 0;
    // Copies `count` bytes of the chip from `address` into `data`.
    virtual bool read(std::uint8_t *data, std::uint32_t count, std::uint32_t address) = 0;

    // The chip on the programmer, known once open: its name and its size in bytes.
    virtual std::string chipName() const = 0;
    virtual std::uint32_t chipSize() const = 0;
    // The chip definitions the last open found matching when it could not choose among them.
    virtual std::vector<std::string> chipCandidates() const { return {}; }

    // Why the last step failed, for the driver's note on standard error.
    const std::string &errorString() const { return m_error; }
    // The last open failed because another session has the programmer: retrying at once
    // cannot help.
    bool busy() const { return m_busy; }
    // The last open failed because of the settings: trying again without changing them cannot help.
    bool settingsWrong() const { return m_settingsWrong; }

protected:
    bool fail(std::string error)
    {
        m_error = std::move(error);
        m_busy = false;
        m_settingsWrong = false;
        return false;
    }
    bool failBusy(std::string error)
    {
        fail(std::move(error));
        m_busy = true;
        return false;
    }
    bool failSettings(std::string error)
    {
        fail(std::move(error));
        m_settingsWrong = true;
        return false;
    }

private:
    std::string m_error;
    bool m_busy = false;
    bool m_settingsWrong = false;
};

} // namespace qb::programmer
