/*
 * Looks for a help or version switch among the arguments after the program's name; one exact match
 * suffices, whatever else is given.
 */
#include "common/textonlyarguments.h"

#include <string_view>

namespace vox {

bool AsksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "--help-all"
            || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

} // namespace vox
