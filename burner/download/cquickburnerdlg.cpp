/*
 * Runs the main window: connecting to the programmer, downloading an image, reading the chip to a
 * file, and converting and writing a message pack. Download and chip read run on one worker thread
 * through startWork, which reports back through a posted sink to the progress, status and erase
 * methods here. The pack writer converts files on its own worker and then calls writeToFlash,
 * which opens a separate download dialog. busy() covers both workers, and the commands that use
 * the programmer turn back while it holds. Closing goes through done(), which stops whatever runs
 * or, after a time limit, lets it go.
 */
#include "burner/download/cquickburnerdlg.h"

#include "burner/download/chipreader.h"
#include "burner/download/cprogrammerdlg.h"
#include "burner/download/downloadpanecommands.h"
#include "burner/download/flashchoice.h"
#include "burner/download/maindownloadworker.h"
#include "burner/pack/ui/packwriterpane.h"
#include "burner/pack/ui/packwriteworker.h"
#include "burner/pack/ui/qsettingsstore.h"
#include "burner/download/statustext.h"
#include "burner/download/cusbdownloaddlg.h"
#include "burner/pack/packfolder.h"
#include "burner/pack/packwritecommand.h"
#include "common/qt/workerthread.h"
#include "common/programmersettings.h"
#include "common/userport.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace qb {

namespace {

constexpr int PaneWidth = 450;
constexpr int PaneHeight = 380;
const QString EraseWholeChipKey = QStringLiteral("Download/EraseWholeChip");

// The status text arrives with CRLF line ends; the text box gets plain line feeds.
QString shownText(const std::string &text)
{
    return QString::fromStdString(text).replace("\r\n", "\n");
}

} // namespace

// The pack pane and both workers are created before makeDownloadPane, because that ends in
// updateButtons, which asks the workers whether they run and switches the pane's Write button. The
// menu is added later, in startUp, so that first update finds no menu actions to switch.
CQuickBurnerDlg::CQuickBurnerDlg(const QuickBurnerServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_driver(std::make_shared<C_USBCmd>(services.driverFolder)),
      m_converters(services.converterFolder.empty() ? services.driverFolder : services.converterFolder),
      m_pane(new PackWriterPane(services.port, m_converters)),
      m_log(services.logFile), m_postedSink(this, *this), m_postedMessages(services.port),
      m_workerMessages(m_postedMessages, m_log),
      m_packWrite(new PackWriteWorker(m_converters, services.port, m_workerMessages, *this)),
      m_worker(new vox::WorkerThread)
{
    setWindowTitle(QStringLiteral("PX-40 Message Upload "));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeDownloadPane());
    // The pack writer's pane belongs to the window but is not shown.
    m_pane->hide();
    layout->addWidget(m_pane);
    // Enter never erases the module: the buttons that do are never the default button, and
    // their mnemonics do not press them.
    m_pane->writeButton()->setAutoDefault(false);
    m_pane->writeButton()->installEventFilter(this);
    connect(m_pane, &PackWriterPane::exitRequested, this, &QDialog::accept);
    connect(m_pane, &PackWriterPane::writeRequested, this, &CQuickBurnerDlg::OnWrite);
    connect(m_worker.get(), &vox::WorkerThread::finished, this, &CQuickBurnerDlg::onWorkerFinished);
    connect(m_packWrite.get(), &PackWriteWorker::finished, this, [this] {
        updateButtons();
        emit writeFinished();
    });
    startUp();
}

// The cancel flag is raised before the worker is reset, so that the wait can end early. The
// workers go before the settings are saved and before the widgets they report to are destroyed.
CQuickBurnerDlg::~CQuickBurnerDlg()
{
    *m_cancel = true;
    m_worker.reset(); // waits for a worker still running (one left running was let go)
    m_packWrite.reset(); // stops the conversions at the next file and waits
    SaveSettings();
}

// Saves only a pane that startUp has filled from the store. If the converters did not load, the
// pane was not filled, and saving it would overwrite the user's stored values.
void CQuickBurnerDlg::SaveSettings()
{
    if (!m_paneFilled)
        return;
    QSettingsStore store(m_services.settings);
    m_pane->SaveSettings(store);
}

