#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb {

// One programmer the user can choose: the simulated chip or one of flashrom's SPI programmers.
struct ProgrammerEntry
{
    std::string kind;       // "sim" or "flashrom"
    std::string name;       // flashrom's programmer name; empty for the simulated chip
    std::string label;      // as the list shows it
    std::string fieldLabel; // what the entry's field holds: "Chip file", "Device or port"
    std::string fieldHint;  // an example of the field, shown while it is empty
};

// The programmers the driver's setting RK4500_PROGRAMMER can name, and the setting for each.
class ProgrammerCatalog
{
public:
    // The simulated chip first, then flashrom's programmers when the driver has that back end
    // (`backends` as the driver lists them; an empty list is taken as the simulated chip alone).
    static std::vector<ProgrammerEntry> Entries(const std::vector<std::string> &backends);

    // The setting for `entry` with its field: "sim", "sim:PATH", "flashrom:ch341a_spi",
    // "flashrom:serprog:dev=/dev/ttyUSB0:115200".
    static std::string Setting(const ProgrammerEntry &entry, const std::string &field);

    // The entry (its index in `entries`) and the field that `setting` names; none when no entry
    // of the list matches.
    static std::optional<std::pair<std::size_t, std::string>> Find(const std::vector<ProgrammerEntry> &entries,
                                                                  const std::string &setting);
};

} // namespace qb
