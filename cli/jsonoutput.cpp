/*
 * Writes JSON with a two-space indent and non-ASCII characters left unescaped.
 */
#include "cli/jsonoutput.h"

namespace vox::cli {

void PrintJson(const nlohmann::json &json, std::ostream &out)
{
    out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace vox::cli
