#pragma once

#include "common/savefile.h"
#include "common/userport.h"
#include "editor/audio/soundencoder.h"
#include "editor/image/parallelencoder.h"
#include "editor/project/workspace.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace vox {

struct CompileSettings
{
    int jobs = 0;                       // encoder jobs at once; 0 = one per core
    ParallelEncoder::Progress progress; // sounds encoded of total, on the compiling thread
    // Set from any thread to stop the compile. It is honoured until the image is created; the
    // writing that follows takes moments and runs to its end.
    const std::atomic<bool> *cancel = nullptr;
    // Where the image's bytes go on their way to the disk; nullptr for the disk itself. Tests
    // put a device here that fails part-way.
    SaveDevice *imageDevice = nullptr;
    // Where the image goes; empty: beside the project file (NAME.vxproj.bin). A read-only project
    // has its image written where the user chooses.
    std::string imagePath;
};

struct CompileResult
{
    enum class Outcome {
        Complete, // the image is whole (a size message may still have said it needs a bigger flash)
        Stopped,  // the command stopped while writing the image: after a failure the previous image
                  // is as it was; in external mode without a usable external file, the image was
                  // written without its external code window
        Refused,  // the command stopped before writing the image; the previous image is as it was
        Cancelled, // the user cancelled before the image was written; the previous image is as it was
    };
    Outcome outcome = Outcome::Refused;
    std::string imagePath;
    std::uint64_t imageLength = 0; // the padded length, once known
};

// "Compile (Save BIN)" and "Load External BIN". Compile writes projectFilePath + ".bin" from the
// workspace and the "Flash" selector and tells the user every step's outcome through the sink.
// Library sounds are encoded in parallel; the image is assembled in library order, so it is the
// same byte for byte whatever the number of jobs.
//
// The command keeps its own copy of the workspace, taken when it is made: make it on the window
// thread, then run Compile() on a worker while the window stays live.
class CompileCommand
{
public:
    // The file dialogs' filter for flash images and code files.
    static constexpr const char *kBinFilter = VOX_TEXT_NOOP("CoreTexts", "BIN Files(*.bin)") "|*.bin||";

    CompileCommand(const Workspace &workspace, MessageSink &sink, SoundEncoder &encoder);

    CompileResult Compile(const CompileSettings &settings = {});

    // Lets the user choose the external code file; false when cancelled.
    static bool LoadExternalBin(Workspace &workspace, UserPort &port);

private:
    class Run;

    const Workspace m_workspace;
    MessageSink &m_sink;
    SoundEncoder &m_encoder;
};

} // namespace vox
