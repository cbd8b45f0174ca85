#pragma once

#include "editor/preview/previewwindow.h"

#include <mutex>
#include <string>
#include <vector>

namespace vox::test {

// A PreviewWindow that records what the preview did to the bar, the editing state and the
// messages. Any thread may call it.
class FakePreviewWindow : public PreviewWindow, public MessageSink
{
public:
    struct Bar
    {
        int lower = 0;
        int upper = 100;
        int position = 0;
        bool passedUpper = false; // the position was ever set above the upper end
    };

    void setProgressRange(int lower, int upper) override;
    void setProgressPosition(int position) override;
    void setEditingEnabled(bool enabled) override;
    MessageSink &previewMessages() override { return *this; }
    void showMessage(const Text &caption, const Text &text, MessageIcon icon) override;

    Bar bar() const;
    std::vector<bool> editingChanges() const; // the enabled state each time it changed
    std::vector<std::string> messages() const; // "caption: text"

private:
    mutable std::mutex m_mutex;
    Bar m_bar;
    std::vector<bool> m_editing;
    std::vector<std::string> m_messages;
};

} // namespace vox::test
