#pragma once

#include "common/qt/unrecordedqtcalls.h"

#include <QMetaObject>
#include <QObject>

#include <type_traits>
#include <utility>

namespace vox {

// A function handed to another thread's event loop (PostCall below).
//
// The event queue orders the hand-over (everything the sending thread wrote before posting is
// seen by the call), and the call's holders count their references with atomics, so that the
// last of them, on either thread, destroys it after the call. Both happen inside the Qt library,
// which ThreadSanitizer cannot see, so the call object says it itself: its construction (the last
// step of the hand-over on the sending thread) and the end of the call release its own address;
// the call and the destruction acquire it. Only the call object's own life is ordered this way;
// what the function touches beyond its captures is checked as everywhere else.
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
        handedOver();
    }

private:
    void handedOver() { AnnounceHandOver(this); }
    void received() { ReceiveHandOver(this); }

    Function m_function;
};

// Runs `function` on `receiver`'s thread, after the calls posted to it before; dropped when the
// receiver goes first. The one way the programs hand a call to another thread.
//
// Inside invokeMethod, Qt makes the event and adds it to the receiving thread's list of waiting
// events, which that thread moves and deletes under the same lock: the sanitizer, blind to that
// lock, would see Qt's own memory race. The posting thread's accesses in there (Qt's queue and
// the new call object, nothing else) are left unrecorded; the call object's hand-over is
// announced by PostedCall all the same.
template <typename Function>
void PostCall(QObject *receiver, Function &&function)
{
    PostedCall<std::decay_t<Function>> call(std::forward<Function>(function));
    const UnrecordedQtCalls qtQueue;
    QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

} // namespace vox
