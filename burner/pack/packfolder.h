#pragma once

#include "common/text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qb {

// The folder where Write leaves its packed image: one of the user's own (the runtime folder,
// else the cache folder, then "quickburner" inside), readable by the user alone. A shared
// temporary folder would let another user put a link where the packed image goes.
// Nothing when it cannot be made or is not the user's own folder; `error` then says why.
std::optional<std::filesystem::path> UserPackFolder(vox::Text &error);

} // namespace qb