QWidget *CQuickBurnerDlg::makeDownloadPane()
{
    m_flashSize = new QComboBox;
    for (const std::string &name : vox::kQuickBurnerFlashSelector.names())
        m_flashSize->addItem(QString::fromStdString(name));
    // Adding items to an empty combo box selects the first one. No size is to count as chosen
    // until startUp sets the default, and without the converters the box stays empty.
    m_flashSize->setCurrentIndex(-1);
    m_connect = new QPushButton(QStringLiteral("Подлючить"));
    m_disconnect = new QPushButton(QStringLiteral("Разъединить"));
    m_filePath = new QLineEdit;
    m_browse = new QPushButton(QStringLiteral("Обзор"));
    m_download = new QPushButton(QStringLiteral("Загрузка"));
    m_download->setAutoDefault(false);
    m_statusText = new QPlainTextEdit;
    m_statusText->setReadOnly(true);
    m_statusText->setLineWrapMode(QPlainTextEdit::WidgetWidth); // a long reason stays in view
    m_progress = new QProgressBar;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_statusLine = new QLabel;
    m_statusLine->setAlignment(Qt::AlignCenter);
    m_statusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusLine->setMinimumHeight(m_statusLine->fontMetrics().height() + 6);

    // Names for tests and accessibility tools.
    m_flashSize->setObjectName("flashSize");
    m_connect->setObjectName("connect");
    m_disconnect->setObjectName("disconnect");
    m_filePath->setObjectName("filePath");
    m_browse->setObjectName("browse");
    m_download->setObjectName("download");
    m_statusText->setObjectName("statusText");
    m_progress->setObjectName("progress");
    m_statusLine->setObjectName("statusLine");

    connect(m_connect, &QPushButton::clicked, this, &CQuickBurnerDlg::OnConnect);
    connect(m_disconnect, &QPushButton::clicked, this, &CQuickBurnerDlg::OnDisconnect);
    connect(m_browse, &QPushButton::clicked, this, &CQuickBurnerDlg::OnBrowse);
    connect(m_download, &QPushButton::clicked, this, &CQuickBurnerDlg::OnDownload);
    // No key alone starts an erase: a mnemonic or shortcut never presses Download.
    m_download->installEventFilter(this);

    auto *sizeGroup = new QGroupBox(QStringLiteral("Объем Памяти"));
    auto *sizeRow = new QHBoxLayout(sizeGroup);
    sizeRow->addWidget(m_flashSize, 1);
    sizeRow->addWidget(m_connect);
    sizeRow->addWidget(m_disconnect);

    auto *fileGroup = new QGroupBox(QStringLiteral("Заданый Файл"));
    auto *fileRow = new QHBoxLayout(fileGroup);
    fileRow->addWidget(m_filePath, 1);
    fileRow->addWidget(m_browse);
    fileRow->addWidget(m_download);

    auto *pane = new QWidget;
    auto *column = new QVBoxLayout(pane);
    column->addWidget(sizeGroup);
    column->addWidget(fileGroup);
    column->addWidget(m_statusText, 1);
    column->addWidget(m_progress);
    column->addWidget(m_statusLine);
    updateButtons();
    return pane;
}

// Builds the menu first, so that About, the programmer items and the log can be reached even when
// the converters fail to load. The pane's settings, the default flash size and the window position
// are set only after they have loaded.
void CQuickBurnerDlg::startUp()
{
    // The About item: the window's context menu stands in for the system menu, which this
    // desktop does not let a program extend.
    auto *about = new QAction(QStringLiteral("&About QuickBurner..."), this);
    connect(about, &QAction::triggered, this, &CQuickBurnerDlg::OnAbout);
    addAction(about);
    addMenuItems();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(PaneWidth, PaneHeight);

    // Without both converters the window still opens, but nothing below happens.
    if (!m_converters.Load(m_services.port))
        return;
    QSettingsStore store(m_services.settings);
    m_pane->LoadSettings(store);
    m_paneFilled = true;
    m_flashSize->setCurrentIndex(vox::kQuickBurnerFlashSelector.indexOf(vox::FlashSize::Mbit32));
    move(0, 0);
    resize(PaneWidth, PaneHeight);
    m_filePath->clear();
}

