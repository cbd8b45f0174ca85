#pragma once

#include <mutex>

namespace vox {

class PreviewWindow;

// The preview's own record of the window's progress bar. Workers that overlap step the same
// bar, so reading the position and stepping it is one step under a lock; every change is passed
// on to the window, in order.
class PreviewProgress
{
public:
    explicit PreviewProgress(PreviewWindow &window) : m_window(window) {}

    void setRange(int lower, int upper);
    void setPosition(int position);
    int upper() const;
    int position() const;

    // Steps the position by one when it is below `limit`; answers whether it stepped.
    bool stepBelow(int limit);

private:
    PreviewWindow &m_window;
    mutable std::mutex m_mutex;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};

} // namespace vox
