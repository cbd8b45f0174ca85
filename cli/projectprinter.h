#pragma once

#include "editor/project/workspace.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace vox::cli {

// How `vxtool info` shows a project: readable text, or JSON with the model's field names.
class ProjectPrinter
{
public:
    static nlohmann::json toJson(const CSound &sound);
    static nlohmann::json toJson(const CSoundList &list);
    static nlohmann::json toJson(const Workspace &workspace);

    static void printText(const Workspace &workspace, std::ostream &out);
};

} // namespace vox::cli
