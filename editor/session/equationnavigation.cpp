/*
 * Works out the equation to select without changing the workspace.
 */
#include "editor/session/equationnavigation.h"

namespace vox {

int NextEquation(const Workspace &workspace)
{
    const int current = workspace.currentEquation;
    // A negative index must leave here, before it is used as a subscript below; the last equation
    // also stays.
    if (current < 0 || current >= kEquationCount - 1)
        return current;
    const CSoundList &playlist = workspace.equations[static_cast<std::size_t>(current)];
    return playlist.count() > 0 ? current + 1 : current;
}

int PreviousEquation(const Workspace &workspace)
{
    return workspace.currentEquation > 0 ? workspace.currentEquation - 1 : workspace.currentEquation;
}

} // namespace vox
