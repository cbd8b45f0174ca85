/*
 * Gathers the real services for the running program, leaving edition, compileJobs and settings at
 * their defaults.
 */
#include "editor/ui/editorservices.h"

#include "common/programfolder.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/preview/qtsoundoutput.h"
#include "editor/preview/steadypreviewclock.h"

#include <QCoreApplication>

namespace vox {

EditorServices ProgramServices(ProgramLauncher &launcher)
{
    EditorServices services;
    services.programFolder = ProgramFolder();
    // Qt needs the application object for this path, so create that first.
    services.programPath = QCoreApplication::applicationFilePath().toStdString();
    services.makeEncoder = [folder = services.programFolder] { return std::make_unique<ToneCodecEncoder>(folder); };
    // Only the address is kept: the launcher must outlive the services.
    services.launcher = &launcher;
    services.previewClock = std::make_shared<SteadyPreviewClock>();
    services.soundOutput = std::make_shared<QtSoundOutput>();
    return services;
}

} // namespace vox
