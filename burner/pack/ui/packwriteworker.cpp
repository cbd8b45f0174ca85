/*
 * Splits one pack write between two threads. Start makes the refusals on the caller's thread, the
 * lambda converts and packs on the worker, and conversionsEnded writes the flash once the thread
 * has finished. Each stage builds its own PackWriteCommand, so settings, paths and the packing
 * result pass between them in members, set before the thread starts or read after it ends.
 * m_cancel is atomic because it is set while the worker runs.
 */
#include "burner/pack/ui/packwriteworker.h"

#include "burner/pack/packwritecommand.h"
#include "burner/pack/packwriterview.h"

namespace qb {

PackWriteWorker::PackWriteWorker(ConverterLibraries &converters, vox::MessageSink &port,
                                 vox::MessageSink &workerMessages, PackWriterView &view)
    : m_converters(converters), m_port(port), m_workerMessages(workerMessages), m_view(view), m_progress(this, view)
{
    connect(&m_thread, &vox::WorkerThread::finished, this, &PackWriteWorker::conversionsEnded);
}

PackWriteWorker::~PackWriteWorker()
{
    m_cancel = true; // m_thread's destructor waits for the file being converted
}

bool PackWriteWorker::Start(const PackSettings &settings, const std::filesystem::path &packedFile,
                            const std::filesystem::path &temporaryFolder)
{
    if (m_running)
        return false;
    PackWriteCommand check(m_converters, m_port, m_view, temporaryFolder);
    if (!check.CheckWrite(settings))
        return false;
    m_settings = settings;
    m_packedFile = packedFile;
    m_temporaryFolder = temporaryFolder;
    m_cancel = false;
    m_packed = false;
    m_running = m_thread.start([this] {
        PackWriteCommand command(m_converters, m_workerMessages, m_view, m_temporaryFolder);
        command.setProgress(m_progress);
        command.setCancel(&m_cancel);
        m_packed = command.ConvertForWrite(m_settings, m_packedFile);
    });
    return m_running;
}

void PackWriteWorker::CancelAndWait()
{
    m_cancel = true;
    m_thread.waitWithEvents();
}

void PackWriteWorker::conversionsEnded()
{
    bool written = false;
    // A cancel can arrive after the last conversion, with m_packed already true, so both are
    // tested.
    if (m_packed && !m_cancel) {
        PackWriteCommand command(m_converters, m_port, m_view, m_temporaryFolder);
        written = command.WritePacked(m_settings, m_packedFile);
    }
    // Cleared before the signal, so that a slot called from it can Start again.
    m_running = false;
    emit finished(written);
}

} // namespace qb
