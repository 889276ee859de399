#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace quorvi {

// The one timing facility of the app. Every timed behaviour (waits,
// timeouts, heartbeats, countdowns, "now") goes through it, so that a test
// can run the app's clock faster than real time: at speed 1000 a 10 s wait
// lasts 10 ms and now() advances 1000 s per real second.
//
// Durations given to this facility are app durations; they are divided by
// the speed before they reach Qt's timers. A timer of this facility that is
// running when the speed changes keeps its app due time: what is left of it
// runs at the new speed. A duration converted to real time by the caller
// (realDuration for an animation or a Qt timer of its own) keeps the speed
// it was converted at.
namespace timing {

using Ms = std::chrono::milliseconds;

// Sets how many times faster than real time the app clock runs (> 0).
// Changing it keeps now() continuous, and moves the timeouts of the running
// AppTimers (singleShot and sleepFor included) to the new speed.
void setSpeed(double factor);
double speed();

// The real duration of an app duration at the current speed (at least 0 ms;
// a non-zero duration never collapses below 1 ms, nor grows past what a Qt
// timer takes, about 24 days).
Ms realDuration(Ms appDuration);
int realMs(int appMs);

// App time: milliseconds since the epoch, and as a local date-time.
qint64 nowMs();
QDateTime now();
// Monotonic app time in milliseconds, for measuring elapsed app time.
qint64 monotonicMs();

// Awaitable wait of an app duration.
QCoro::Task<> sleepFor(Ms appDuration);

// Runs fn once after an app duration, unless context is destroyed first.
void singleShot(Ms appDuration, QObject *context, std::function<void()> fn);

} // namespace timing

// A QTimer whose interval is an app duration. Single shot or repeating.
// It never fires before its interval (a precise timer, the real duration
// rounded up). A change of the clock's speed while it runs moves its
// timeout to the same app time.
class AppTimer : public QObject {
    Q_OBJECT
public:
    explicit AppTimer(QObject *parent = nullptr);
    ~AppTimer() override;

    void setInterval(timing::Ms appInterval);
    timing::Ms interval() const { return m_interval; }
    void setSingleShot(bool singleShot);
    bool isSingleShot() const;
    bool isActive() const;

    void start();
    void start(timing::Ms appInterval);
    void stop();

    // App time left before the next timeout (0 when inactive).
    timing::Ms remaining() const;

Q_SIGNALS:
    void timeout();

private:
    friend void timing::setSpeed(double factor);
    // Restarts the running timer for what is left of its app interval at
    // the current speed (setSpeed, in the timer's thread).
    void followSpeed();

    QTimer m_timer;
    timing::Ms m_interval{0};
    qint64 m_startedAt = 0;
    bool m_shortened = false; // a repeating timer's next shot is a remainder
};

} // namespace quorvi
