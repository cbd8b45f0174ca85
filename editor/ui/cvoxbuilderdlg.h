#pragma once

#include "common/userport.h"
#include "editor/audio/tonecodecdecoder.h"
#include "editor/preview/encodedsoundreader.h"
#include "editor/preview/previewengine.h"
#include "editor/preview/previewwindow.h"
#include "editor/project/librarycommands.h"
#include "editor/project/playlistcommands.h"
#include "editor/project/workspace.h"
#include "editor/session/commandmap.h"
#include "editor/session/listdrag.h"
#include "editor/session/editorsession.h"
#include "editor/ui/editorservices.h"
#include "editor/ui/soundtoolactions.h"

#include <QMainWindow>

#include <atomic>
#include <functional>
#include <map>

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QMouseEvent;
class QTimer;
class QToolBar;

namespace vox {

class ChangeBar;
class CompileWorker;
class DragPicture;
class EditMenu;
class RecentProjectsMenu;
class WorkerThread;
class SoundListView;
class WaveformPanel;
class WindowMessageSink;

// VoxBuilder's main window. It maps every menu item, toolbar button, shortcut, context-menu
// item, list key, double click and drag to a command, runs the core commands against the
// workspace through the port, and redraws from the workspace afterwards. Previews play through
// the preview engine, which reaches the window as its PreviewWindow. It holds no project rule of
// its own.
class CVoxBuilderDlg : public QMainWindow, private PreviewWindow
{
    Q_OBJECT

public:
    CVoxBuilderDlg(Workspace &workspace, UserPort &port, EditorServices services, QWidget *parent = nullptr);
    ~CVoxBuilderDlg() override;

    // Runs a command as its menu item, toolbar button or shortcut would; nothing when it is greyed.
    void runCommand(CommandId command);
    // Opens a project named on the command line.
    void openProjectFile(const std::string &path);

    void SetEditingEnabled(bool enable);
    void RefreshLibraryView();
    void RefreshPlaylistView();
    void UpdateUsageFigures();

