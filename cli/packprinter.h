#pragma once

#include "burner/pack/packedimagereport.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace vox::cli {

// vxtool inspect's report of a packed image, as text or JSON.
void PrintPackedImage(const qb::PackedImageReport &report, std::ostream &out);
nlohmann::json PackedImageJson(const qb::PackedImageReport &report);

} // namespace vox::cli
