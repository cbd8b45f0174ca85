#include "editor/ui/cvoxbuilderdlg.h"

#include "common/flashsize.h"
#include "common/qt/postcall.h"
#include "editor/audio/convertcommand.h"
#include "editor/audio/loadsoundscommand.h"
#include "editor/image/compilecommand.h"
#include "editor/image/compiledequation.h"
#include "editor/image/usagemeter.h"
#include "editor/project/listrows.h"
#include "editor/project/programtexts.h"
#include "editor/project/projectlocation.h"
#include "editor/session/equationnavigation.h"
#include "editor/session/filedrops.h"
#include "editor/ui/cequationsetupdlg.h"
#include "editor/ui/changebar.h"
#include "editor/ui/ckeysetupdlg.h"
#include "editor/ui/compileworker.h"
#include "editor/ui/coretexts.h"
#include "editor/ui/coptionsdlg.h"
#include "editor/ui/dragpicture.h"
#include "editor/ui/editmenu.h"
#include "editor/ui/soundlistview.h"
#include "editor/ui/toolbarpictures.h"
#include "editor/ui/waveformpanel.h"
#include "common/qt/windowmessagesink.h"
#include "common/qt/workerthread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#ifndef VOX_VERSION
#define VOX_VERSION "1.0"
#endif

namespace vox {
namespace {

constexpr int kToolButtonSize = 36;
constexpr int kStatusBarHeight = 20;
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 500;
// A save is a burst of events (a temporary file, a rename): the file is looked at once they end,
// and again a little later while another program holds it or a dialog is open.
constexpr int kDiskCheckDelay = 100;
constexpr int kDiskCheckRetry = 250;
constexpr int kTrackColumn = 4; // of the library list

QString qt(const std::string &text)
{
    return QString::fromStdString(text);
}

// A menu item's text as plain words: without its shortcut, its "(&N)" accelerator or its "&".
QString plainText(const QString &itemText)
{
    static const QRegularExpression accelerator(R"(\(&.\))");
    return itemText.section('\t', 0, 0).remove(accelerator).remove('&');
}

std::optional<int> selectedRowOf(const SoundListView *view)
{
    const int row = view->selectedRow();
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

// The equation as the compiled image plays it, made on a preview worker.
ReadSound CompiledEquationSound(const std::filesystem::path &image, int equation, const ToneCodecDecoder &decoder)
{
    MonoPcm pcm;
    Text error;
    if (!RenderCompiledEquation(image, equation, decoder, pcm, error))
        return {nullptr, error};
    auto audio = std::make_shared<WavAudio>();
    audio->sampleRate = pcm.sampleRate;
    audio->samples = std::move(pcm.samples);
    return {std::move(audio), {}};
}

} // namespace

CVoxBuilderDlg::CVoxBuilderDlg(Workspace &workspace, UserPort &port, EditorServices services, QWidget *parent)
    : QMainWindow(parent)
    , m_workspace(workspace)
    , m_port(port)
    , m_services(std::move(services))
    , m_session(workspace, port)
    , m_workerMessages(new WindowMessageSink(port, this))
    , m_compileWorker(new CompileWorker(*m_workerMessages, this))
    , m_convertThread(new WorkerThread(this))
    , m_libraryCommands(workspace, port)
    , m_playlistCommands(workspace, port)
    , m_soundTools(workspace, port)
    , m_previewEncoder(m_services.makeEncoder())
    , m_encodedReader(*m_previewEncoder, m_services.programFolder)
    , m_imageDecoder(m_services.programFolder)
    , m_preview(*m_services.soundOutput, *this, *m_services.previewClock, m_encodedReader)
{
    setWindowTitle(CoreText(m_workspace.windowCaption));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    buildMenus();
    buildHistoryMenus();
    buildToolBar();
    buildCentralWidget();
    resize(kMinimumWidth, 560);
    buildStatusBar();
    installKeyboardHandling();

    connect(m_compileWorker, &CompileWorker::progressed, this, [this](int done, int total) {
        m_progressBar->setValue(total > 0 ? done * 100 / total : 100);
    });
    connect(m_compileWorker, &CompileWorker::finished, this, [this] {
        const CompileResult &result = m_compileWorker->result();
        if (result.outcome == CompileResult::Outcome::Complete)
            showDone(tr("Image compiled: %1").arg(qt(std::filesystem::path(result.imagePath).filename().string())));
        else
            resetProgress(); // a bar left part-way would say the work is still going

        workDone(&CVoxBuilderDlg::compileFinished);
    });
    // A closing message ("Empty playlist") shows over the lists as they are after the change.
    m_libraryCommands.setRedraw([this](ListUpdate update) { applyUpdate(update); });
    m_playlistCommands.setRedraw([this](ListUpdate update) { applyUpdate(update); });
    connect(m_convertThread, &WorkerThread::finished, this, [this] { workDone(&CVoxBuilderDlg::convertFinished); });

    m_dragPicture = new DragPicture(this);
    // The preview watches the channel for the life of the window.
    m_previewTimer = new QTimer(this);
    connect(m_previewTimer, &QTimer::timeout, this, [this] { m_preview.TimerTick(); });
    m_previewTimer->start(static_cast<int>(PreviewEngine::kTimerInterval.count()));

    watchProjectOnDisk();
    SetEditingEnabled(false);
    showModeCheckMarks();
}

CVoxBuilderDlg::~CVoxBuilderDlg()
{
    qApp->removeEventFilter(this);
    if (m_drag.dragging())
        QApplication::restoreOverrideCursor();
    // The workers end (cancelled) before the message sink and the workspace they use go.
    m_cancelConversion = true;
    delete m_compileWorker;
    delete m_convertThread;
}

// ---- building the window

void CVoxBuilderDlg::buildMenus()
{
    for (const Menu &menu : MainMenus())
        menuBar()->addMenu(buildMenu(menu, this));
    for (CommandId view : {CommandId::ViewToolbar, CommandId::ViewStatusbar}) {
        m_actions[view]->setCheckable(true);
        m_actions[view]->setChecked(true);
    }
    m_actions[CommandId::ViewWaveform]->setCheckable(true); // the panel starts hidden
}

QMenu *CVoxBuilderDlg::buildMenu(const Menu &menu, QWidget *parent)
{
    auto *qmenu = new QMenu(CoreText(menu.title), parent);
    for (const MenuItem &item : menu.items) {
        if (!item.submenu.empty())
            qmenu->addMenu(buildMenu({item.text, item.submenu}, qmenu));
        else if (item.command)
            qmenu->addAction(makeAction(*item.command, CoreText(item.text), qt(item.shortcut)));
        else
            qmenu->addSeparator();
    }
    return qmenu;
}

QAction *CVoxBuilderDlg::makeAction(CommandId command, const QString &text, const QString &shortcut)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString("command%1").arg(static_cast<int>(command)));
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    if (ControlModeOf(command))
        action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    m_actions[command] = action;
    return action;
}

