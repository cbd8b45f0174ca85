#include "cli/commands.h"

#include <CLI/CLI.hpp>

namespace vox::cli {

void RegisterProjectCommands(CLI::App &, int &)
{
}

} // namespace vox::cli
