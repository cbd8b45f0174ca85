#pragma once

#include "editor/image/compilecommand.h"
#include "editor/project/workspace.h"
#include "tests/image/fakeencoder.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox::test {

// A project folder demo.vxproj with its sound folder, and a program folder holding a 68-byte
// silence10ms.wav and a blank code file, around a workspace in the state New leaves it in.
// Sound files hold deterministic bytes, which the fake encoder copies as their encoding.
class CompileFixture
{
public:
    CompileFixture();

    // Writes a sound file of `size` bytes into the sound folder and appends it to the library.
    CSound &addSound(const std::string &name, std::size_t size, int sampleRate = 16000);
    CompileResult compile(int jobs = 2);
    std::vector<std::uint8_t> image() const;
    // The bytes every sound file of this fixture holds: `size` bytes seeded by the name.
    static std::vector<std::uint8_t> soundBytes(const std::string &name, std::size_t size);

    std::filesystem::path programFolder() const { return m_folder / "program"; }
    std::filesystem::path soundFolder() const { return workspace.soundFolderPath; }
    std::filesystem::path imagePath() const { return workspace.projectFilePath + ".bin"; }
    std::filesystem::path folder() const { return m_folder.path(); }

    TemporaryFolder m_folder;
    Workspace workspace;
    ScriptedPort port;
    FakeEncoder encoder;
};

// Writes `bytes` to `path`.
void WriteFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);

} // namespace vox::test
