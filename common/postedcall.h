#pragma once

#include <type_traits>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#define VOX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VOX_THREAD_SANITIZER 1
#endif
#endif

#ifdef VOX_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace vox {

// A function handed to another thread's event loop: QMetaObject::invokeMethod(context,
// postedCall([...] { ... }), Qt::QueuedConnection).
//
// The event queue orders the hand-over (everything the sending thread wrote before posting is
// seen by the call), but it does so with a lock inside the Qt library, which ThreadSanitizer
// cannot see. The call object says it itself: its construction, the last step of the hand-over on
// the sending thread, releases its own address, and the call and the destruction on the receiving
// thread acquire it. Only the hand-over is ordered; what the function touches beyond its captures
// is checked as everywhere else.
template <typename Function>
class PostedCall
{
public:
    explicit PostedCall(Function function) : m_function(std::move(function)) { handedOver(); }
    PostedCall(PostedCall &&other) : m_function(std::move(other.m_function)) { handedOver(); }
    PostedCall(const PostedCall &) = delete;
    PostedCall &operator=(const PostedCall &) = delete;
    PostedCall &operator=(PostedCall &&) = delete;
    ~PostedCall() { received(); }

    void operator()()
    {
        received();
        m_function();
    }

private:
    void handedOver()
    {
#ifdef VOX_THREAD_SANITIZER
        __tsan_release(this);
#endif
    }
    void received()
    {
#ifdef VOX_THREAD_SANITIZER
        __tsan_acquire(this);
#endif
    }

    Function m_function;
};

template <typename Function>
PostedCall<std::decay_t<Function>> postedCall(Function &&function)
{
    return PostedCall<std::decay_t<Function>>(std::forward<Function>(function));
}

} // namespace vox
