#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <stdexcept>

class QQmlEngine;

namespace quorvi::test {

// How many times slower this build runs the tests than the development
// build: QUORVI_TEST_SLOWDOWN at compile time (4 under the sanitizers), else
// 1. The real durations below are stretched by it and ClockSpeed's clock is
// slowed by it, so that a test's figures (a 3 s wait, 60 s of app time in
// 300 ms) keep their meaning in a slow build.
int buildSlowdown();

// A real duration the test scripts beside those waits (a sandbox reply's
// delay that must outlast a spin or a sped-up timeout), stretched as they are.
inline int stretchedMs(int ms)
{
    return ms * buildSlowdown();
}

// A real wait's default deadline: generous, since a wait ends as soon as
// its condition holds and only a failing test waits it out; a machine under
// load (two test jobs and a CPU hog per core, the sanitizer build) runs a
// condition that takes milliseconds alone for seconds.
inline constexpr int kWaitMs = 30000;

// Processes events until pred() holds or the real timeout (times the
// build's slowdown) passes.
bool waitUntil(const std::function<bool()> &pred, int timeoutMs = kWaitMs);

// Processes events for a real duration (times the build's slowdown).
void spin(int ms);

// Processes events until the app clock has advanced by appDuration (on a
// sped-up clock, its real share), or the real timeout (times the build's
// slowdown) passes first; answers whether the app time passed. For "nothing
// more happens within 20 s of app time": however late the process runs, the
// window it checks is 20 s of app time.
bool spinAppTime(std::chrono::milliseconds appDuration, int timeoutMs = kWaitMs);

// Folder for files a test writes for people to look at (PNGs, logs):
// <build>/test-output/<sub>, created on demand.
QString outputDir(const QString &sub = {});

// A fresh empty temporary folder for one test, removed by the caller's QTemporaryDir
// or left for inspection; answers its path.
QString freshDir(const QString &name);

// Answers a JavaScript expression's value, evaluated in a QML document of
// engine that imports module ("Quorvi.Kyc"); whatever the expression hands
// to QML is the engine's to keep or collect. When the document does not
// load, answers an invalid value and its errors in error.
QVariant evaluateInQml(QQmlEngine &engine, const QByteArray &module, const QByteArray &expression,
                       std::string *error = nullptr);

// Runs engine's garbage collector and the deletions it posted.
void collectGarbage(QQmlEngine &engine);

struct TaskTimeout : std::runtime_error {
    TaskTimeout() : std::runtime_error("task did not finish in time") {}
};

// Runs a coroutine to completion on the event loop and answers its value;
// its exception is rethrown here. Throws TaskTimeout after timeoutMs (a
// waitUntil timeout, stretched as those are).
template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    auto wrapper = [](QCoro::Task<T> t, std::optional<T> &v, std::exception_ptr &e, bool &d) -> QCoro::Task<> {
        try {
            v.emplace(co_await std::move(t));
        } catch (...) {
            e = std::current_exception();
        }
        d = true;
    };
    auto running = wrapper(std::move(task), value, error, done);
    if (!waitUntil([&] { return done; }, timeoutMs))
        throw TaskTimeout();
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

inline void runTask(QCoro::Task<> task, int timeoutMs = 10000)
{
    std::exception_ptr error;
    bool done = false;
    auto wrapper = [](QCoro::Task<> t, std::exception_ptr &e, bool &d) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            e = std::current_exception();
        }
        d = true;
    };
    auto running = wrapper(std::move(task), error, done);
    if (!waitUntil([&] { return done; }, timeoutMs))
        throw TaskTimeout();
    if (error)
        std::rethrow_exception(error);
}

// Sets the app clock's speed for one scope and restores the speed before
// it (real time, outside every other ClockSpeed) after. The speed is factor
// divided by the build's slowdown: app time keeps its pace against the
// helpers' stretched real durations. The app's running timers follow each
// change, so a test can let a request reach the server on the real clock
// and only then speed the clock up to expire it.
class ClockSpeed {
public:
    explicit ClockSpeed(double factor);
    ~ClockSpeed();
    ClockSpeed(const ClockSpeed &) = delete;
    ClockSpeed &operator=(const ClockSpeed &) = delete;

private:
    double m_before;
};

// Records the messages logged while it lives, and passes them on to the
// handler before it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
    // The texts of one category's lines ("quorvi.market"), or of all of them.
    QStringList lines(const char *category = nullptr) const;
    // The texts of one category's lines of one level (QtWarningMsg, ...).
    QStringList lines(const char *category, QtMsgType type) const;
    // How many lines hold `part`.
    int count(const QString &part) const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    mutable QMutex m_mutex; // lines may come from other threads
    struct Line {
        QString category;
        QtMsgType type;
        QString text;
    };
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture *m_outer = nullptr;
};

} // namespace quorvi::test
