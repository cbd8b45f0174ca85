#pragma once

#if defined(__SANITIZE_THREAD__)
#define VOX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VOX_THREAD_SANITIZER 1
#endif
#endif

#ifdef VOX_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
// In the sanitizer's run time, not in its header: the calling thread's reads and writes between
// the two calls are not recorded.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace vox {

// While it lives, ThreadSanitizer does not record the calling thread's reads and writes. For a
// call into Qt that hands Qt's own objects to another thread under a lock of Qt's (Debian's Qt is
// not built with the sanitizer, so it cannot see those locks); keep such a scope to the Qt call
// alone, so that nothing of ours goes unchecked.
class UnrecordedQtCalls
{
public:
    UnrecordedQtCalls()
    {
#ifdef VOX_THREAD_SANITIZER
        __tsan_ignore_thread_begin();
#endif
    }
    ~UnrecordedQtCalls()
    {
#ifdef VOX_THREAD_SANITIZER
        __tsan_ignore_thread_end();
#endif
    }
    UnrecordedQtCalls(const UnrecordedQtCalls &) = delete;
    UnrecordedQtCalls &operator=(const UnrecordedQtCalls &) = delete;
};

// Tells the sanitizer that what this thread wrote before `announce` is seen by a thread after its
// `receive` on the same address: a hand-over that Qt orders where the sanitizer cannot see it.
inline void AnnounceHandOver([[maybe_unused]] void *address)
{
#ifdef VOX_THREAD_SANITIZER
    __tsan_release(address);
#endif
}

inline void ReceiveHandOver([[maybe_unused]] void *address)
{
#ifdef VOX_THREAD_SANITIZER
    __tsan_acquire(address);
#endif
}

} // namespace vox