// Fills the context menu. Actions put in m_programmerActions are disabled while a worker runs;
// Open Log is left out of that list, as is About, so both stay usable during a download.
void CQuickBurnerDlg::addMenuItems()
{
    const auto add = [this](const QString &text, const char *name, void (CQuickBurnerDlg::*command)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        m_programmerActions << action;
    };
    add(QStringLiteral("&Programmer\u2026"), "programmerItem", &CQuickBurnerDlg::OnProgrammer);
    m_programmerActions.back()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    add(QStringLiteral("&Read chip to file\u2026"), "readChipItem", &CQuickBurnerDlg::OnReadChip);
    m_eraseWholeChip = new QAction(QStringLiteral("&Erase the whole chip first"), this);
    m_eraseWholeChip->setObjectName("eraseWholeChipItem");
    m_eraseWholeChip->setCheckable(true);
    // The stored state is set before the signal is connected, so restoring it does not write it
    // back to the settings.
    m_eraseWholeChip->setChecked(m_services.settings.value(EraseWholeChipKey, false).toBool());
    connect(m_eraseWholeChip, &QAction::toggled, this, [this](bool whole) {
        m_services.settings.setValue(EraseWholeChipKey, whole);
    });
    addAction(m_eraseWholeChip);
    m_programmerActions << m_eraseWholeChip;
    auto *openLog = new QAction(QStringLiteral("Open &Log"), this);
    openLog->setObjectName("openLogItem");
    connect(openLog, &QAction::triggered, this, &CQuickBurnerDlg::OnOpenLog);
    addAction(openLog);
    // The whole window offers the menu: the status text and the file box too.
    for (QWidget *part : {static_cast<QWidget *>(m_statusText), static_cast<QWidget *>(m_filePath)}) {
        // The parts receive the actions the window has at this moment, so this loop has to stay
        // after the last addAction; an item added later would be missing from their menus.
        part->setContextMenuPolicy(Qt::ActionsContextMenu);
        part->addActions(actions());
    }
    m_log.append("QuickBurner " + QCoreApplication::applicationVersion().toStdString() + " started; programmer "
                 + programmerSetting() + "; driver folder " + m_services.driverFolder.string());
}

std::string CQuickBurnerDlg::programmerSetting()
{
    return programmer::ProgrammerSettings::value(programmer::ProgrammerSetting).value_or("(none chosen)");
}

// A log that could not be kept has a problem text, and this is shown instead of opening a file
// that may not exist.
void CQuickBurnerDlg::OnOpenLog()
{
    if (!m_log.problem().empty()) {
        m_services.port.showMessage(VOX_TEXT("QuickBurner", "Error"),
                                    VOX_TEXT("QuickBurner", "No log is kept in %1: %2")
                                        .arg(m_log.file().string())
                                        .arg(m_log.problem()),
                                    vox::MessageIcon::Error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_log.file().string())));
}

// Installed on Download and on the pack writer's Write button. Qt delivers a mnemonic to a button
// as a Shortcut event, and returning true swallows it before the button is pressed. Mouse and
// ordinary key events pass through.
bool CQuickBurnerDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut)
        return true; // a click or Space on the focused button only
    return QDialog::eventFilter(watched, event);
}

void CQuickBurnerDlg::SetFilePath(const QString &path)
{
    m_filePath->setText(path);
}

bool CQuickBurnerDlg::IsDownloadRunning() const
{
    return m_worker->isRunning();
}

bool CQuickBurnerDlg::IsWriteRunning() const
{
    return m_packWrite->IsRunning();
}

// Both pointers are tested because the destructor resets them one after the other, and a null
// worker counts as not running.
bool CQuickBurnerDlg::busy() const
{
    return (m_worker && m_worker->isRunning()) || (m_packWrite && m_packWrite->IsRunning());
}

FlashChoice CQuickBurnerDlg::flashChoice() const
{
    return vox::kQuickBurnerFlashSelector.sizeAt(m_flashSize->currentIndex());
}

// To be called after each change of busy() or m_downloadEnabled, since nothing here follows them
// by itself. Download needs both an idle window and a Connect that worked; the other controls need
// only idleness.
void CQuickBurnerDlg::updateButtons()
{
    const bool idle = !busy();
    m_connect->setEnabled(idle);
    m_disconnect->setEnabled(idle);
    m_browse->setEnabled(idle);
    m_flashSize->setEnabled(idle);
    m_download->setEnabled(idle && m_downloadEnabled);
    for (QAction *action : m_programmerActions)
        action->setEnabled(idle);
    m_pane->writeButton()->setEnabled(idle);
}