    bool isCompiling() const;
    bool isConverting() const;
    QAction *action(CommandId command) const;
    QComboBox *equationSelector() const { return m_equationSelector; }
    QComboBox *flashSelector() const { return m_flashSelector; }
    QPushButton *nextButton() const { return m_nextButton; }
    QPushButton *previousButton() const { return m_previousButton; }
    SoundListView *libraryView() const { return m_libraryView; }
    SoundListView *playlistView() const { return m_playlistView; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QToolBar *toolBar() const { return m_toolBar; }
    QLabel *statusPane(int pane) const { return pane == 0 ? m_soundLengthPane : m_flashUsedPane; }
    DragPicture *dragPicture() const { return m_dragPicture; }
    WaveformPanel *waveformPanel() const { return m_waveform; }
    ChangeBar *changeBar() const { return m_changeBar; }
    PreviewEngine &preview() { return m_preview; }
    EditMenu *editMenu() const { return m_editMenu; }
    RecentProjectsMenu *recentProjectsMenu() const { return m_recentMenu; }
    const UndoHistory &history() const { return m_session.history(); }
    EditorSession &session() { return m_session; }

signals:
    // A compile or a conversion ended and every message it sent has been shown.
    void compileFinished();
    void convertFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QMenu *createPopupMenu() override { return nullptr; }

private:
    void buildMenus();
    QMenu *buildMenu(const Menu &menu, QWidget *parent);
    QAction *makeAction(CommandId command, const QString &text, const QString &shortcut);
    void buildToolBar();
    void buildCentralWidget();
    void buildStatusBar();
    void installKeyboardHandling();
    bool handleWindowKey(QKeyEvent *event);
    void connectList(SoundListView *view, ListKind list);

    // Drag and drop between the lists: the window follows the pointer itself.
    void startDrag(ListKind source, int row, const QPoint &pointer);
    bool handleDragEvent(QMouseEvent *event);
    void followDrag(const QPoint &pointer);
    void endDrag(const QPoint &pointer);
    std::optional<ListKind> listUnder(const QPoint &pointer, int &playlistRow) const;

    // PreviewWindow
    void setProgressRange(int lower, int upper) override;
    void setProgressPosition(int position) override;
    void setEditingEnabled(bool enabled) override { SetEditingEnabled(enabled); }
    MessageSink &previewMessages() override;

    void dispatch(CommandId command);
    void perform(CommandId command);
    void runListKey(ListKind list, ListKey key, bool shift);
    void applyUpdate(ListUpdate update);
    void loadSounds();
    void loadDroppedFiles(ListKind list, const std::vector<std::string> &paths);
    void previewLibrary(PreviewMode mode);
    void previewPlaylist(PreviewMode mode);
    void playCompiledImage();

    void updateCommandStates();
    void showModeCheckMarks();
    void redrawFromWorkspace();
    void selectEquation(int equation);

    bool runProjectCommand(bool (EditorSession::*command)());
    void setControlMode(int mode);
    void toggleToolBar();
    void toggleStatusBar();
    // The sound tools: the waveform panel of the selected library sound, trim, level and undo.
    void toggleWaveform();
    void showSelectedSound();
    void runSoundTool(SoundTool tool);
    void soundsEdited(bool changed);
    void keepLibrarySelection(const std::function<void()> &redraw);
    void nextEquation();
    void previousEquation();
    void startCompile();
    void workDone(void (CVoxBuilderDlg::*finishedSignal)());
    CommandState commandState() const;
    void loadExternalBin();
    void convertToWav();
    void runOptions();
    void runKeySetup();
    void runEquationSetup();
    void downloadData();
    void helpContent();
    void switchEdition(Edition edition);
    void about();
    bool saveBeforeLeaving();
    void watchProjectOnDisk();
    void followProjectFile();
    void checkProjectOnDisk();
    void takeFileFromDisk();
    void keepOwnProject();

    // Undo and Redo (cvoxbuilderdlg_history.cpp): every change to the project made here runs
    // through recordChange, which hands it to the session as one step labelled as `change` answers.
    void buildHistoryMenus();
    // `namesAtRisk`: the library sounds whose copies it may remove or rewrite; `movesCopies`:
    // whether it may bring copies into the sound folder.
    void recordChange(const std::vector<std::string> &namesAtRisk, const std::function<QString()> &change,
                      bool movesCopies = false);
    void recordCommand(CommandId command);
    QString changeLabel(CommandId command, const std::set<std::string> &namesBefore) const;
    void undo();
    void redo();
    void stepHistory(const QAction *item, bool (EditorSession::*step)());
    void updateUndoItems();
    // After a project command: a project left clears the history, one opened joins the recent list.
    void afterProjectCommand(const std::string &projectBefore);
    void openRecentProject(const QString &projectFile);
    void showDone(const QString &text);
    void resetProgress();

    Workspace &m_workspace;
    UserPort &m_port;
    EditorServices m_services;
    EditorSession m_session;
    WindowMessageSink *m_workerMessages;
    CompileWorker *m_compileWorker;
    WorkerThread *m_convertThread;
    std::atomic<bool> m_cancelConversion{false};

    std::map<CommandId, QAction *> m_actions;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_equationSelector = nullptr;
    QComboBox *m_flashSelector = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    SoundListView *m_libraryView = nullptr;
    SoundListView *m_playlistView = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_soundLengthPane = nullptr;
    QLabel *m_flashUsedPane = nullptr;

    DragPicture *m_dragPicture = nullptr;
    QTimer *m_previewTimer = nullptr;
    QFileSystemWatcher *m_projectWatcher = nullptr; // the open project's file and folder
    QTimer *m_diskCheck = nullptr;

    bool m_closeAfterWork = false; // the user closed the window while a compile or conversion ran
    bool m_savedForExit = false;      // the project was saved already on the way out

    LibraryCommands m_libraryCommands;
    PlaylistCommands m_playlistCommands;
    ListDrag m_drag;
    EditMenu *m_editMenu = nullptr;
    RecentProjectsMenu *m_recentMenu = nullptr;
    SoundToolActions m_soundTools;
    WaveformPanel *m_waveform = nullptr;
    ChangeBar *m_changeBar = nullptr;
    bool m_waveformFollowsPreview = false; // the preview plays the sound the panel shows

    std::unique_ptr<SoundEncoder> m_previewEncoder;
    EncodedSoundReader m_encodedReader;
    ToneCodecDecoder m_imageDecoder;
    PreviewEngine m_preview; // declared last: its workers end before anything they use goes
};

} // namespace vox
