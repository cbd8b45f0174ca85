/*
 * Keeps what the preview sets and shows under one mutex, so that preview threads can write while a
 * test reads copies of the state.
 */
#include "tests/preview/fakepreviewwindow.h"

namespace vox::test {

void FakePreviewWindow::setProgressRange(int lower, int upper)
{
    std::lock_guard lock(m_mutex);
    m_bar.lower = lower;
    m_bar.upper = upper;
}

void FakePreviewWindow::setProgressPosition(int position)
{
    std::lock_guard lock(m_mutex);
    m_bar.position = position;
    // Once true it stays true. A position equal to the upper end does not count, and a new range
    // resets neither this flag nor the position.
    m_bar.passedUpper = m_bar.passedUpper || position > m_bar.upper;
}

void FakePreviewWindow::setEditingEnabled(bool enabled)
{
    std::lock_guard lock(m_mutex);
    // The first call is recorded even when it enables; later repeats add nothing.
    if (m_editing.empty() || m_editing.back() != enabled)
        m_editing.push_back(enabled);
}

void FakePreviewWindow::showMessage(const Text &caption, const Text &text, MessageIcon)
{
    std::lock_guard lock(m_mutex);
    m_messages.push_back(caption.english() + ": " + text.english());
}

FakePreviewWindow::Bar FakePreviewWindow::bar() const
{
    std::lock_guard lock(m_mutex);
    return m_bar;
}

std::vector<bool> FakePreviewWindow::editingChanges() const
{
    std::lock_guard lock(m_mutex);
    return m_editing;
}

std::vector<std::string> FakePreviewWindow::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

} // namespace vox::test
