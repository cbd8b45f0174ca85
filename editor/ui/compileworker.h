#pragma once

#include "common/userport.h"
#include "editor/audio/soundencoder.h"
#include "editor/image/compilecommand.h"
#include "editor/project/workspace.h"

#include <QObject>

#include <memory>
#include <thread>

namespace vox {

// Runs "Compile (Save BIN)" on a thread of its own, on a copy of the workspace taken when it
// starts, so the window stays live and the user may go on looking at the project. Progress and
// the end arrive as queued signals on the window thread; the compile's messages go to `sink`.
class CompileWorker : public QObject
{
    Q_OBJECT

public:
    explicit CompileWorker(MessageSink &sink, QObject *parent = nullptr);
    ~CompileWorker() override; // waits for a running compile

    // False when a compile runs already.
    bool start(const Workspace &workspace, std::unique_ptr<SoundEncoder> encoder, int jobs);
    bool isRunning() const { return m_running; }
    const CompileResult &result() const { return m_result; }

signals:
    // Sounds encoded of total.
    void progressed(int done, int total);
    void finished();

private:
    void compile(int jobs);
    void workDone();

    MessageSink &m_sink;
    std::unique_ptr<Workspace> m_snapshot;
    std::unique_ptr<SoundEncoder> m_encoder;
    CompileResult m_result;
    bool m_running = false;
    std::thread m_thread;
};

} // namespace vox
