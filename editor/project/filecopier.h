#pragma once

#include "common/text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vox {

// Copies one file into a folder (or onto a file), replacing a file of the same name. Make one
// copier per file; after a false answer the last error says what went wrong.
class FileCopier
{
public:
    // True when the copy is complete or there was nothing to do (the source already is the target).
    bool Copy(const std::string &source, const std::string &destination);
    // Copies `source` to the file `target` in a folder the caller holds open (its anchored path);
    // messages name the target `shownTarget`.
    bool CopyTo(const std::string &source, const std::string &target, const std::string &shownTarget);

    const Text &lastErrorText() const { return m_lastErrorText; }
    std::uint32_t lastErrorCode() const { return m_lastErrorCode; }

private:
    bool run(const std::function<void()> &copy);
    void copyFile(const std::string &source, const std::string &target, const std::string &shownTarget);

    Text m_lastErrorText = VOX_TEXT("CoreTexts", "No error");
    std::uint32_t m_lastErrorCode = 0;
};

} // namespace vox
