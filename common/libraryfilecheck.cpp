#include "common/libraryfilecheck.h"

#include "common/inputfile.h"
#include "common/pathtext.h"

namespace vox {

bool CheckLibraryFile(const std::filesystem::path &path, Text &error)
{
    InputFile file;
    if (!file.open(path)) {
        error = file.errorString();
        return false;
    }
    const Text problem = LibraryHeaderProblem(file);
    if (problem.empty())
        return true;
    //: %1 is a library file, %2 why it cannot be loaded
    error = VOX_TEXT("CoreTexts", "Cannot load %1: %2").arg(Utf8FromPath(path)).arg(problem);
    return false;
}

} // namespace vox
