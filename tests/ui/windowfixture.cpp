#include "tests/ui/windowfixture.h"

#include "tests/image/compilefixture.h"
#include "tests/image/fakeencoder.h"

namespace vox::test {

WindowTest::WindowTest()
    : workspace(folder / "program")
{
    std::filesystem::create_directories(programFolder());
    WriteFile(workspace.silenceFilePath, CompileFixture::soundBytes("silence", 68));
    WriteFile(workspace.externalCodeFilePath, std::vector<std::uint8_t>(256, 0xFF));

    EditorServices services;
    services.programFolder = programFolder();
    services.programPath = programFolder() / "voxbuilder";
    services.makeEncoder = [] { return std::make_unique<FakeEncoder>(); };
    services.launcher = &launcher;
    services.compileJobs = 2;
    services.previewClock = clock;
    services.soundOutput = output;
    window = std::make_unique<CVoxBuilderDlg>(workspace, port, services);
    window->show();
}

WindowTest::~WindowTest()
{
    window.reset();
}

void WindowTest::newProject(const std::string &name)
{
    port.saveAnswers.push_back((folder / name).string());
    window->runCommand(CommandId::NewProject);
}

void WindowTest::addSound(const std::string &name, std::size_t size)
{
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.name = name;
    sound.path = workspace.soundFilePath(name);
    sound.sampleRate = 16000;
    sound.lengthMs = 1000;
    WriteFile(sound.path, CompileFixture::soundBytes(name, size));
    workspace.soundLibrary.addTail(sound);
    window->RefreshLibraryView();
}

} // namespace vox::test
