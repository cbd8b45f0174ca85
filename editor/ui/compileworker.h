#pragma once

#include "common/userport.h"
#include "editor/audio/soundencoder.h"
#include "editor/image/compilecommand.h"
#include "editor/project/workspace.h"
#include "common/qt/workerthread.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace vox {

// Runs "Compile (Save BIN)" on a thread of its own over the command's copy of the workspace,
// taken when it starts, so the window stays live. Progress and the end arrive as queued signals
// on the window thread; the compile's messages go to `sink`.
class CompileWorker : public QObject
{
    Q_OBJECT

public:
    explicit CompileWorker(MessageSink &sink, QObject *parent = nullptr);
    ~CompileWorker() override; // cancels a running compile and waits for it

    // False when a compile runs already.
    // `imagePath`: where the image goes; empty: beside the project file.
    bool start(const Workspace &workspace, std::unique_ptr<SoundEncoder> encoder, int jobs,
               const std::string &imagePath = {});
    bool isRunning() const { return m_thread.isRunning(); }
    const CompileResult &result() const { return m_result; }

signals:
    // Sounds encoded of total.
    void progressed(int done, int total);
    void finished();

private:
    MessageSink &m_sink;
    std::unique_ptr<SoundEncoder> m_encoder;
    std::unique_ptr<CompileCommand> m_command;
    CompileResult m_result;
    std::atomic<bool> m_cancel{false};
    WorkerThread m_thread; // declared last: waited for before the rest goes
};

} // namespace vox
