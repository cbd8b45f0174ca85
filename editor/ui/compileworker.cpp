/*
 * Runs one compile at a time: start builds the encoder and command on the caller's thread, then
 * hands Compile to m_thread. Progress and the result come back through signals and m_result.
 */
#include "editor/ui/compileworker.h"

namespace vox {

CompileWorker::CompileWorker(MessageSink &sink, QObject *parent)
    : QObject(parent)
    , m_sink(sink)
{
    connect(&m_thread, &WorkerThread::finished, this, &CompileWorker::finished);
}

CompileWorker::~CompileWorker()
{
    // The compile reads this flag through settings.cancel, so it must be set before m_thread's
    // destructor waits.
    m_cancel = true;
}

bool CompileWorker::start(const Workspace &workspace, std::unique_ptr<SoundEncoder> encoder, int jobs,
                          const std::string &imagePath)
{
    if (isRunning())
        return false;
    m_encoder = std::move(encoder);
    m_command = std::make_unique<CompileCommand>(workspace, m_sink, *m_encoder);
    m_result = {};
    m_cancel = false;
    return m_thread.start([this, jobs, imagePath] {
        CompileSettings settings;
        settings.jobs = jobs;
        settings.imagePath = imagePath;
        settings.cancel = &m_cancel;
        settings.progress = [this](int done, int total) { emit progressed(done, total); };
        m_result = m_command->Compile(settings);
        // Letting go of the codec library waits for it; that wait belongs here, not on the window thread.
        m_command.reset();
        // Goes after the command, which was built on *m_encoder.
        m_encoder.reset();
    });
}

} // namespace vox
