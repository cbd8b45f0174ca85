/*
 * Reads the comma-separated fault list into a SimFaults. Each item is split at its first equals
 * sign and matched by name; the first bad item ends the parse with an error. Empty items are
 * skipped, so an empty list gives the defaults, and a repeated counted fault keeps its last
 * number.
 */
#include "plugins/programmer/simfaults.h"

#include <charconv>
#include <sstream>

namespace qb::programmer {

// The number must fill the whole text: "12x", "+3" and empty text fail, as does a value too large
// for an int. "-1" parses but is refused by the sign check.
static bool parseCount(const std::string &text, int &count)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count >= 0;
}

std::optional<SimFaults> SimFaults::parse(const std::string &list, std::string &error)
{
    SimFaults faults;
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.empty())
            continue;
        const auto equals = item.find('=');
        const std::string name = item.substr(0, equals);
        const std::string argument = equals == std::string::npos ? "" : item.substr(equals + 1);
        // Pointing at the field to fill lets the four counted faults share one check and one
        // message.
        int *counted = name == "open-fails" ? &faults.failingOpens
            : name == "write-fails"         ? &faults.failingWrite
            : name == "write-short"         ? &faults.shortWrite
            : name == "erase-slow"          ? &faults.eraseMilliseconds
                                            : nullptr;
        if (counted) {
            if (!parseCount(argument, *counted)) {
                error = "fault \"" + item + "\" needs a count";
                return std::nullopt;
            }
        } else if (name == "flip-byte") {
            int address = 0;
            if (!parseCount(argument, address)) {
                error = "fault \"" + item + "\" needs an address";
                return std::nullopt;
            }
            faults.flippedByte = std::uint32_t(address);
        } else if (name == "unplugged" && argument.empty()) {
            faults.unplugged = true;
        } else if (name == "set-info-fails" && argument.empty()) {
            faults.setInfoFails = true;
        } else if (name == "erase-fails" && argument.empty()) {
            faults.eraseFails = true;
        } else if (name == "no-erase" && argument.empty()) {
            faults.skipErase = true;
        } else {
            error = "unknown fault \"" + item + "\"";
            return std::nullopt;
        }
    }
    return faults;
}

} // namespace qb::programmer
