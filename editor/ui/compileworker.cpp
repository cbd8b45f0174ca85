#include "editor/ui/compileworker.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace vox {
namespace {

// Hands the compile's messages to a sink; Compile asks no questions.
class SinkPort : public UserPort
{
public:
    explicit SinkPort(MessageSink &sink) : m_sink(sink) {}

    void showMessage(const std::string &caption, const std::string &text, MessageIcon icon) override
    {
        m_sink.showMessage(caption, text, icon);
    }
    FileChoice chooseFilesToOpen(const std::string &, bool) override { return FileChoice::cancelled(); }
    std::optional<std::string> chooseFileToSave(const std::string &, const std::string &) override
    {
        return std::nullopt;
    }
    bool confirm(const std::string &, const std::string &) override { return false; }
    std::optional<int> pickFromList(const std::string &, const std::vector<std::string> &) override
    {
        return std::nullopt;
    }
    std::optional<int> chooseSilence(int) override { return std::nullopt; }
    std::optional<int> chooseRate(const std::vector<int> &) override { return std::nullopt; }

private:
    MessageSink &m_sink;
};

// The compile yields to the window thread when the processor is busy, so the window keeps
// answering; the encoder threads it starts inherit this.
void LowerThisThreadsPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

} // namespace

CompileWorker::CompileWorker(MessageSink &sink, QObject *parent)
    : QObject(parent)
    , m_sink(sink)
{
}

CompileWorker::~CompileWorker()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool CompileWorker::start(const Workspace &workspace, std::unique_ptr<SoundEncoder> encoder, int jobs)
{
    if (m_running)
        return false;
    if (m_thread.joinable())
        m_thread.join();
    m_snapshot = std::make_unique<Workspace>(workspace);
    m_encoder = std::move(encoder);
    m_result = {};
    m_running = true;
    m_thread = std::thread([this, jobs] { compile(jobs); });
    return true;
}

// On the compile's own thread: touches nothing the window thread uses until workDone.
void CompileWorker::compile(int jobs)
{
    LowerThisThreadsPriority();
    SinkPort port(m_sink);
    CompileSettings settings;
    settings.jobs = jobs;
    settings.progress = [this](int done, int total) { emit progressed(done, total); };
    m_result = CompileCommand(*m_snapshot, port, *m_encoder).Compile(settings);
    // Letting go of the codec library waits for it; that wait belongs here, not on the window thread.
    m_encoder.reset();
    m_snapshot.reset();
    QMetaObject::invokeMethod(this, &CompileWorker::workDone, Qt::QueuedConnection);
}

void CompileWorker::workDone()
{
    m_thread.join();
    m_running = false;
    emit finished();
}

} // namespace vox
