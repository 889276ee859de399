#include "testutil.h"

#include "timing.h"

#include <QAbstractEventDispatcher>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThread>

#ifndef QUORVI_TEST_SLOWDOWN
#define QUORVI_TEST_SLOWDOWN 1
#endif

namespace quorvi::test {

int buildSlowdown()
{
    static_assert(QUORVI_TEST_SLOWDOWN >= 1);
    return QUORVI_TEST_SLOWDOWN;
}

namespace {

constexpr qint64 kPassMs = 5;

// Processes the events that are there, for at most a few milliseconds (as
// QCoreApplication::processEvents(flags, ms) does); answers whether there
// were any, and naps briefly when there were none. Objects deleted later
// go once the queue is empty, never ahead of an event posted before their
// deleteLater: a credential store job that deletes itself after its
// finished signal was gone before the queued resumption of the coroutine
// awaiting it, which then waited for ever.
bool processOrNap()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QElapsedTimer passing;
    passing.start();
    bool any = false;
    bool drained = true;
    while (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents)) {
        any = true;
        if (passing.elapsed() > kPassMs) {
            drained = false;
            break;
        }
    }
    if (drained)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!any)
        QThread::usleep(200);
    return any;
}

// A condition is checked again after events it may depend on, and at least
// every few milliseconds (a state another thread changes), never on every
// idle pass: a condition that walks a page's items, polled thousands of
// times a second, was most of a render test's time, and under load it took
// that time from the events it waited for.
constexpr qint64 kRecheckMs = 5;

} // namespace

bool waitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    timeoutMs *= buildSlowdown();
    QElapsedTimer t;
    t.start();
    qint64 checkedAt = 0;
    while (!pred()) {
        checkedAt = t.elapsed();
        if (checkedAt > timeoutMs)
            return pred();
        while (!processOrNap() && t.elapsed() - checkedAt < kRecheckMs) {
        }
    }
    return true;
}

void spin(int ms)
{
    ms *= buildSlowdown();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        processOrNap();
}

bool spinAppTime(std::chrono::milliseconds appDuration, int timeoutMs)
{
    const qint64 from = timing::monotonicMs();
    return waitUntil([&] { return timing::monotonicMs() - from >= appDuration.count(); }, timeoutMs);
}

QVariant evaluateInQml(QQmlEngine &engine, const QByteArray &module, const QByteArray &expression, std::string *error)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport " + module + "\nQtObject {\n    function evaluate() { return " + expression
                          + " }\n}\n",
                      QUrl(QStringLiteral("qrc:/test/Evaluate.qml")));
    std::unique_ptr<QObject> document(component.create());
    if (!document) {
        if (error)
            *error = component.errorString().toStdString();
        return {};
    }
    QVariant value;
    QMetaObject::invokeMethod(document.get(), "evaluate", Q_RETURN_ARG(QVariant, value));
    return value;
}

void collectGarbage(QQmlEngine &engine)
{
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString outputDir(const QString &sub)
{
    QString base = qEnvironmentVariable("QUORVI_TEST_OUTPUT");
    if (base.isEmpty())
        base = QDir::temp().filePath(QStringLiteral("quorvi-test-output"));
    const QString path = sub.isEmpty() ? base : QDir(base).filePath(sub);
    QDir().mkpath(path);
    return path;
}

QString freshDir(const QString &name)
{
    const QString path = QDir::temp().filePath(QStringLiteral("quorvi-test-%1-%2").arg(name).arg(QCoreApplication::applicationPid()));
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

ClockSpeed::ClockSpeed(double factor) : m_before(timing::speed())
{
    timing::setSpeed(factor / buildSlowdown());
}

ClockSpeed::~ClockSpeed()
{
    timing::setSpeed(m_before);
}

namespace {
LogCapture *currentCapture = nullptr;
} // namespace

LogCapture::LogCapture() : m_outer(currentCapture)
{
    currentCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    currentCapture = m_outer;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    LogCapture *capture = currentCapture;
    if (!capture)
        return;
    {
        QMutexLocker lock(&capture->m_mutex);
        capture->m_lines.append({QString::fromUtf8(context.category ? context.category : "default"), type, text});
    }
    if (capture->m_previous)
        capture->m_previous(type, context, text);
}

QStringList LogCapture::lines(const char *category) const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Line &l : m_lines)
        if (!category || l.category == QLatin1String(category))
            out << l.text;
    return out;
}

QStringList LogCapture::lines(const char *category, QtMsgType type) const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Line &l : m_lines)
        if (l.type == type && l.category == QLatin1String(category))
            out << l.text;
    return out;
}

int LogCapture::count(const QString &part) const
{
    int n = 0;
    for (const QString &line : lines())
        n += line.contains(part) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

} // namespace quorvi::test
