/*
 * Builds the list of programmers to choose from and translates between an entry with its field
 * text and the setting string the driver takes. Entries makes a fresh list for the back ends
 * given; Setting joins kind, name and field with colons, and Find undoes that by rebuilding each
 * entry's prefix with Setting and comparing. Nothing is kept between calls except the constant
 * flashrom table, so an index from Find holds only for the list it was given.
 */
#include "burner/driver/programmercatalog.h"

#include <algorithm>

namespace qb {

namespace {

constexpr const char *DeviceField = "Device or port (flashrom's parameters)";

// flashrom's SPI programmers for USB, serial and SPI ports, with an example of their parameters.
const std::vector<ProgrammerEntry> &flashromEntries()
{
    // Built once, on the first call, and handed out by reference: Entries takes begin() and end()
    // from two separate calls, and both must belong to the same vector.
    static const std::vector<ProgrammerEntry> entries = {
        {"flashrom", "ch341a_spi", "CH341A USB programmer (ch341a_spi)", DeviceField, "none needed"},
        {"flashrom", "ft2232_spi", "FTDI FT2232/FT4232H USB programmer (ft2232_spi)", DeviceField, "type=2232H,port=A"},
        {"flashrom", "serprog", "Serial flasher, Arduino or Pico (serprog)", DeviceField, "dev=/dev/ttyUSB0:115200"},
        {"flashrom", "linux_spi", "Linux SPI device, Raspberry Pi (linux_spi)", DeviceField,
         "dev=/dev/spidev0.0,spispeed=8000"},
        {"flashrom", "buspirate_spi", "Bus Pirate (buspirate_spi)", DeviceField, "dev=/dev/ttyUSB0"},
        {"flashrom", "dediprog", "Dediprog SF100/SF600 (dediprog)", DeviceField, "none needed"},
        {"flashrom", "pickit2_spi", "Microchip PICkit2 (pickit2_spi)", DeviceField, "none needed"},
        {"flashrom", "usbblaster_spi", "Altera USB-Blaster (usbblaster_spi)", DeviceField, "none needed"},
        {"flashrom", "jlink_spi", "SEGGER J-Link (jlink_spi)", DeviceField, "none needed"},
        {"flashrom", "dummy", "flashrom's emulated chip, for trying (dummy)", DeviceField,
         "emulate=MX25L6436,image=/path/chip.bin"},
    };
    return entries;
}

} // namespace

std::vector<ProgrammerEntry> ProgrammerCatalog::Entries(const std::vector<std::string> &backends)
{
    std::vector<ProgrammerEntry> entries = {
        {"sim", "", "Simulated chip (a file on this computer)", "Chip file (empty: the usual one)",
         "~/.local/share/rk4500-speechkit/simflash.bin"}};
    if (std::find(backends.begin(), backends.end(), "flashrom") != backends.end())
        entries.insert(entries.end(), flashromEntries().begin(), flashromEntries().end());
    return entries;
}

std::string ProgrammerCatalog::Setting(const ProgrammerEntry &entry, const std::string &field)
{
    std::string setting = entry.kind;
    if (!entry.name.empty())
        setting += ":" + entry.name;
    if (!field.empty())
        setting += ":" + field;
    return setting;
}

std::optional<std::pair<std::size_t, std::string>> ProgrammerCatalog::Find(const std::vector<ProgrammerEntry> &entries,
                                                                          const std::string &setting)
{
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string prefix = Setting(entries[index], "");
        if (setting == prefix)
            return std::pair{index, std::string()};
        // The colon keeps an entry from matching a longer name that merely starts like its own.
        // Only the prefix is cut off, so colons in the field survive:
        // "flashrom:serprog:dev=/dev/ttyUSB0:115200" gives "dev=/dev/ttyUSB0:115200", and "sim:"
        // gives an empty field.
        if (setting.starts_with(prefix + ":"))
            return std::pair{index, setting.substr(prefix.size() + 1)};
    }
    return std::nullopt;
}

} // namespace qb