void CVoxBuilderDlg::buildToolBar()
{
    m_toolBar = addToolBar(tr("Toolbar"));
    m_toolBar->setObjectName("toolBar");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    for (const std::optional<CommandId> &button : ToolbarButtons()) {
        if (!button) {
            m_toolBar->addSeparator();
            continue;
        }
        // The buttons show pictures only, with no text and so no tooltip.
        QAction *action = makeAction(*button, QString(), QString());
        action->setIcon(ToolbarPicture(*button));
        m_toolBar->addAction(action);
        QWidget *widget = m_toolBar->widgetForAction(action);
        widget->setFixedSize(kToolButtonSize, kToolButtonSize);
        widget->setAccessibleName(plainText(m_actions[MenuCommandOf(*button)]->text()));
    }
}

void CVoxBuilderDlg::buildCentralWidget()
{
    auto *central = new QWidget(this);
    const double scale = FontScale(central);

    auto *equationLabel = new QLabel(tr("Equation No. :"), central);
    equationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_equationSelector = new QComboBox(central);
    m_equationSelector->setObjectName("equationSelector");
    for (int number = 0; number < kEquationCount; ++number)
        m_equationSelector->addItem(QString::number(number));
    m_equationSelector->setMaxVisibleItems(20);
    m_equationSelector->setCurrentIndex(m_workspace.currentEquation);
    connect(m_equationSelector, &QComboBox::activated, this, [this](int number) {
        m_workspace.currentEquation = number;
        RefreshPlaylistView();
    });

    m_nextButton = new QPushButton("+", central);
    m_previousButton = new QPushButton("-", central);
    const QSize stepButton(static_cast<int>(20 * scale), static_cast<int>(13 * scale));
    for (QPushButton *button : {m_nextButton, m_previousButton}) {
        button->setFixedSize(stepButton);
        // Reached with Tab, not taken by a click: a click keeps the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setStyleSheet("QPushButton { padding: 0px; }"
                              "QPushButton:focus { border: 2px solid palette(highlight); }");
    }
    m_nextButton->setObjectName("nextEquation");
    m_previousButton->setObjectName("previousEquation");
    connect(m_nextButton, &QPushButton::clicked, this, [this] { runCommand(CommandId::NextEquation); });
    connect(m_previousButton, &QPushButton::clicked, this, [this] { runCommand(CommandId::PreviousEquation); });
    auto *stepButtons = new QVBoxLayout;
    stepButtons->setSpacing(0);
    stepButtons->addWidget(m_nextButton);
    stepButtons->addWidget(m_previousButton);

    auto *flashLabel = new QLabel(tr("Flash :"), central);
    m_flashSelector = new QComboBox(central);
    m_flashSelector->setObjectName("flashSelector");
    for (const std::string &name : kVoxBuilderFlashSelector.names())
        m_flashSelector->addItem(QString::fromStdString(name)); // "64M": never translated
    m_flashSelector->setCurrentIndex(m_workspace.flashSizeIndex);
    connect(m_flashSelector, &QComboBox::activated, this, [this](int index) {
        m_workspace.flashSizeIndex = index;
        UpdateUsageFigures();
    });

    // The top row keeps its place above the playlist's left edge however the window is sized.
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(equationLabel);
    topRow->addWidget(m_equationSelector);
    topRow->addLayout(stepButtons);
    topRow->addSpacing(static_cast<int>(12 * scale));
    topRow->addWidget(flashLabel);
    topRow->addWidget(m_flashSelector);
    topRow->addStretch(1);

    m_libraryView = new SoundListView(LibraryColumns(), central);
    m_libraryView->setObjectName("soundLibrary");
    m_libraryView->fitColumn(kTrackColumn, CoreTexts(std::vector<Text>{VOX_TEXT("CoreTexts", "STEREO"), VOX_TEXT("CoreTexts", "MONO")}));
    m_libraryView->setFixedWidth(m_libraryView->widthForColumns());
    m_playlistView = new SoundListView(PlaylistColumns(), central);
    m_playlistView->setObjectName("playlist");
    m_playlistView->setMinimumWidth(m_playlistView->widthForColumns());
    m_libraryView->setContextMenu(buildMenu(LibraryContextMenu(), m_libraryView));
    m_playlistView->setContextMenu(buildMenu(PlaylistContextMenu(), m_playlistView));
    connectList(m_libraryView, ListKind::Library);
    connectList(m_playlistView, ListKind::Playlist);
    // Tab walks the window's controls in reading order, out of the lists too.
    const std::vector<QWidget *> tabOrder = {m_libraryView, m_playlistView,   m_equationSelector,
                                             m_nextButton,  m_previousButton, m_flashSelector};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);

    m_progressBar = new QProgressBar(central);
    m_progressBar->setObjectName("progressBar");
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(static_cast<int>(16 * scale));

    // The library keeps its width and grows downwards; the playlist grows both ways; the progress
    // bar grows in width only.
    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(9, 6, 9, 6);
    // Hidden, the change bar and the waveform panel take no room and the window keeps its layout.
    m_changeBar = new ChangeBar(central);
    m_changeBar->hide();
    connect(m_changeBar, &ChangeBar::reloadChosen, this, &CVoxBuilderDlg::takeFileFromDisk);
    connect(m_changeBar, &ChangeBar::keepMineChosen, this, &CVoxBuilderDlg::keepOwnProject);
    grid->addWidget(m_changeBar, 0, 0, 1, 2);
    grid->addLayout(topRow, 1, 1);
    grid->addWidget(m_libraryView, 2, 0);
    grid->addWidget(m_playlistView, 2, 1);
    grid->addWidget(m_progressBar, 3, 0, 1, 2);
    m_waveform = new WaveformPanel(central);
    m_waveform->hide();
    grid->addWidget(m_waveform, 4, 0, 1, 2);
    connect(m_libraryView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedSound(); });
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setCentralWidget(central);
}