void CQuickBurnerDlg::OnConnect()
{
    if (busy())
        return; // the worker has the programmer and the file
    // Connect returns a status only when it succeeds, and the capacities in it are in bits:
    // 33554432 bits are logged as 4194304 bytes.
    if (const auto connected = DownloadPaneCommands::Connect(*m_driver, flashChoice(), m_services.port)) {
        m_downloadEnabled = true;
        updateButtons();
        status(*connected);
        m_log.append("Connected: programmer " + programmerSetting() + ", chip " + connected->chipName + " ("
                     + std::to_string(connected->chipBits / 8) + " bytes), flash size chosen "
                     + std::to_string(connected->capacityBits / 8) + " bytes");
    } else {
        // A failed open leaves nothing connected: Download waits for a Connect that works.
        const std::string reason = m_driver->LastError();
        m_downloadEnabled = false;
        updateButtons();
        // The chip fields are zero because nothing is connected; the driver's reason goes into the
        // note, which the status text and the log both show.
        DownloadStatus disconnected{StatusText::Head::Disconnected, 0, 0, StatusText::Tail::Disconnected, {}};
        disconnected.note = ReasonNote(reason).english();
        status(disconnected);
        m_log.append("Connect failed: programmer " + programmerSetting() + (reason.empty() ? "" : ": " + reason));
    }
}

void CQuickBurnerDlg::OnDisconnect()
{
    if (busy())
        return; // the worker has the programmer and the file
    status(DownloadPaneCommands::Disconnect(*m_driver, m_services.port));
    m_downloadEnabled = false;
    updateButtons();
}

void CQuickBurnerDlg::OnBrowse()
{
    if (busy())
        return; // the worker has the programmer and the file
    // Remembers the folder of the chosen file for next time: picking /images/a.bin stores /images.
    // A cancelled dialog changes neither the path nor the stored folder.
    const QString folderKey = QStringLiteral("Download/Folder");
    const std::string folder = m_services.settings.value(folderKey).toString().toStdString();
    if (const auto path = DownloadPaneCommands::Browse(m_services.port, folder)) {
        m_filePath->setText(QString::fromStdString(*path));
        m_services.settings.setValue(folderKey, QString::fromStdString(std::filesystem::path(*path).parent_path().string()));
    }
}

void CQuickBurnerDlg::OnDownload()
{
    if (busy())
        return; // one download at a time on the programmer
    const std::string path = m_filePath->text().toStdString();
    // The path, flash size and start address are checked first, without the driver, so a wrong
    // input is turned down before the driver is loaded. Both calls get the port for their
    // messages, so this method just returns.
    if (!DownloadPaneCommands::CheckDownload(path, flashChoice(), m_flashStartAddress, m_services.port))
        return;
    if (!DownloadPaneCommands::LoadDriver(*m_driver, m_services.port))
        return;
    startWorker(path);
}

// Runs the given work on the worker thread; callers check busy() first. The lambda holds its own
// shares of the driver, the reports and the cancel flag, so they outlive the window if the worker
// has to be let go. Each run gets new reports, so detaching those of one run does not silence the
// next.
bool CQuickBurnerDlg::startWork(std::function<void(C_USBCmd &, DetachableReports &, const std::atomic<bool> &)> work)
{
    *m_cancel = false;
    m_reports = std::make_shared<DetachableReports>(m_postedSink, m_workerMessages);
    const bool started = m_worker->start(
        [work = std::move(work), driver = m_driver, reports = m_reports, cancel = m_cancel] {
            work(*driver, *reports, *cancel);
        });
    updateButtons();
    return started;
}

// The hash lets a log entry be matched to an exact image. A file that cannot be opened or read is
// logged as "unreadable" and does not stop the download here.
std::string CQuickBurnerDlg::describeImage(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    const bool hashed = file.open(QIODevice::ReadOnly) && sha256.addData(&file);
    return path.filename().string() + " (" + std::to_string(file.size()) + " bytes, SHA-256 "
        + (hashed ? sha256.result().toHex().toStdString() : std::string("unreadable")) + ")";
}

