/*
 * Builds the project on disk that the image tests compile and gives them access to the result. The
 * constructor lays out the program and project folders, addSound puts a file and its library entry
 * in place together, and compile runs the command on that workspace. The contents come from
 * soundBytes, so a test can recompute what it expects to find in the image.
 */
#include "tests/image/compilefixture.h"

#include "common/fileread.h"
#include "common/savefile.h"

#include <stdexcept>

namespace vox::test {

void WriteFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    Text error;
    if (!SaveFile::writeWhole(path, bytes, error))
        throw std::runtime_error(error.english());
}

// The workspace takes its program path from m_folder, so m_folder must stay declared before it.
CompileFixture::CompileFixture() : workspace(m_folder / "program")
{
    std::filesystem::create_directories(programFolder());
    WriteFile(workspace.silenceFilePath, soundBytes("silence", 68));
    WriteFile(workspace.externalCodeFilePath, std::vector<std::uint8_t>(256, 0xFF));

    const auto projectFolder = m_folder / "demo.vxproj";
    workspace.projectFilePath = (projectFolder / "demo.vxproj").string();
    workspace.soundFolderPath = workspace.projectFilePath + ".sound";
    std::filesystem::create_directories(workspace.soundFolderPath);
    workspace.projectOpen = true;
    workspace.ResetRecordsForNew();
}

// The name is hashed into a seed for a simple generator, so equal names give equal bytes and a
// shorter size gives a prefix of a longer one.
std::vector<std::uint8_t> CompileFixture::soundBytes(const std::string &name, std::size_t size)
{
    std::uint32_t state = 2166136261u;
    for (char c : name)
        state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::vector<std::uint8_t> bytes(size);
    for (auto &byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

CSound &CompileFixture::addSound(const std::string &name, std::size_t size, int sampleRate)
{
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.name = name;
    sound.path = workspace.soundFilePath(name);
    sound.sampleRate = sampleRate;
    sound.lengthMs = 1000;
    WriteFile(sound.path, soundBytes(name, size));
    workspace.soundLibrary.addTail(sound);
    return *workspace.soundLibrary.entryAt(workspace.soundLibrary.count() - 1);
}

CompileResult CompileFixture::compile(int jobs)
{
    CompileSettings settings;
    settings.jobs = jobs;
    return CompileCommand(workspace, port, encoder).Compile(settings);
}

std::vector<std::uint8_t> CompileFixture::image() const
{
    std::vector<std::uint8_t> bytes;
    Text error;
    ReadWholeFile(imagePath(), bytes, error);
    return bytes;
}

} // namespace vox::test
