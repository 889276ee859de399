#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <utility>

namespace quorvi {

// Runs pieces of asynchronous work one at a time, in the order they were
// started: each takes a turn, waits until the turns before it are over and
// ends its own when it is done (also when it fails).
//
//   QUORVI_AWAIT_ALIVE(auto turn, m_turns.take());
//   if (!turn || !*turn) co_return;                      // false: the owner went first
//   ... co_await the request ...
//   // the turn ends with `turn` going out of scope
class SerialTurns : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One turn, ended when it goes out of scope. An empty turn (the owner
    // was destroyed while waiting) is false and ends nothing.
    class Turn {
    public:
        Turn() = default;
        Turn(Turn &&other) noexcept : m_owner(other.m_owner) { other.m_owner.clear(); }
        Turn(const Turn &) = delete;
        Turn &operator=(Turn &&other) noexcept;
        ~Turn();
        explicit operator bool() const { return !m_owner.isNull(); }

    private:
        friend class SerialTurns;
        explicit Turn(SerialTurns *owner) : m_owner(owner) {}
        QPointer<SerialTurns> m_owner;
    };

    // Waits for the turns taken before this one to end.
    QCoro::Task<Turn> take();
    // Turns taken and not yet ended (the running one included).
    int pending() const { return int(m_next - m_serving); }

Q_SIGNALS:
    void advanced();

private:
    void finish();

    quint64 m_next = 0;
    quint64 m_serving = 0;
};

} // namespace quorvi