void CQuickBurnerDlg::startWorker(const std::string &path)
{
    // Cleared for each download and set again when an erase starts, which is how done() knows
    // whether stopping would leave the flash partly written.
    m_flashChanged = false;
    m_downloadFlashSize = flashChoice();
    m_progress->setRange(0, 100);
    // The cancel pointer stays null here and is filled in on the worker, where startWork hands
    // over the flag it keeps alive. That is why the lambda below is mutable.
    MainDownloadWorker::Settings settings{m_flashStartAddress, m_downloadFlashSize, nullptr,
                                          m_eraseWholeChip->isChecked()};
    m_downloadRecord = describeImage(path) + " from address " + std::to_string(m_flashStartAddress)
        + ", flash size chosen " + std::to_string(CapacityBits(m_downloadFlashSize) / 8) + " bytes, programmer "
        + programmerSetting() + (settings.eraseWholeChip ? ", whole chip erased first" : "");
    m_log.append("Download " + m_downloadRecord);
    m_downloadClock.start();
    startWork([settings, path, pause = m_services.pause](C_USBCmd &driver, DetachableReports &reports,
                                                        const std::atomic<bool> &cancel) mutable {
        settings.cancel = &cancel;
        MainDownloadWorker worker(driver, reports, reports, settings, pause);
        worker.DownloadFile(path);
    });
}

// Runs after a chip read as well as a download. Only startWorker fills m_downloadRecord, and it is
// cleared here, so a read does not log a download's outcome. The erase state is reset first in
// case the worker ended in the middle of an erase and left the bar in its busy form.
void CQuickBurnerDlg::onWorkerFinished()
{
    eraseFinished();
    if (!m_downloadRecord.empty() && m_status) {
        char seconds[32];
        // Milliseconds to seconds with one decimal: 12345 ms is logged as "12.3".
        std::snprintf(seconds, sizeof seconds, "%.1f", double(m_downloadClock.elapsed()) / 1000);
        m_log.append("Download " + m_downloadRecord + ": " + StatusText::operationText(m_status->tail)
                     + (m_status->chipName.empty() ? "" : " on chip " + m_status->chipName + " ("
                                                              + std::to_string(m_status->chipBits / 8) + " bytes)")
                     + (m_status->note.empty() ? "" : "; " + m_status->note) + "; took " + seconds + " s");
    }
    m_downloadRecord.clear();
    updateButtons();
    // done() may be waiting in its question at this moment, as events still arrive while it is
    // open. Withdrawing it lets the close end there, since the download it asked about is over.
    if (m_asking)
        m_services.port.withdrawQuestion(); // nothing left to stop
    emit downloadFinished();
}

void CQuickBurnerDlg::OnAbout()
{
    m_services.port.showMessage(VOX_TEXT("QuickBurner", "About QuickBurner"),
                                vox::Text::verbatim("QuickBurner Version 1.0\nPX-40 Message Upload"),
                                vox::MessageIcon::Information);
}

// The dialog works on the window's own driver, so it must not open while a worker uses that
// driver.
void CQuickBurnerDlg::OnProgrammer()
{
    if (busy())
        return; // the worker has the programmer
    C_ProgrammerDlg dialog(*m_driver, m_services.port, this);
    if (dialog.exec() == QDialog::Accepted)
        m_log.append("Programmer chosen: " + dialog.Setting());
}

void CQuickBurnerDlg::OnReadChip()
{
    if (busy())
        return; // the worker has the programmer
    // The chosen flash size decides how many bytes are read, so a choice without a capacity is
    // turned down before a file name is asked for.
    const FlashChoice flash = flashChoice();
    if (CapacityBits(flash) == 0) {
        m_services.port.showMessage(DownloadPaneCaption, ChooseFlashSizeText, vox::MessageIcon::None);
        return;
    }
    const std::optional<std::string> output = m_services.port.chooseFileToSave("BIN Files(*.bin)|*.bin||", "bin");
    // The file comes first: if the user cancels the save dialog, the driver is not loaded.
    if (!output || !DownloadPaneCommands::LoadDriver(*m_driver, m_services.port))
        return;
    const std::uint32_t size = CapacityBits(flash) / 8;
    statusLine("Reading the chip...");
    // The size and path are copied into the work, which runs after this method has returned. It
    // reaches the window only through the reports, as widgets may be touched only on the main
    // thread.
    startWork([size, path = std::filesystem::path(*output), pause = m_services.pause](
                  C_USBCmd &driver, DetachableReports &reports, const std::atomic<bool> &cancel) {
        ChipReader reader(driver, reports, pause, &cancel);
        if (reader.ReadToFile(size, path)) {
            reports.statusLine(ChipReader::DoneText(size, path));
        } else {
            reports.statusLine("Read chip fail!");
            reports.showMessage(VOX_TEXT("QuickBurner", "Error"),
                                VOX_TEXT("QuickBurner", "Read chip fail.\n%1").arg(reader.errorString()),
                                vox::MessageIcon::Error);
        }
        reports.barPosition(0);
    });
}

