/*
 * Shows one toast at a time and holds back those requested before a host item sits in a window. A
 * request goes either to show(), which sets the text and starts the hide timer, or into m_pending,
 * until a frameSwapped signal leads to retryAfterFrame() and its one further attempt. Attaching a
 * host, or the host changing windows, arms that wait again. The free functions forward to the
 * shared instance, and the sink brings toasts from other threads onto the instance's thread.
 */
#include "toastcenter.h"

#include "applogger.h"
#include "toastsink.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvi {

ToastCenter::ToastCenter(QObject *parent) : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    // The message stays set when the time is up; only showing changes, so a view that fades out
    // still has its text.
    connect(&m_hideTimer, &AppTimer::timeout, this, [this] {
        m_showing = false;
        Q_EMIT toastChanged();
    });
}

bool ToastCenter::hostReady() const
{
    // An item can exist before it has a window. m_host is a QPointer, so a host destroyed without
    // detachHost() also counts as not ready.
    return m_host && m_host->window();
}

void ToastCenter::showToastSafely(const QString &message, bool queueIfNotReady, std::optional<timing::Ms> duration)
{
    if (hostReady()) {
        show(message, duration.value_or(kDefaultDuration));
        return;
    }
    if (!queueIfNotReady) {
        qCWarning(lcUi) << "toast dropped: no toast host is ready";
        return;
    }
    // The duration is stored as given; an absent one becomes the default only when the toast is
    // shown.
    m_pending.append(Pending{message, duration});
    waitForFrame();
}

void ToastCenter::showToast(const QString &message, int durationMs)
{
    showToastSafely(message, true,
                    durationMs > 0 ? std::optional<timing::Ms>(timing::Ms(durationMs)) : std::nullopt);
}

void ToastCenter::show(const QString &message, timing::Ms duration)
{
    m_message = message;
    m_showing = true;
    ++m_serial;
    m_hideTimer.start(duration);
    Q_EMIT toastChanged();
}

QQuickWindow *ToastCenter::frameWindow() const
{
    if (m_host && m_host->window())
        return m_host->window();
    // Without a placed host, any visible Quick window can supply the next frame.
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows) {
        if (auto *qw = qobject_cast<QQuickWindow *>(w); qw && qw->isVisible())
            return qw;
    }
    return nullptr;
}

void ToastCenter::waitForFrame()
{
    if (m_pending.isEmpty())
        return;
    QQuickWindow *window = frameWindow();
    // With no window the toasts stay in m_pending until a later request or host change calls this
    // again. A live connection to the same window is kept, since a second one would run the retry
    // twice.
    if (!window || (m_frameConnection && m_waitingOn == window))
        return;
    disconnect(m_frameConnection);
    m_waitingOn = window;
    // The render thread may emit frameSwapped; the retry runs on this thread.
    m_frameConnection =
        connect(window, &QQuickWindow::frameSwapped, this, &ToastCenter::retryAfterFrame, Qt::QueuedConnection);
}

void ToastCenter::retryAfterFrame()
{
    // frameSwapped comes with every frame, so the connection is cut to make this a single retry.
    disconnect(m_frameConnection);
    m_frameConnection = {};
    m_waitingOn = nullptr;
    // The list is emptied before the loop, so a toast that a toastChanged handler queues meanwhile
    // waits for its own frame. If several are due, each replaces the one before and the last stays
    // visible.
    const QList<Pending> due = std::exchange(m_pending, {});
    for (const Pending &p : due)
        showToastSafely(p.message, false, p.duration);
}

void ToastCenter::attachHost(QQuickItem *host)
{
    if (!host)
        return;
    m_host = host;
    // A host created before it is placed in a window gets its window later.
    disconnect(m_hostWindowConnection);
    m_hostWindowConnection = connect(host, &QQuickItem::windowChanged, this, [this, host] {
        if (m_host == host)
            waitForFrame();
    });
    // Waiting toasts show after the host's window has drawn its next frame.
    if (!m_pending.isEmpty()) {
        // Clearing m_frameConnection is enough to get past the early return in waitForFrame(),
        // even when m_waitingOn is already this window.
        disconnect(m_frameConnection);
        m_frameConnection = {};
        waitForFrame();
    }
}

void ToastCenter::detachHost(QQuickItem *host)
{
    // When a new host attaches before the old one detaches, the late detach must not remove the
    // new one. Waiting toasts are kept.
    if (m_host == host) {
        disconnect(m_hostWindowConnection);
        m_host = nullptr;
    }
}

void ToastCenter::reset()
{
    disconnect(m_frameConnection);
    m_frameConnection = {};
    m_waitingOn = nullptr;
    m_pending.clear();
    m_hideTimer.stop();
    // Listeners hear of a reset only if a toast was visible.
    if (m_showing) {
        m_showing = false;
        Q_EMIT toastChanged();
    }
}

void showToast(const QString &message, std::optional<timing::Ms> duration)
{
    ToastCenter::instance()->showToastSafely(message, true, duration);
}

void showToastSafely(const QString &message, bool queueIfNotReady, std::optional<timing::Ms> duration)
{
    ToastCenter::instance()->showToastSafely(message, queueIfNotReady, duration);
}

void logCaughtError(const std::exception &error)
{
    qCCritical(lcUi).noquote() << "caught:" << error.what();
}

void logCaughtError(const QString &error)
{
    qCCritical(lcUi).noquote() << "caught:" << error;
}

void logCaughtError(std::exception_ptr error)
{
    // The default argument is null outside a catch block, and rethrowing a null exception_ptr is
    // undefined behaviour.
    if (!error) {
        qCCritical(lcUi) << "caught: an error without details";
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        logCaughtError(e);
    } catch (...) {
        qCCritical(lcUi) << "caught: an error that is no std::exception";
    }
}

// The core's toasts (the HTTP layer's and the socket's) come here.
void installToastSink()
{
    setToastSink([](const QString &text, int durationMs) {
        ToastCenter *center = ToastCenter::instance();
        if (QThread::currentThread() == center->thread()) {
            center->showToast(text, durationMs);
            return;
        }
        // The text is captured by value because the caller's reference may be gone when the queued
        // call runs.
        QMetaObject::invokeMethod(center, [center, text, durationMs] { center->showToast(text, durationMs); },
                                  Qt::QueuedConnection);
    });
}

} // namespace quorvi
