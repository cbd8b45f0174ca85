#pragma once

#include "editor/session/companionprograms.h"

#include <filesystem>

namespace vox {

// Starts the programs the editor hands work to, without waiting for them. Tests record instead.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // False when the program could not be started.
    virtual bool startDetached(const ProgramStart &start) = 0;
    // Opens a document in the desktop's program for it; false when it could not be opened.
    virtual bool openDocument(const std::filesystem::path &document) = 0;
};

// The desktop's way: a detached process, and the desktop's default program for a document.
class DesktopLauncher : public ProgramLauncher
{
public:
    bool startDetached(const ProgramStart &start) override;
    bool openDocument(const std::filesystem::path &document) override;
};

} // namespace vox