// Shows the hidden pane beside the download pane and widens the window by the width it asks for.
// Until this is called, OnWrite refuses to run.
void CQuickBurnerDlg::ShowPackWriter()
{
    m_pane->show();
    resize(PaneWidth + m_pane->sizeHint().width(), std::max(PaneHeight, m_pane->sizeHint().height()));
}

void CQuickBurnerDlg::OnWrite()
{
    if (busy())
        return; // one writer at a time on the programmer
    if (m_pane->isHidden())
        return; // a Write the user cannot see would erase the module unasked
    if (!m_pane->ReadParameters(true))
        return;
    // Shared with the download pane: a later Download starts at this address too.
    m_flashStartAddress = m_pane->Settings().audioStartAddress;
    vox::Text error;
    const std::optional<std::filesystem::path> packFolder = UserPackFolder(error);
    // Taking an error code keeps a missing temporary folder from throwing. It is reported below in
    // the same message as a missing pack folder, whose own error text comes first if both fail.
    std::error_code noTemporary;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(noTemporary);
    if (!packFolder || noTemporary) {
        m_services.port.showMessage(
            VOX_TEXT("QuickBurner", "Error"),
            PackWriteCommand::PackFailure().arg(packFolder ? vox::Text::verbatim(noTemporary.message()) : error),
            vox::MessageIcon::Error);
        return;
    }
    m_progress->setValue(0);
    if (m_packWrite->Start(m_pane->Settings(), PackWriteCommand::PackedFilePath(*packFolder), temporary))
        updateButtons();
}

// The window stays live while the conversions run: the cursor says so.
void CQuickBurnerDlg::setBusy(bool busy)
{
    // Qt stacks override cursors, so each true needs one matching false, or the busy cursor stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CQuickBurnerDlg::filesConverted(std::size_t done, std::size_t total)
{
    // Whole percent, rounded down: 3 of 8 files give 37. With no files to convert the bar is full,
    // which also avoids a division by zero.
    m_progress->setValue(total ? int(done * 100 / total) : 100);
}

// Runs the write in its own modal dialog and returns true only if that was accepted and reports
// success. When the preparation fails or the worker is left running, it returns early and does not
// touch the note.
bool CQuickBurnerDlg::writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t startAddress,
                                   std::string &note)
{
    C_USBDownloadDlg dialog(m_services, this);
    dialog.SetEraseWholeChip(m_eraseWholeChip->isChecked());
    if (!dialog.PrepareDownload(memoryType, packedFile.string(), startAddress))
        return false;
    const std::string record = "Write " + describeImage(packedFile) + " from address " + std::to_string(startAddress)
        + ", programmer " + programmerSetting();
    m_log.append(record);
    QElapsedTimer clock;
    clock.start();
    const bool written = dialog.exec() == QDialog::Accepted && dialog.Succeeded();
    // Asked before the note and the result are used: with the programmer call still running there
    // is no outcome to show or log.
    if (dialog.WorkerLeftRunning()) {
        m_workerLeft = true; // the program must not wait for it at its end
        m_log.append(ProgrammerLeftRunningText.english());
        return false;
    }
    note = dialog.Note();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", double(clock.elapsed()) / 1000);
    m_log.append(record + ": " + (written ? "written" : "failed") + (note.empty() ? "" : "; " + note) + "; took "
                 + seconds + " s");
    // The status text shows what the read-back found, as after a download.
    std::error_code noSize;
    DownloadStatus shown{StatusText::Head::Connected, CapacityBits(flashChoice()),
                         std::uint32_t(std::filesystem::file_size(packedFile, noSize)),
                         written ? StatusText::Tail::Ok : StatusText::Tail::Failed, note};
    status(shown);
    return written;
}

