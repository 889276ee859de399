#pragma once

#include "timing.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

#include <exception>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// Short non-blocking messages over the app window.
//
// C++:  showToast(translate("SaveSuccess"));
//       showToast(message, std::chrono::seconds(3));
// QML:  ToastCenter.showToast(qsTrId("CopySuccess"))      (2 s)
//       ToastCenter.showToast(text, 3000)
//
// A toast shows in the toast host (ToastHost.qml) that the route frame
// installs around every route. Requested before a host is ready, it is
// tried once more after the next frame the app draws; if the host is still
// not ready then, it is dropped with a warning (without its text). The
// newest toast replaces the one showing.
class ToastCenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ToastCenter)
    Q_PROPERTY(QString message READ message NOTIFY toastChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY toastChanged)
    Q_PROPERTY(int serial READ serial NOTIFY toastChanged)

public:
    static constexpr timing::Ms kDefaultDuration{2000};


    void showToastSafely(const QString &message, bool queueIfNotReady = true,
                         std::optional<timing::Ms> duration = std::nullopt);
    // QML: a duration of 0 or less means the 2 s default.
    Q_INVOKABLE void showToast(const QString &message, int durationMs = 0);

    QString message() const { return m_message; }
    bool showing() const { return m_showing; }
    // Counts the toasts shown, so that a host can restart its fade for a repeat.
    int serial() const { return m_serial; }

    // The host side (ToastHost.qml).
    Q_INVOKABLE void attachHost(QQuickItem *host);
    Q_INVOKABLE void detachHost(QQuickItem *host);
    bool hostReady() const;
    // Toasts waiting for the next frame.
    int pendingCount() const { return int(m_pending.size()); }

    // Ends the toast showing and forgets waiting ones (tests).
    void reset();

Q_SIGNALS:
    void toastChanged();

private:
    struct Pending {
        QString message;
        std::optional<timing::Ms> duration;
    };

    explicit ToastCenter(QObject *parent = nullptr);
    void show(const QString &message, timing::Ms duration);
    void waitForFrame();
    QQuickWindow *frameWindow() const;
    void retryAfterFrame();

    QPointer<QQuickItem> m_host;
    QList<Pending> m_pending;
    QPointer<QQuickWindow> m_waitingOn;
    QMetaObject::Connection m_frameConnection;
    QMetaObject::Connection m_hostWindowConnection;
    AppTimer m_hideTimer;
    QString m_message;
    bool m_showing = false;
    int m_serial = 0;
};

// Shows a toast (queued for one retry when no host is ready yet). The
// duration defaults to 2 s; error toasts pass 3 s.
void showToast(const QString &message, std::optional<timing::Ms> duration = std::nullopt);
void showToastSafely(const QString &message, bool queueIfNotReady = true,
                     std::optional<timing::Ms> duration = std::nullopt);

// Makes this toast host the target of core's toast sink (toastsink.h): the
// HTTP layer's and the socket's toasts show here and wait for the host like
// any other. The UI kit's entry point calls it.
void installToastSink();

// Writes a caught error to the app logger at level error; shows nothing.
void logCaughtError(const std::exception &error);
void logCaughtError(const QString &error);
// The exception being handled (call it inside a catch block), or the given one.
void logCaughtError(std::exception_ptr error = std::current_exception());

} // namespace quorvi
