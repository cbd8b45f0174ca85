#pragma once

#include "common/text.h"

#include <cstdint>
#include <string>

namespace vox {

// Copies one file into a folder (or onto a file), replacing a file of the same name. Make one
// copier per file; after a false answer the last error says what went wrong.
class FileCopier
{
public:
    // True when the copy is complete or there was nothing to do (the source already is the target).
    bool Copy(const std::string &source, const std::string &destination);

    const Text &lastErrorText() const { return m_lastErrorText; }
    std::uint32_t lastErrorCode() const { return m_lastErrorCode; }

private:
    void copyFile(const std::string &source, const std::string &target);

    Text m_lastErrorText = VOX_TEXT("CoreTexts", "No error");
    std::uint32_t m_lastErrorCode = 0;
};

} // namespace vox
