/*
 * Turns the user's programmer setting into a back end object. make asks ProgrammerSettings for the
 * chosen kind and its remaining text, then builds either a SimulatedFlash from the options
 * simOptions gathers, or a FlashromProgrammer when the build includes one. A setting that cannot
 * be used ends in a null result with the reason in error, which the driver's Open reports as a
 * settings error.
 */
#include "plugins/programmer/programmerchoice.h"

#include "common/flashsize.h"
#include "common/pathtext.h"
#include "common/programmersettings.h"

#ifdef VOX_HAVE_FLASHROM
#include "plugins/programmer/flashromprogrammer.h"
#endif

namespace qb::programmer {

bool ProgrammerChoice::flashromAvailable()
{
#ifdef VOX_HAVE_FLASHROM
    return true;
#else
    return false;
#endif
}

std::optional<SimulatedFlash::Options> ProgrammerChoice::simOptions(const std::string &chipFile, std::string &error)
{
    SimulatedFlash::Options options;
    options.chipFile = vox::PathFromUtf8(chipFile);
    // Without a size setting chipSize stays empty, and the simulator takes the size of an existing
    // chip file or its default for a new one.
    if (const auto size = ProgrammerSettings::value(SimSizeSetting)) {
        const std::optional<vox::FlashSize> flash = vox::FlashSizeNamed(*size);
        if (!flash) {
            error = std::string(SimSizeSetting) + " must be one of " + vox::FlashSizeNameList(", ");
            return std::nullopt;
        }
        options.chipSize = vox::FactsOf(*flash).capacityBytes;
    }
    std::string faultError;
    // An unset setting parses as an empty list, which gives no faults.
    const auto faults = SimFaults::parse(ProgrammerSettings::value(SimFaultsSetting).value_or(""), faultError);
    if (!faults) {
        error = std::string(SimFaultsSetting) + ": " + faultError;
        return std::nullopt;
    }
    options.faults = *faults;
    const std::string timing = ProgrammerSettings::value(SimTimingSetting).value_or("off");
    if (timing != "realistic" && timing != "off") {
        error = std::string(SimTimingSetting) + " must be \"realistic\" or \"off\"";
        return std::nullopt;
    }
    options.realisticTiming = timing == "realistic";
    return options;
}

std::unique_ptr<ProgrammerBackend> ProgrammerChoice::make(std::string &error)
{
    const std::optional<ProgrammerSettings::Choice> chosen = ProgrammerSettings::programmer(error);
    if (!chosen)
        return nullptr;
    const ProgrammerSettings::Choice &setting = *chosen;
    if (setting.kind == "sim") {
        const auto chipFile = ProgrammerSettings::simChipFile(error);
        const auto options = chipFile ? simOptions(vox::Utf8FromPath(*chipFile), error) : std::nullopt;
        if (!options)
            return nullptr;
        return std::make_unique<SimulatedFlash>(*options);
    }
    if (setting.kind == "flashrom") {
#ifdef VOX_HAVE_FLASHROM
        // Only the first colon separates, so parameters may hold more of them:
        // serprog:dev=/dev/ttyUSB0:115200 gives the name serprog and the parameters
        // dev=/dev/ttyUSB0:115200. Without a colon, substr takes the whole text as the name.
        const auto colon = setting.rest.find(':');
        const std::string name = setting.rest.substr(0, colon);
        if (name.empty()) {
            error = "flashrom needs a programmer name, as in flashrom:ch341a_spi";
            return nullptr;
        }
        const std::string parameters = colon == std::string::npos ? "" : setting.rest.substr(colon + 1);
        return std::make_unique<FlashromProgrammer>(name, parameters,
                                                    ProgrammerSettings::value(FlashromChipSetting).value_or(""));
#else
        // The kind is recognised even in this build, so the user learns the real reason instead of
        // being told the setting is malformed.
        error = "this driver was built without the flashrom back end";
        return nullptr;
#endif
    }
    error = std::string(ProgrammerSetting) + " must be sim[:PATH] or flashrom:PROGRAMMER[:PARAMS], not \""
        + setting.kind + "\"";
    return nullptr;
}

} // namespace qb::programmer
