#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvi {

// How a controller's coroutine awaits without ever touching a controller
// that went away meanwhile (its page closed, its route left the stack, the
// user signed out):
//
//   QCoro::Task<> NewsController::loadPage()
//   {
//       QUORVI_AWAIT_ALIVE(const auto reply, fetchNews(apiProvider(), query));
//       // Only reached while this controller lives: the reply's value or its failure.
//       if (!reply) {
//           qCWarning(lcNews) << "news" << m_id << "failed:" << reply.errorText();
//           co_return;
//       }
//       m_rows = reply->data.value_or(QList<NewsRow>());
//   }
//
// The macro awaits the operation with a guard on `this`, catches whatever
// the operation threw, and then checks the guard: when the object is gone
// (deleted, or retired: see retireAwaits) the coroutine ends right there,
// before any statement of its own reads a member. A failure therefore never
// lands in a catch block of the coroutine that could read `this` first; it
// is the declared variable's error, looked at after the check.
//
// - QUORVI_AWAIT_ALIVE(decl, awaitable): a coroutine answering QCoro::Task<>.
// - QUORVI_AWAIT_ALIVE_OR(fallback, decl, awaitable): a coroutine answering a
//   value; it answers `fallback` when the object is gone.
// - QUORVI_AWAIT_ALIVE_FOR(owner, fallback, decl, awaitable): for an owner
//   other than `this` (a free coroutine working for an object); an empty
//   fallback for QCoro::Task<>.
//
// `decl` declares the outcome, an Awaited<T> of what the awaitable gives:
// `const auto reply`, `auto sent`. The awaitable is anything co_await takes
// in a QCoro::Task (a Task, a reply, SignalOrEnd, ...); a local task is
// passed with std::move. Never `co_await` in a controller without it: a raw
// await is the way back in that skips the check.

namespace live {
// The what() of a std::exception, "unknown error" for anything else, empty for none.
QString describe(const std::exception_ptr &error);
} // namespace live

// The failure side of an outcome: the exception the operation ended with.
class AwaitedFailure {
public:
    std::exception_ptr error() const { return m_error; }
    // The failure's what() (empty on success).
    QString errorText() const { return live::describe(m_error); }
    // The failure as E when it is one (an ApiError's code, ...), else nullptr.
    template <typename E>
    const E *errorAs() const
    {
        if (!m_error)
            return nullptr;
        try {
            std::rethrow_exception(m_error);
        } catch (const E &e) {
            // The exception object lives as long as the exception_ptr that holds it.
            return &e;
        } catch (...) {
            return nullptr;
        }
    }
    // Throws the failure again, if there is one.
    void rethrow() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

protected:
    std::exception_ptr m_error;
};

// The outcome of an awaited operation: its value, or the exception it ended with.
template <typename T>
class Awaited : public AwaitedFailure {
public:
    static Awaited success(T value)
    {
        Awaited a;
        a.m_value.emplace(std::move(value));
        return a;
    }
    static Awaited failure(std::exception_ptr error)
    {
        Awaited a;
        a.m_error = std::move(error);
        return a;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    T &operator*() & { return *m_value; }
    const T &operator*() const & { return *m_value; }
    T &&operator*() && { return std::move(*m_value); }
    T *operator->() { return &*m_value; }
    const T *operator->() const { return &*m_value; }
    // The value; a failure is thrown again.
    const T &value() const &
    {
        rethrow();
        return *m_value;
    }
    T &&value() &&
    {
        rethrow();
        return std::move(*m_value);
    }
    template <typename U>
    T valueOr(U &&fallback) const &
    {
        return m_value ? *m_value : T(std::forward<U>(fallback));
    }

private:
    std::optional<T> m_value;
};

template <>
class Awaited<void> : public AwaitedFailure {
public:
    static Awaited success() { return Awaited(); }
    static Awaited failure(std::exception_ptr error)
    {
        Awaited a;
        a.m_error = std::move(error);
        return a;
    }
    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
};

namespace live {

// What co_await gives inside a QCoro::Task for an A (Qt types included).
template <typename A>
using AwaitResult = typename QCoro::detail::awaitable_return_type<
    std::remove_cvref_t<decltype(std::declval<QCoro::detail::TaskPromiseBase &>().await_transform(std::declval<A>()))>>::type;

// An outcome, and whether its owner was still there to take it.
template <typename T>
struct Guarded {
    bool alive = false;
    Awaited<T> outcome;
};

// True while the object exists and has not been retired.
bool isAlive(const QPointer<const QObject> &owner);

// Awaits `awaitable` for `owner`: never throws, and says whether the owner
// is still alive once the awaitable is done. Use it through the macros.
template <typename A>
QCoro::Task<Guarded<AwaitResult<A>>> awaitFor(const QObject *owner, A awaitable)
{
    using T = AwaitResult<A>;
    const QPointer<const QObject> guard(owner);
    Guarded<T> out;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(awaitable);
            out.outcome = Awaited<void>::success();
        } else {
            out.outcome = Awaited<T>::success(co_await std::move(awaitable));
        }
    } catch (...) {
        out.outcome = Awaited<T>::failure(std::current_exception());
    }
    out.alive = isAlive(guard);
    co_return out;
}

} // namespace live

// Marks an object whose work is over although it still exists (the locator
// removed it and deletes it later): every coroutine awaiting through the
// macros for it ends at its next check. The locator retires each QObject it
// removes; another owner may retire what it ends itself.
void retireAwaits(QObject *object);
bool isRetired(const QObject *object);

} // namespace quorvi

#define QUORVI_LIVE_CAT2(a, b) a##b
#define QUORVI_LIVE_CAT(a, b) QUORVI_LIVE_CAT2(a, b)

#define QUORVI_AWAIT_ALIVE_FOR(owner, fallback, decl, ...)                                                       \
    auto QUORVI_LIVE_CAT(quorviGuarded_, __LINE__) = co_await ::quorvi::live::awaitFor((owner), __VA_ARGS__);   \
    if (!QUORVI_LIVE_CAT(quorviGuarded_, __LINE__).alive)                                                        \
        co_return fallback;                                                                                      \
    decl = std::move(QUORVI_LIVE_CAT(quorviGuarded_, __LINE__).outcome)

#define QUORVI_AWAIT_ALIVE(decl, ...) QUORVI_AWAIT_ALIVE_FOR(this, , decl, __VA_ARGS__)
#define QUORVI_AWAIT_ALIVE_OR(fallback, decl, ...) QUORVI_AWAIT_ALIVE_FOR(this, fallback, decl, __VA_ARGS__)
