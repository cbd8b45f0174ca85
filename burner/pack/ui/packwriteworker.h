#pragma once

#include "burner/pack/packsettings.h"
#include "burner/pack/ui/postedpackprogress.h"
#include "common/qt/workerthread.h"

#include <QObject>

#include <atomic>
#include <filesystem>

namespace vox {
class MessageSink;
}

namespace qb {

class ConverterLibraries;
class PackWriterView;

// The pack writer's Write with its conversions on a worker, so that the window stays live while
// long sounds are converted: the refusals on the window thread, the conversions and the packing
// on the worker (their reports posted to the view, one step per file), then the flash write on
// the window thread through the view.
class PackWriteWorker : public QObject
{
    Q_OBJECT
public:
    // `port` takes the window thread's messages; `workerMessages` those of the worker (any
    // thread may call it). All of them outlive this object.
    PackWriteWorker(ConverterLibraries &converters, vox::MessageSink &port, vox::MessageSink &workerMessages,
                    PackWriterView &view);
    // Stops the conversions at the next file and waits for the worker.
    ~PackWriteWorker() override;

    // Starts Write on `settings` (read from the pane), packing into `packedFile` with the
    // converted files under `temporaryFolder`. False when Write runs already or refused to
    // start (the user was told why); otherwise finished() follows.
    bool Start(const PackSettings &settings, const std::filesystem::path &packedFile,
               const std::filesystem::path &temporaryFolder);
    // From Start until finished(), the flash write included.
    bool IsRunning() const { return m_running; }
    // Stops the conversions at the next file and handles the window's events until the worker
    // has ended. Nothing is written to the flash then.
    void CancelAndWait();

signals:
    // Write has ended; `written` when the flash holds the packed image.
    void finished(bool written);

private:
    void conversionsEnded();

    ConverterLibraries &m_converters;
    vox::MessageSink &m_port;
    vox::MessageSink &m_workerMessages;
    PackWriterView &m_view;
    PostedPackProgress m_progress;
    PackSettings m_settings;
    std::filesystem::path m_packedFile;
    std::filesystem::path m_temporaryFolder;
    std::atomic<bool> m_cancel{false};
    bool m_packed = false; // set by the worker, read after it has ended
    bool m_running = false;
    vox::WorkerThread m_thread; // last: joined before anything it uses goes
};

} // namespace qb
