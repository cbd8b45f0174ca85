#pragma once

#include "common/userport.h"

namespace vox {

// What a preview needs of the main window: its progress bar along the bottom edge, the enabled
// state of the editing controls, and message boxes.
class PreviewWindow
{
public:
    virtual ~PreviewWindow() = default;

    // Called from preview workers: the window posts them to its own thread and returns at once.
    virtual void setProgressRange(int lower, int upper) = 0;
    virtual void setProgressPosition(int position) = 0;

    // Called on the window thread only, from the preview commands and the timer tick. Enabling
    // applies only while a project is open.
    virtual void setEditingEnabled(bool enabled) = 0;

    // Where preview failures are told; called from preview workers (see MessageSink).
    virtual MessageSink &previewMessages() = 0;
};

} // namespace vox
