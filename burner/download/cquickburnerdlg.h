#pragma once

#include "burner/download/detachablereports.h"
#include "burner/download/downloadsink.h"
#include "burner/download/flashchoice.h"
#include "burner/download/loggedmessagesink.h"
#include "burner/download/posteddownloadsink.h"
#include "burner/download/quickburnerservices.h"
#include "burner/download/sessionlog.h"
#include "burner/driver/cusbcmd.h"
#include "common/qt/windowmessagesink.h"
#include "burner/pack/converterlibraries.h"
#include "burner/pack/packwriterview.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vox {
class WorkerThread;
}

namespace qb {

class PackWriteWorker;
class PackWriterPane;

// QuickBurner's main window: the download pane (flash size, Connect, Disconnect, the file,
// Download, the status text, the progress bar and the status line) and the pack writer's pane,
// kept out of view unless ShowPackWriter() is called. Downloads run on a worker; the window
// stays live meanwhile. The pack writer's Write converts on a worker too and writes through the
// progress dialog.
class CQuickBurnerDlg : public QDialog, private DownloadSink, private PackWriterView
{
    Q_OBJECT
public:
    explicit CQuickBurnerDlg(const QuickBurnerServices &services, QWidget *parent = nullptr);
    using QDialog::windowTitle; // not the worker's report of the same name
    ~CQuickBurnerDlg() override;

    void SetFilePath(const QString &path);
    bool IsDownloadRunning() const;
    // From the pack writer's Write until its flash write has ended.
    bool IsWriteRunning() const;
    // The status text as the program builds it, lines separated by "\r\n"; empty at start.
    std::string StatusText() const;

    void OnConnect();
    void OnDisconnect();
    void OnBrowse();
    void OnDownload();
    void OnAbout();
    // "Programmer…": chooses the programmer the driver uses.
    void OnProgrammer();
    // "Read chip to file…": saves as many bytes of the chip as the flash size holds.
    void OnReadChip();
    // The pack writer's Write; it does nothing while the pack writer's pane is out of view.
    void OnWrite();

    // Widens the window so that the pack writer's pane shows beside the download pane.
    void ShowPackWriter();

    // Closing asks first while a download runs; a yes stops it between chunks and waits for it,
    // at most CloseWaitLimit: a programmer call that does not return then is left to finish on
    // its own, and the window closes saying that the module may be partly written.
    void done(int result) override;
    // A programmer call was left running at the close: the process must end without waiting
    // for it (main() ends it at once).
    bool WorkerLeftRunning() const { return m_workerLeft; }
    // Keeps the pack writer's settings (also done when the window goes).
    void SaveSettings();
    // "Open Log": shows the session log.
    void OnOpenLog();
    const SessionLog &Log() const { return m_log; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void downloadFinished();
    void writeFinished();

private:
    QWidget *makeDownloadPane();
    void startUp();
    FlashChoice flashChoice() const;
    void startWorker(const std::string &path);
    void addMenuItems();
    // A download or the pack writer's Write runs: the programmer and the buttons are theirs.
    bool busy() const;
    void updateButtons();
    void showStopping();
    void onWorkerFinished();
    // Hands the worker's reports and the programmer to work on the worker thread, so that work
    // left running at the close never reaches this window.
    bool startWork(std::function<void(C_USBCmd &, DetachableReports &, const std::atomic<bool> &)> work);
    // The image's file name, size and SHA-256 for the log.
    static std::string describeImage(const std::filesystem::path &path);
    // The programmer's setting, as the log names it.
    static std::string programmerSetting();

    // The worker's reports, on the window's thread.
    void progress(std::uint32_t done, std::uint32_t total) override;
    void status(const DownloadStatus &status) override;
    void statusLine(const std::string &text) override;
    void openAttempt(int attempt, int attempts) override;
    void barPosition(int position) override;
    void eraseStarted(bool measured) override;
    void eraseFinished() override;

    // The pack writer's reports (the status line and the bar are the download's too).
    void setBusy(bool busy) override;
    void filesConverted(std::size_t done, std::size_t total) override;
    std::optional<vox::FlashSize> flashSize() const override { return flashChoice(); }
    bool writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t startAddress,
                      std::string &note) override;
    void leaveWorker();

    QuickBurnerServices m_services;
    std::shared_ptr<C_USBCmd> m_driver; // shared with the worker, which may outlive the window
    ConverterLibraries m_converters;

    QComboBox *m_flashSize;
    QPushButton *m_connect;
    QPushButton *m_disconnect;
    QLineEdit *m_filePath;
    QPushButton *m_browse;
    QPushButton *m_download;
    QPlainTextEdit *m_statusText;
    QProgressBar *m_progress;
    QLabel *m_statusLine;
    PackWriterPane *m_pane;
    QList<QAction *> m_programmerActions; // greyed while a worker has the programmer
    QAction *m_eraseWholeChip;

    std::optional<DownloadStatus> m_status; // none until a command or download sets one
    bool m_downloadEnabled = false; // by Connect, until Disconnect
    bool m_paneFilled = false;
    bool m_closing = false;
    bool m_asking = false; // the close question is up
    bool m_flashChanged = false; // the running download has begun its erase
    std::uint32_t m_flashStartAddress = 0; // replaced only by the pack writer's Write
    FlashChoice m_downloadFlashSize;
    bool m_erasing = false;
    bool m_eraseMeasured = false;
    bool m_workerLeft = false;
    std::string m_lastStatusLine; // the log has one line per change
    std::string m_downloadRecord; // the running download's image, for the log
    QElapsedTimer m_downloadClock;

    SessionLog m_log;
    PostedDownloadSink m_postedSink;
    vox::WindowMessageSink m_postedMessages;
    LoggedMessageSink m_workerMessages; // the workers' messages, logged, then posted
    std::shared_ptr<std::atomic<bool>> m_cancel{std::make_shared<std::atomic<bool>>(false)};
    std::shared_ptr<DetachableReports> m_reports; // the running worker's
    std::unique_ptr<PackWriteWorker> m_packWrite; // joined before anything it uses goes
    std::unique_ptr<vox::WorkerThread> m_worker; // last: joined before anything it uses goes
};

} // namespace qb
