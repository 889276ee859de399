#pragma once

#include "timing.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <coroutine>

namespace quorvi {

// Awaits one emission of a signal of an object, or the object's
// destruction, whichever comes first; answers true for the signal.
//
// The coroutine resumes right inside the emission. QCoro's own awaiters of a
// signal or a network reply resume through the event loop or only on the
// signal, so a coroutine waiting on an object that is deleted without
// emitting (a reply deleted with its manager) or on a loop that has stopped
// (the app shutting down) is never resumed and its frame stays behind.
//
//   const bool emitted = co_await SignalOrEnd(reply, &QNetworkReply::finished);
//
// Await it in a statement of its own, never inside a condition (GCC 12 then
// fails to free the awaiting coroutine's frame).
template <typename T, typename Signal>
class SignalOrEnd {
public:
    SignalOrEnd(T *object, Signal signal) : m_object(object), m_signal(signal) {}
    // Moved only before it is awaited (the coroutine keeps its own copy).
    SignalOrEnd(SignalOrEnd &&) noexcept = default;
    SignalOrEnd &operator=(SignalOrEnd &&) = delete;
    ~SignalOrEnd() { release(); }

    bool await_ready() const noexcept { return !m_object; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_emitted = QObject::connect(m_object, m_signal, [this, waiting] { finish(waiting, true); });
        m_destroyed = QObject::connect(m_object, &QObject::destroyed, [this, waiting] { finish(waiting, false); });
    }
    bool await_resume() const noexcept { return m_fired; }

private:
    void finish(std::coroutine_handle<> waiting, bool fired)
    {
        release();
        m_fired = fired;
        waiting.resume(); // may end the frame that holds this awaiter
    }
    void release()
    {
        QObject::disconnect(m_emitted);
        QObject::disconnect(m_destroyed);
    }

    QPointer<T> m_object;
    Signal m_signal;
    QMetaObject::Connection m_emitted;
    QMetaObject::Connection m_destroyed;
    bool m_fired = false;
};

// timing::sleepFor tied to an object: ended early when context is destroyed
// meanwhile. Answers true when the app duration has passed, false when
// context went first, so that a coroutine working for an object that goes
// away is not left sleeping past it.
QCoro::Task<bool> sleepWhileAlive(timing::Ms appDuration, QObject *context);

} // namespace quorvi
