#pragma once

#include "burner/download/detachablereports.h"
#include "burner/download/downloadsink.h"
#include "burner/download/flashchoice.h"
#include "burner/download/posteddownloadsink.h"
#include "burner/download/quickburnerservices.h"
#include "burner/driver/cusbcmd.h"
#include "common/qt/windowmessagesink.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QPushButton;

namespace vox {
class WorkerThread;
}

namespace qb {

class CTextProgressCtrl;

// The modal progress dialog that writes one file into the flash (the pack writer's packed
// image): file name, total length, bytes sent and bytes remaining, a text progress bar, and
// Exit, which stops the worker at its next check. It ends with OK when the worker ended by
// itself and with cancel after Exit; the download succeeded only when Succeeded() says so.
class C_USBDownloadDlg : public QDialog, private DownloadSink
{
    Q_OBJECT
public:
    explicit C_USBDownloadDlg(const QuickBurnerServices &services, QWidget *parent = nullptr);
    using QDialog::windowTitle; // not the worker's report of the same name
    ~C_USBDownloadDlg() override;

    // Keeps the parameters and loads the driver; false after telling the user. The dialog is
    // not shown after a false.
    bool PrepareDownload(int memoryType, const std::string &path, std::uint32_t startAddress);

    bool Succeeded() const { return m_outcome->resultFlag == 0; }
    // What the read-back found, or why the write failed; read after the dialog has ended.
    const std::string &Note() const { return m_outcome->note; }
    // Exit found the programmer's call still running after CloseWaitLimit and left it to finish.
    bool WorkerLeftRunning() const { return m_workerLeft; }
    void SetEraseWholeChip(bool whole) { m_eraseWholeChip = whole; }

    bool IsWorkerRunning() const;

    // Exit: stops the worker at its next check, waits for it (at most 5 s: a programmer call
    // that does not return is left to finish, and the module may be partly written) and closes
    // with cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onWorkerFinished();

    // The worker's reports, on the window's thread.
    void progress(std::uint32_t done, std::uint32_t total) override;
    void windowTitle(const std::string &text) override;
    void label(const std::string &text) override;
    void openAttempt(int attempt, int attempts) override;
    void eraseStarted(bool measured) override;
    void eraseFinished() override;

    // What the worker leaves: set by it, read once it has ended.
    struct Outcome
    {
        std::atomic<int> resultFlag{1}; // 0 once the worker has written the whole file
        std::string note;
    };

    QuickBurnerServices m_services;
    std::shared_ptr<C_USBCmd> m_driver; // shared with the worker, which may outlive the dialog
    QLabel *m_fileName;
    QLabel *m_total;
    QLabel *m_sent;
    QLabel *m_remaining;
    CTextProgressCtrl *m_progress;
    QPushButton *m_exit;

    bool m_erasing = false;

    QString m_label; // shown in the file name field at each progress notification
    std::string m_path;
    int m_memoryType = 0;
    std::uint32_t m_startAddress = 0;
    bool m_started = false;
    bool m_cancelling = false;
    bool m_eraseWholeChip = false;
    bool m_workerLeft = false;
    std::shared_ptr<Outcome> m_outcome{std::make_shared<Outcome>()};

    PostedDownloadSink m_postedSink;
    vox::WindowMessageSink m_postedMessages;
    std::shared_ptr<DetachableReports> m_reports{std::make_shared<DetachableReports>(m_postedSink, m_postedMessages)};
    std::shared_ptr<std::atomic<bool>> m_cancel{std::make_shared<std::atomic<bool>>(false)};
    std::unique_ptr<vox::WorkerThread> m_worker; // last: joined before anything it uses goes
};

} // namespace qb