void CVoxBuilderDlg::buildStatusBar()
{
    m_soundLengthPane = new QLabel(tr("Sound Length"), this);
    m_flashUsedPane = new QLabel(tr("Flash Used"), this);
    m_soundLengthPane->setFixedWidth(std::max(100, width() - 200));
    QStatusBar *bar = statusBar();
    bar->setFixedHeight(std::max(kStatusBarHeight, fontMetrics().height() + 6));
    bar->addWidget(m_soundLengthPane);
    bar->addWidget(m_flashUsedPane, 1);
}

// ---- keyboard

void CVoxBuilderDlg::installKeyboardHandling()
{
    // The plain character shortcuts act anywhere in the window, whichever control has the focus,
    // so the window sees key presses before its controls do.
    qApp->installEventFilter(this);
}

bool CVoxBuilderDlg::eventFilter(QObject *watched, QEvent *event)
{
    // While a row is dragged every pointer move and the release are the window's. They are taken
    // on their way to a widget, after Qt has done its own bookkeeping of buttons and grabs.
    const bool pointer = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease;
    if (m_drag.dragging() && pointer && watched->isWidgetType())
        return handleDragEvent(static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        return handleWindowKey(static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

// Enter and Escape are swallowed (their release still reaches the lists); w and s typed without
// Ctrl or Alt run their commands.
bool CVoxBuilderDlg::handleWindowKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const std::optional<CommandId> command = CharacterShortcut(event->text().toStdString());
    if (!command)
        return false;
    runCommand(*command);
    return true;
}

// ---- command map

QAction *CVoxBuilderDlg::action(CommandId command) const
{
    const auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

bool CVoxBuilderDlg::isCompiling() const
{
    return m_compileWorker->isRunning();
}

bool CVoxBuilderDlg::isConverting() const
{
    return m_convertThread->isRunning();
}

CommandState CVoxBuilderDlg::commandState() const
{
    return {m_workspace.projectOpen, m_workspace.editingEnabled, isCompiling(), isConverting(), m_services.edition,
            m_workspace.readOnly, m_workspace.soundLibrary.count() == 0};
}

void CVoxBuilderDlg::runCommand(CommandId command)
{
    const CommandState state = commandState();
    // w and s step through the equations even while "+" and "-" are disabled.
    const bool navigation = command == CommandId::NextEquation || command == CommandId::PreviousEquation;
    if (!navigation && !IsCommandEnabled(command, state))
        return;
    dispatch(command);
}

void CVoxBuilderDlg::runListKey(ListKind list, ListKey key, bool shift)
{
    if (const std::optional<CommandId> command = ListKeyCommand(list, key, shift, commandState()))
        dispatch(*command);
}

void CVoxBuilderDlg::dispatch(CommandId command)
{
    if (IsUndoableChange(command))
        recordCommand(command);
    else
        perform(command);
}

void CVoxBuilderDlg::perform(CommandId command)
{
    if (const std::optional<int> mode = ControlModeOf(command)) {
        setControlMode(*mode);
        return;
    }
    if (const std::optional<int> silence = FixedSilenceOf(command)) {
        applyUpdate(m_playlistCommands.InsertFixedSilence(*silence, selectedRowOf(m_playlistView)));
        return;
    }
    switch (MenuCommandOf(command)) {
    case CommandId::NewProject: runProjectCommand(&EditorSession::NewProject); break;
    case CommandId::OpenProject: runProjectCommand(&EditorSession::OpenProject); break;
    case CommandId::Save:
        if (m_workspace.projectOpen && runProjectCommand(&EditorSession::Save))
            showDone(tr("Project saved: %1").arg(qt(std::filesystem::path(m_workspace.projectFilePath).filename().string())));
        break;
    case CommandId::SaveAsProject:
        if (runProjectCommand(&EditorSession::SaveAsProject))
            showDone(tr("A copy of the project was saved"));
        break;
    case CommandId::CloseProject: runProjectCommand(&EditorSession::CloseProject); break;
    case CommandId::LoadExternalBin: loadExternalBin(); break;
    case CommandId::ConvertToWav: convertToWav(); break;
    case CommandId::Exit: close(); break;
    case CommandId::ViewToolbar: toggleToolBar(); break;
    case CommandId::ViewStatusbar: toggleStatusBar(); break;
    case CommandId::ViewWaveform: toggleWaveform(); break;
    case CommandId::LibraryTrimSilence: runSoundTool(SoundTool::Trim); break;
    case CommandId::LibraryLevelLoudness: runSoundTool(SoundTool::Level); break;
    case CommandId::Compile: startCompile(); break;
    case CommandId::Options: runOptions(); break;
    case CommandId::KeySetup: runKeySetup(); break;
    case CommandId::EquationSetup: runEquationSetup(); break;
    case CommandId::DownloadData: downloadData(); break;
    case CommandId::Chinese: switchEdition(Edition::Chinese); break;
    case CommandId::English: switchEdition(Edition::English); break;
    case CommandId::About: about(); break;
    case CommandId::HelpContent: helpContent(); break;
    case CommandId::NextEquation: nextEquation(); break;
    case CommandId::PreviousEquation: previousEquation(); break;
    case CommandId::LibraryLoad: loadSounds(); break;
    case CommandId::LibraryDelete: applyUpdate(m_libraryCommands.Delete(selectedRowOf(m_libraryView))); break;
    case CommandId::LibraryEmpty: applyUpdate(m_libraryCommands.Empty()); break;
    case CommandId::LibraryPlay: previewLibrary(PreviewMode::AsRecorded); break;
    case CommandId::LibraryPlayAsEncoded: previewLibrary(PreviewMode::AsEncoded); break;
    case CommandId::PlaylistInsertSound:
        applyUpdate(m_playlistCommands.InsertSound(selectedRowOf(m_playlistView)));
        break;
    case CommandId::PlaylistInsertUserSilence:
        applyUpdate(m_playlistCommands.InsertUserSilence(selectedRowOf(m_playlistView)));
        break;
    case CommandId::PlaylistDelete: applyUpdate(m_playlistCommands.Delete(selectedRowOf(m_playlistView))); break;
    case CommandId::PlaylistEmpty: applyUpdate(m_playlistCommands.Empty()); break;
    case CommandId::PlaylistPlay: previewPlaylist(PreviewMode::AsRecorded); break;
    case CommandId::PlaylistPlayAsEncoded: previewPlaylist(PreviewMode::AsEncoded); break;
    case CommandId::PlaylistPlayCompiledImage: playCompiledImage(); break;
    case CommandId::StopPreview: m_preview.StopPreview(); break;
    default: break;
    }
}

void CVoxBuilderDlg::SetEditingEnabled(bool enable)
{
    m_workspace.editingEnabled = enable;
    updateCommandStates();
}

void CVoxBuilderDlg::updateCommandStates()
{
    const CommandState state = commandState();
    for (const auto &[command, action] : m_actions)
        action->setEnabled(IsCommandEnabled(command, state));
    const bool selectors = AreSelectorsEnabled(state);
    for (QWidget *control : std::initializer_list<QWidget *>{m_equationSelector, m_flashSelector, m_nextButton,
                                                             m_previousButton})
        control->setEnabled(selectors);
    m_libraryView->setContextMenuAllowed(AreContextMenusAllowed(state));
    m_playlistView->setContextMenuAllowed(AreContextMenusAllowed(state));
    // Files from the desktop are loaded as Load loads them, so they come in when Load could run.
    const bool load = IsCommandEnabled(CommandId::LibraryLoad, state);
    m_libraryView->setAcceptsFileDrops(load);
    m_playlistView->setAcceptsFileDrops(load);
    updateUndoItems();
}

// The check mark sits on the item of the open project's mode; Extended and unknown modes, and
// the no-project state, have none.
void CVoxBuilderDlg::showModeCheckMarks()
{
    const std::optional<CommandId> current =
        m_workspace.projectOpen ? ModeCommandFor(m_workspace.options.controlMode) : std::nullopt;
    for (const auto &[command, action] : m_actions)
        if (ControlModeOf(command))
            action->setChecked(command == current);
}

void CVoxBuilderDlg::setControlMode(int mode)
{
    m_workspace.options.controlMode = mode;
    showModeCheckMarks();
}

void CVoxBuilderDlg::redrawFromWorkspace()
{
    setWindowTitle(CoreText(m_workspace.windowCaption));
    if (!m_session.commands().FileChangedOnDisk())
        m_changeBar->hide(); // settled meanwhile (a save that asked, a reload, the project left)
    followProjectFile();
    selectEquation(m_workspace.currentEquation);
    RefreshLibraryView();
    RefreshPlaylistView();
    showModeCheckMarks();
    SetEditingEnabled(m_workspace.editingEnabled);
}

bool CVoxBuilderDlg::runProjectCommand(bool (EditorSession::*command)())
{
    const std::string before = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    const bool done = (m_session.*command)();
    afterProjectCommand(before);
    const std::string now = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    if (now == before)
        keepLibrarySelection([this] { redrawFromWorkspace(); }); // Save, Save As, a cancelled command
    else
        redrawFromWorkspace();
    return done;
}

void CVoxBuilderDlg::openProjectFile(const std::string &path)
{
    const std::string before = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    m_session.OpenProjectFile(ProjectFileOf(path));
    afterProjectCommand(before);
    redrawFromWorkspace();
}

// ---- views

void CVoxBuilderDlg::RefreshLibraryView()
{
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(m_workspace.soundLibrary.count()));
    int position = 0;
    for (const CSound &sound : m_workspace.soundLibrary)
        rows.push_back(CoreTexts(LibraryRowTexts(sound, position++)));
    m_libraryView->setRows(std::move(rows));
    UpdateUsageFigures();
    updateCommandStates(); // the library commands follow whether it holds a sound
}

void CVoxBuilderDlg::RefreshPlaylistView()
{
    std::vector<QStringList> rows;
    int position = 0;
    for (const CSound &entry : m_workspace.currentPlaylist())
        rows.push_back(CoreTexts(PlaylistRowTexts(entry, position++)));
    m_playlistView->setRows(std::move(rows));
}

void CVoxBuilderDlg::UpdateUsageFigures()
{
    // With no project open the panes show what they show at start.
    if (!m_workspace.projectOpen) {
        m_soundLengthPane->setText(tr("Sound Length"));
        m_flashUsedPane->setText(tr("Flash Used"));
        return;
    }
    const UsageFigures figures = vox::UpdateUsageFigures(m_workspace);
    m_soundLengthPane->setText(CoreText(figures.soundLength));
    m_flashUsedPane->setText(CoreText(figures.flashUsed));
}

void CVoxBuilderDlg::toggleToolBar()
{
    const bool shown = !m_toolBar->isVisibleTo(this);
    m_toolBar->setVisible(shown);
    m_actions[CommandId::ViewToolbar]->setChecked(shown);
}

void CVoxBuilderDlg::toggleStatusBar()
{
    const bool shown = !statusBar()->isVisibleTo(this);
    statusBar()->setVisible(shown);
    m_progressBar->setVisible(shown);
    m_actions[CommandId::ViewStatusbar]->setChecked(shown);
}

// ---- the sound tools

void CVoxBuilderDlg::toggleWaveform()
{
    const bool shown = !m_waveform->isVisibleTo(this);
    m_waveform->setVisible(shown);
    m_actions[CommandId::ViewWaveform]->setChecked(shown);
    showSelectedSound();
}

// The panel reads the sound only while it is shown.
void CVoxBuilderDlg::showSelectedSound()
{
    if (!m_waveform->isVisibleTo(this))
        return;
    m_waveformFollowsPreview = false;
    const CSound *entry = m_workspace.soundLibrary.entryAt(m_libraryView->selectedRow());
    if (!entry) {
        m_waveform->showNothing();
        return;
    }
    m_waveform->showFile(qt(entry->name), m_workspace.soundFilePath(entry->name));
}

// A trim or a level is one step of the Edit menu's history, with the copy it rewrites.
void CVoxBuilderDlg::runSoundTool(SoundTool tool)
{
    const std::optional<int> row = selectedRowOf(m_libraryView);
    const CSound *entry = row ? m_workspace.soundLibrary.entryAt(*row) : nullptr;
    if (!entry)
        return;
    const QString name = qt(entry->name);
    bool changed = false;
    recordChange({entry->name}, [&] {
        changed = m_soundTools.run(tool, row, this);
        return (tool == SoundTool::Trim ? tr("Trim %1") : tr("Level %1")).arg(name);
    });
    soundsEdited(changed);
}

void CVoxBuilderDlg::soundsEdited(bool changed)
{
    if (changed)
        keepLibrarySelection([this] {
            RefreshLibraryView();
            RefreshPlaylistView();
        });
}

// Redrawing the lists drops their selection: the rows selected in both lists stay selected while
// they are there, and the waveform panel shows the sound as it is now.
void CVoxBuilderDlg::keepLibrarySelection(const std::function<void()> &redraw)
{
    const int row = m_libraryView->selectedRow();
    const int entry = m_playlistView->selectedRow();
    const int equation = m_workspace.currentEquation;
    redraw();
    if (row >= 0 && row < m_workspace.soundLibrary.count())
        m_libraryView->selectRow(row);
    if (entry >= 0 && equation == m_workspace.currentEquation && entry < m_workspace.currentPlaylist().count())
        m_playlistView->selectRow(entry);
    showSelectedSound();
}

// ---- library and playlist editing

void CVoxBuilderDlg::connectList(SoundListView *view, ListKind list)
{
    connect(view, &SoundListView::keyReleased, this,
            [this, list](ListKey key, bool shift) { runListKey(list, key, shift); });
    connect(view, &SoundListView::dragStarted, this, [this, list](int row, const QPoint &pointer) {
        if (AreListEditsAllowed(commandState()))
            startDrag(list, row, pointer);
    });
    connect(view, &SoundListView::filesDropped, this, [this, list](const std::vector<std::string> &paths) {
        recordChange(
            {},
            [&] {
                const std::set<std::string> before = UndoHistory::LibraryNames(m_workspace);
                loadDroppedFiles(list, paths);
                return changeLabel(CommandId::LibraryLoad, before);
            },
            true);
    });
    connect(view, &SoundListView::rowDoubleClicked, this, [this, list](int row) {
        if (!AreListEditsAllowed(commandState()))
            return;
        recordChange({}, [&] {
            if (list == ListKind::Playlist) {
                applyUpdate(m_playlistCommands.ChangeEntry(selectedRowOf(m_playlistView)));
                return tr("Change Playlist Entry");
            }
            applyUpdate(m_playlistCommands.AddFromLibrary(row));
            const CSound *sound = m_workspace.soundLibrary.entryAt(row);
            return tr("Add %1").arg(sound ? qt(sound->name) : QString());
        });
    });
}

// Every change redraws the lists it touched and the usage figures.
void CVoxBuilderDlg::applyUpdate(ListUpdate update)
{
    switch (update) {
    case ListUpdate::None: break;
    case ListUpdate::Playlist:
        RefreshPlaylistView();
        UpdateUsageFigures();
        break;
    case ListUpdate::PlaylistAndLibrary:
        RefreshPlaylistView();
        RefreshLibraryView();
        break;
    }
}

void CVoxBuilderDlg::loadSounds()
{
    LoadSoundsCommand load(m_workspace, m_port, [this] { RefreshLibraryView(); });
    load.setArrivalNote(m_session.arrivalNote());
    load.Run();
}

// Sound files dropped from the desktop: on the library they are loaded as Load loads them; on the
// playlist they are loaded, then appended to the current equation.
void CVoxBuilderDlg::loadDroppedFiles(ListKind list, const std::vector<std::string> &paths)
{
    if (!IsCommandEnabled(CommandId::LibraryLoad, commandState()))
        return;
    LoadSoundsCommand load(m_workspace, m_port, [this] { RefreshLibraryView(); });
    load.setArrivalNote(m_session.arrivalNote());
    if (list == ListKind::Library)
        load.LoadFiles(paths);
    else
        applyUpdate(DropFilesOnPlaylist(load, m_playlistCommands, paths));
}

// ---- drag and drop between the lists

void CVoxBuilderDlg::startDrag(ListKind source, int row, const QPoint &pointer)
{
    m_drag.start(source, row);
    m_dragPicture->showFor(source, pointer);
    grabMouse();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    followDrag(pointer);
}

bool CVoxBuilderDlg::handleDragEvent(QMouseEvent *event)
{
    const QPoint pointer = event->globalPosition().toPoint();
    const bool move = event->type() == QEvent::MouseMove;
    // A move with the left button up means its release went astray (another program took the
    // pointer meanwhile): the drag ends there as if it had come.
    if (move && (event->buttons() & Qt::LeftButton))
        followDrag(pointer);
    else if (move || event->button() == Qt::LeftButton)
        endDrag(pointer);
    return true;
}

void CVoxBuilderDlg::followDrag(const QPoint &pointer)
{
    m_dragPicture->follow(pointer);
    int row = -1;
    const std::optional<ListKind> under = listUnder(pointer, row);
    const DragPointer shape = m_drag.move(under, row);
    QApplication::changeOverrideCursor(shape == DragPointer::Arrow ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void CVoxBuilderDlg::endDrag(const QPoint &pointer)
{
    releaseMouse();
    QApplication::restoreOverrideCursor();
    m_dragPicture->hide();
    int row = -1;
    const std::optional<ListKind> under = listUnder(pointer, row);
    recordChange({}, [&] {
        const bool fromLibrary = m_drag.dragSource() == ListKind::Library;
        applyUpdate(m_drag.release(under, m_playlistCommands));
        return fromLibrary ? tr("Add to Playlist") : tr("Move Playlist Entry");
    });
}

// Which of the two lists is under a point of the screen, and the playlist row there (-1: none).
std::optional<ListKind> CVoxBuilderDlg::listUnder(const QPoint &pointer, int &playlistRow) const
{
    QWidget *under = QApplication::widgetAt(pointer);
    auto inside = [under](const QWidget *list) { return under && (under == list || list->isAncestorOf(under)); };
    if (inside(m_playlistView)) {
        playlistRow = m_playlistView->rowAtGlobal(pointer);
        return ListKind::Playlist;
    }
    playlistRow = -1;
    if (inside(m_libraryView))
        return ListKind::Library;
    return std::nullopt;
}

// ---- preview

void CVoxBuilderDlg::previewLibrary(PreviewMode mode)
{
    std::optional<CSound> selected;
    if (const std::optional<int> row = selectedRowOf(m_libraryView))
        if (const CSound *entry = m_workspace.soundLibrary.entryAt(*row))
            selected = *entry;
    m_waveformFollowsPreview = selected.has_value() && m_preview.acceptsPlay();
    m_preview.PreviewLibrarySound(selected, mode);
}

void CVoxBuilderDlg::previewPlaylist(PreviewMode mode)
{
    if (m_preview.acceptsPlay()) {
        m_waveformFollowsPreview = false;
        m_waveform->setPlayPosition(std::nullopt);
    }
    m_preview.PreviewPlaylist(m_workspace.currentPlaylist(), selectedRowOf(m_playlistView), mode);
}

// The current equation as the last compile wrote it into the project's image.
void CVoxBuilderDlg::playCompiledImage()
{
    const std::filesystem::path image = m_workspace.projectFilePath + ".bin";
    m_preview.PreviewMadeSound([image, equation = m_workspace.currentEquation, &decoder = m_imageDecoder] {
        return CompiledEquationSound(image, equation, decoder);
    });
}

// Workers move the bar through the window thread's queue, in the order they sent.
void CVoxBuilderDlg::setProgressRange(int lower, int upper)
{
    PostCall(m_progressBar, [bar = m_progressBar, lower, upper] { bar->setRange(lower, upper); });
}

void CVoxBuilderDlg::setProgressPosition(int position)
{
    PostCall(m_progressBar, [this, position] {
        m_progressBar->setValue(position);
        if (m_waveformFollowsPreview) {
            const int end = m_progressBar->maximum();
            m_waveform->setPlayPosition(position < end && end > 0 ? std::optional(double(position) / end)
                                                                  : std::nullopt);
        }
    });
}

MessageSink &CVoxBuilderDlg::previewMessages()
{
    return *m_workerMessages;
}

// ---- equation navigation

void CVoxBuilderDlg::selectEquation(int equation)
{
    m_workspace.currentEquation = equation;
    const QSignalBlocker quiet(m_equationSelector);
    m_equationSelector->setCurrentIndex(equation);
}

void CVoxBuilderDlg::nextEquation()
{
    const int next = NextEquation(m_workspace);
    if (next == m_workspace.currentEquation)
        return;
    selectEquation(next);
    RefreshPlaylistView();
}

void CVoxBuilderDlg::previousEquation()
{
    selectEquation(PreviousEquation(m_workspace));
    RefreshPlaylistView();
}

// ---- compile

// A read-only project cannot take its image beside its file: the user chooses where it goes.
void CVoxBuilderDlg::startCompile()
{
    std::string imagePath;
    if (m_workspace.readOnly) {
        const std::optional<std::string> chosen =
            m_port.chooseFileToSave(CompileCommand::kBinFilter, "bin");
        if (!chosen)
            return;
        imagePath = *chosen;
    }
    resetProgress();
    m_compileWorker->start(m_workspace, m_services.makeEncoder(), m_services.compileJobs, imagePath);
    updateCommandStates();
}

// The work's last messages may still be waiting to be shown: the window closes (when asked to
// meanwhile) only after the user has seen them.
void CVoxBuilderDlg::workDone(void (CVoxBuilderDlg::*finishedSignal)())
{
    updateCommandStates();
    auto finish = [this, finishedSignal] {
        emit(this->*finishedSignal)();
        if (m_closeAfterWork && !isCompiling() && !isConverting()) {
            m_closeAfterWork = false;
            close();
        }
    };
    if (m_workerMessages->isIdle()) {
        finish();
        return;
    }
    // One call, then the connection goes by itself (also with the window, if that goes first).
    connect(m_workerMessages, &WindowMessageSink::drained, this, finish, Qt::SingleShotConnection);
}

void CVoxBuilderDlg::loadExternalBin()
{
    CompileCommand::LoadExternalBin(m_workspace, m_port);
}

// The questions are asked here; the conversion runs on its own thread and reports through the
// worker's message sink.
void CVoxBuilderDlg::convertToWav()
{
    const std::optional<ConvertRequest> request = ConvertCommand::Ask(m_port);
    if (!request)
        return;
    m_cancelConversion = false;
    m_convertThread->start([this, request = *request] {
        ConvertCommand::Report(*m_workerMessages, ConvertCommand::Work(request, &m_cancelConversion));
    });
    updateCommandStates();
}

// ---- configuration dialogs

void CVoxBuilderDlg::runOptions()
{
    COptionsDlg dialog(m_workspace.options, m_port, this);
    if (dialog.exec() == QDialog::Accepted)
        m_workspace.options = dialog.options();
    showModeCheckMarks();
}

void CVoxBuilderDlg::runKeySetup()
{
    CKeySetupDlg dialog(m_workspace.keys, m_workspace.options.controlMode, this);
    dialog.exec();
    if (!dialog.endedThroughCancel())
        m_workspace.keys = dialog.keys();
}

void CVoxBuilderDlg::runEquationSetup()
{
    CEquationSetupDlg dialog(m_workspace.keyEquations, m_workspace.options.controlMode, m_port, this);
    dialog.exec();
    if (!dialog.endedThroughCancel())
        m_workspace.keyEquations = dialog.equations();
}

// ---- other programs

void CVoxBuilderDlg::downloadData()
{
    const ProgramStart start = DownloadToolStart(m_services.programFolder, m_workspace.projectFilePath);
    if (!m_services.launcher->startDetached(start))
        m_port.showMessage(kProgramTitle, CouldNotStartText(start.program), MessageIcon::Error);
}

void CVoxBuilderDlg::helpContent()
{
    const std::filesystem::path manual = HelpManualPath(m_services.programFolder);
    if (!m_services.launcher->openDocument(manual))
        m_port.showMessage(kProgramTitle, ManualNotShownText(manual), MessageIcon::Warning);
}

// The other edition is this program started again in its language, opening the project that was
// open. Like Exit, the open project is saved first, and a failed save keeps this program running;
// so does a failed start, with its reason. The running edition's own item does nothing.
void CVoxBuilderDlg::switchEdition(Edition edition)
{
    const std::string openProject = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    if (edition == m_services.edition || !saveBeforeLeaving())
        return;
    const ProgramStart start = EditionStart(m_services.programPath, edition, openProject);
    if (!m_services.launcher->startDetached(start)) {
        m_port.showMessage(kProgramTitle, CouldNotStartText(start.program), MessageIcon::Error);
        return;
    }
    close();
}

void CVoxBuilderDlg::about()
{
    // Translated here already: the port shows them as they are.
    m_port.showMessage(Text::verbatim(tr("About VoxBuilder").toStdString()),
                       Text::verbatim(tr("%1\nVoxBuilder version %2")
                                          .arg(QString::fromStdString(kProgramTitle.english()), QStringLiteral(VOX_VERSION))
                                          .toStdString()),
                       MessageIcon::Information);
}

// ---- the project file on disk

// Another program (vxtool, another window) may change the open project's file. The watcher sees
// the file and its folder, since a save replaces the file with a new one.
void CVoxBuilderDlg::watchProjectOnDisk()
{
    m_projectWatcher = new QFileSystemWatcher(this);
    m_diskCheck = new QTimer(this);
    m_diskCheck->setSingleShot(true);
    connect(m_projectWatcher, &QFileSystemWatcher::fileChanged, this, [this] { m_diskCheck->start(kDiskCheckDelay); });
    connect(m_projectWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_diskCheck->start(kDiskCheckDelay); });
    connect(m_diskCheck, &QTimer::timeout, this, [this] { checkProjectOnDisk(); });
}

void CVoxBuilderDlg::followProjectFile()
{
    const QStringList watched = m_projectWatcher->files() + m_projectWatcher->directories();
    if (!watched.isEmpty())
        m_projectWatcher->removePaths(watched);
    if (!m_workspace.projectOpen)
        return;
    const std::filesystem::path file = m_workspace.projectFilePath;
    m_projectWatcher->addPaths({qt(file.string()), qt(file.parent_path().string())});
}

// A change of the file is taken quietly while the window has none of its own (otherwise the
// next save asks); never in the middle of a dialog or question, whose command works on the
// workspace as it is.
void CVoxBuilderDlg::checkProjectOnDisk()
{
    if (QApplication::activeModalWidget()) {
        m_diskCheck->start(kDiskCheckRetry);
        return;
    }
    switch (m_session.CheckDisk()) {
    case ProjectCommands::DiskCheck::Reloaded: keepLibrarySelection([this] { redrawFromWorkspace(); }); break;
    case ProjectCommands::DiskCheck::Busy: m_diskCheck->start(kDiskCheckRetry); break;
    case ProjectCommands::DiskCheck::KeptOwnChanges:
        m_changeBar->show();
        followProjectFile();
        break;
    case ProjectCommands::DiskCheck::Unchanged: followProjectFile(); break;
    }
}

// The change bar's answers.
void CVoxBuilderDlg::takeFileFromDisk()
{
    m_changeBar->hide();
    m_session.Reload();
    keepLibrarySelection([this] { redrawFromWorkspace(); });
}

void CVoxBuilderDlg::keepOwnProject()
{
    m_changeBar->hide();
    m_session.KeepMine();
    redrawFromWorkspace();
}

// ---- leaving

bool CVoxBuilderDlg::saveBeforeLeaving()
{
    m_savedForExit = m_savedForExit || m_session.Exit();
    return m_savedForExit;
}

// Closing is Exit: the open project is saved without asking, and a failed save keeps the window
// open. While a compile runs the window waits for it, then saves and closes; a conversion is
// cancelled and waited for.
void CVoxBuilderDlg::closeEvent(QCloseEvent *event)
{
    if (isCompiling() || isConverting()) {
        m_cancelConversion = true;
        m_closeAfterWork = true;
        event->ignore();
        return;
    }
    if (!saveBeforeLeaving()) {
        event->ignore();
        return;
    }
    m_savedForExit = false;
    event->accept();
}

} // namespace vox