// Accept, reject and the window's close button all end up here, so this is the one place that
// decides whether the window may close. Returning without QDialog::done keeps it open.
void CQuickBurnerDlg::done(int result)
{
    // Nothing has reached the flash while the conversions run: they stop at the next file.
    if (m_packWrite->IsRunning())
        m_packWrite->CancelAndWait();
    if (m_worker->isRunning()) {
        // The wait below keeps handling events, so the user can try to close again during it; this
        // stops a second question and a second wait.
        if (m_closing)
            return; // already stopping it
        // The stronger wording is used once an erase has started, because the module's old
        // contents are then already gone in part.
        const vox::Text question = m_flashChanged
            ? VOX_TEXT("QuickBurner", "A download is running. Stopping it now leaves the module's flash partly "
                                      "written: download the image again afterwards. Stop it and close?")
            : VOX_TEXT("QuickBurner", "A download is running. Stop it and close?");
        // Tells onWorkerFinished that a question is open and may be withdrawn. It is cleared
        // before the answer is looked at, so it holds only while confirm is running.
        m_asking = true;
        const bool stop = m_services.port.confirm(VOX_TEXT("QuickBurner", "Warning"), question);
        m_asking = false;
        if (!stop)
            return; // no, or the question was taken back: the download ended meanwhile
        m_closing = true;
        *m_cancel = true;
        showStopping();
        // A wait that runs out means the worker is stuck in a call; the window then closes without
        // it.
        if (!m_worker->waitWithEvents(CloseWaitLimit))
            leaveWorker();
        m_closing = false;
    }
    QDialog::done(result);
}

void CQuickBurnerDlg::leaveWorker()
{
    // A programmer call that does not return (an erase hung in the driver) must not keep the
    // window: the call is left to finish on its own, its reports dropped.
    m_reports->detach();
    // Comes after detach, so that no late report from the abandoned thread reaches a window that
    // is closing. The erase state is cleared by hand below, since the worker's own report of its
    // end is now dropped.
    m_worker->abandon();
    m_workerLeft = true;
    eraseFinished();
    m_log.append(ProgrammerLeftRunningText.english());
    m_services.port.showMessage(VOX_TEXT("QuickBurner", "Warning"), ProgrammerLeftRunningText,
                                vox::MessageIcon::Warning);
}

void CQuickBurnerDlg::showStopping()
{
    // An erase cannot be cut short: say what the stop waits for.
    if (m_erasing)
        statusLine(StoppingAfterEraseText);
}

// While an unmeasured erase runs, the bar's range is 0 to 0 and it shows movement only, so counts
// are ignored. Otherwise the percentage is held to 100, the top of the range.
void CQuickBurnerDlg::progress(std::uint32_t done, std::uint32_t total)
{
    if (m_erasing && !m_eraseMeasured)
        return; // the bar shows that it is busy until the erase is over
    m_progress->setValue(std::min(ProgressPercent(done, total), 100));
}

std::string CQuickBurnerDlg::StatusText() const
{
    return m_status ? FormatStatus(*m_status) : std::string();
}

// Keeps the status as well as showing it: onWorkerFinished takes the result, chip and note for its
// log entry from the last one stored here.
void CQuickBurnerDlg::status(const DownloadStatus &status)
{
    m_status = status;
    m_statusText->setPlainText(shownText(FormatStatus(status)));
    m_log.append(StatusText::operationText(status.tail) + (status.note.empty() ? "" : ": " + status.note));
}

void CQuickBurnerDlg::openAttempt(int attempt, int attempts)
{
    statusLine(OpenAttemptText(attempt, attempts));
}

// A text that repeats the previous one is logged once, so a line posted over and over does not
// fill the log. The same text after a different one is logged again.
void CQuickBurnerDlg::statusLine(const std::string &text)
{
    if (text != m_lastStatusLine)
        m_log.append(text);
    m_lastStatusLine = text;
    m_statusLine->setText(QString::fromStdString(text));
}

// Sets the bar directly in percent, without the erase check and the limit that progress() applies.
void CQuickBurnerDlg::barPosition(int position)
{
    m_progress->setValue(position);
}

void CQuickBurnerDlg::eraseStarted(bool measured)
{
    // m_flashChanged stays set after the erase ends, until the next download starts: from here on
    // the flash no longer holds its old contents.
    m_erasing = true;
    m_eraseMeasured = measured;
    m_flashChanged = true;
    // A whole-chip erase tells nothing of how far it is: the bar says busy, not a guess.
    if (!measured)
        m_progress->setRange(0, 0);
}

// Called when an erase ends, when the worker ends and when it is abandoned. Calling it again with
// no erase running does no harm, as it only restores the normal state and the bar's range.
void CQuickBurnerDlg::eraseFinished()
{
    m_erasing = false;
    m_progress->setRange(0, 100);
}

} // namespace qb
