/*
 * Forwards each change to the window while the mutex is still held, so updates from overlapping
 * workers reach it in the order they were recorded.
 */
#include "editor/preview/previewprogress.h"

#include "editor/preview/previewwindow.h"

namespace vox {

// Leaves the position as it is, even outside the new range.
void PreviewProgress::setRange(int lower, int upper)
{
    std::lock_guard lock(m_mutex);
    m_lower = lower;
    m_upper = upper;
    m_window.setProgressRange(lower, upper);
}

void PreviewProgress::setPosition(int position)
{
    std::lock_guard lock(m_mutex);
    m_position = position;
    m_window.setProgressPosition(position);
}

int PreviewProgress::upper() const
{
    std::lock_guard lock(m_mutex);
    return m_upper;
}

int PreviewProgress::position() const
{
    std::lock_guard lock(m_mutex);
    return m_position;
}

// With limit 10, position 9 steps to 10; the next call answers false.
bool PreviewProgress::stepBelow(int limit)
{
    std::lock_guard lock(m_mutex);
    if (m_position >= limit)
        return false;
    ++m_position;
    m_window.setProgressPosition(m_position);
    return true;
}

} // namespace vox
