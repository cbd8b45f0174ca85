/*
 * Shows the progress of one flash write while a worker thread carries it out. PrepareDownload()
 * has to come first, because the first show event copies its parameters into the worker and starts
 * it. The worker's reports pass through m_reports and the posted sinks to the overrides here,
 * which update the fields. The dialog ends from onWorkerFinished(), or from reject(), which raises
 * the shared cancel flag and waits; the worker's result comes back in the shared outcome.
 */
#include "burner/download/cusbdownloaddlg.h"

#include "burner/controls/ctextprogressctrl.h"
#include "burner/download/dialogdownloadworker.h"
#include "burner/download/downloadpanecommands.h"
#include "burner/download/statustext.h"
#include "common/qt/workerthread.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace qb {

C_USBDownloadDlg::C_USBDownloadDlg(const QuickBurnerServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_driver(std::make_shared<C_USBCmd>(services.driverFolder)),
      m_progress(new CTextProgressCtrl), m_exit(new QPushButton(QStringLiteral("Выход"))),
      m_postedSink(this, *this), m_postedMessages(services.port), m_worker(new vox::WorkerThread)
{
    setWindowTitle(QStringLiteral("Запись"));
    auto *fields = new QFormLayout;
    const auto add = [fields](const QString &caption, const char *name) {
        auto *value = new QLabel;
        value->setObjectName(name);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fields->addRow(caption, value);
        return value;
    };
    m_fileName = add(QStringLiteral("Имя Файла : "), "fileName");
    m_total = add(QStringLiteral("Общая Длинна (byte) : "), "total");
    m_sent = add(QStringLiteral("Передано (byte) : "), "sent");
    m_remaining = add(QStringLiteral("Осталось (byte) : "), "remaining");
    m_progress->setObjectName("progress");
    m_exit->setObjectName("exit");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // QDialog sends Escape and the window's close button to reject() as well, so these ways out
    // stop the worker just as Exit does.
    connect(m_exit, &QPushButton::clicked, this, &C_USBDownloadDlg::reject);
    connect(m_worker.get(), &vox::WorkerThread::finished, this, &C_USBDownloadDlg::onWorkerFinished);
}

C_USBDownloadDlg::~C_USBDownloadDlg()
{
    *m_cancel = true;
    m_worker.reset(); // waits for a worker still running (one left running was let go)
}

bool C_USBDownloadDlg::PrepareDownload(int memoryType, const std::string &path, std::uint32_t startAddress)
{
    m_memoryType = memoryType;
    m_path = path;
    m_startAddress = startAddress;
    return DownloadPaneCommands::LoadDriver(*m_driver, m_services.port);
}

bool C_USBDownloadDlg::IsWorkerRunning() const
{
    return m_worker->isRunning();
}

void C_USBDownloadDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    // Show events come again when a hidden or minimised window reappears; the flag keeps a second
    // worker from starting on the same chip.
    m_started = true;
    m_progress->SetRange(0, 100);
    m_progress->SetShowText(true);
    m_label = QString::fromStdString(std::filesystem::path(m_path).filename().string());
    m_fileName->setText(m_label);
    // Everything the worker uses is its own or shared, so that it may outlive the dialog.
    m_worker->start([driver = m_driver, reports = m_reports, cancel = m_cancel, outcome = m_outcome,
                     memoryType = m_memoryType, start = m_startAddress, pause = m_services.pause,
                     whole = m_eraseWholeChip, path = m_path] {
        // The same relay serves as message sink and as download sink, so a single detach()
        // silences both.
        DialogDownloadWorker worker(*driver, *reports, *reports, *cancel, memoryType, start, pause);
        worker.setEraseWholeChip(whole);
        outcome->resultFlag = worker.Run(path) ? 0 : 1;
        outcome->note = worker.note();
    });
}

void C_USBDownloadDlg::onWorkerFinished()
{
    // During a cancel the worker's end must not accept: reject() is still waiting and closes the
    // dialog with cancel itself.
    if (!m_cancelling)
        accept();
}

void C_USBDownloadDlg::reject()
{
    if (m_cancelling)
        return; // Exit pressed again while the worker stops
    m_cancelling = true;
    *m_cancel = true;
    // progress() leaves this field alone while erasing, so the text stays until the erase ends.
    if (m_erasing)
        m_fileName->setText(QString::fromUtf8(StoppingAfterEraseText)); // what the stop waits for
    if (!m_worker->waitWithEvents(CloseWaitLimit)) {
        // A programmer call that does not return must not keep the dialog: it is left to
        // finish on its own, its reports dropped.
        m_reports->detach();
        // The reports are detached first, so that nothing the abandoned worker sends later can
        // reach the posted sinks, which are members of this dialog.
        m_worker->abandon();
        m_workerLeft = true;
        m_services.port.showMessage(VOX_TEXT("QuickBurner", "Warning"), ProgrammerLeftRunningText,
                                    vox::MessageIcon::Warning);
    }
    m_cancelling = false;
    QDialog::reject();
}

void C_USBDownloadDlg::progress(std::uint32_t done, std::uint32_t total)
{
    if (m_erasing) {
        m_progress->SetPos(ProgressPercent(done, total)); // blocks erased, not bytes sent
        return;
    }
    m_fileName->setText(m_label);
    m_total->setText(QString::number(total));
    m_sent->setText(QString::number(done));
    // With 4096 of 10000 bytes sent this shows 5904; both values are unsigned, so done must not
    // exceed total.
    m_remaining->setText(QString::number(total - done));
    m_progress->SetPos(ProgressPercent(done, total));
}

void C_USBDownloadDlg::windowTitle(const std::string &text)
{
    setWindowTitle(QString::fromStdString(text));
}

void C_USBDownloadDlg::label(const std::string &text)
{
    // Only kept here; the next progress() outside an erase shows it.
    m_label = QString::fromStdString(text);
}

void C_USBDownloadDlg::openAttempt(int attempt, int attempts)
{
    m_label = QString::fromStdString(OpenAttemptText(attempt, attempts));
    // Shown at once, without waiting for the next progress().
    m_fileName->setText(m_label);
}

// The argument goes unused: the bar takes whatever progress() brings during the erase.
void C_USBDownloadDlg::eraseStarted(bool)
{
    m_erasing = true;
}

void C_USBDownloadDlg::eraseFinished()
{
    m_erasing = false;
}

} // namespace qb
