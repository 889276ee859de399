#pragma once

#include "authrecords.h"
#include "otpsessioncontroller.h"
#include "timing.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "sharedsingleton.h"

namespace quorvi {

// Where the sign-in flows open their parts: the auth dialog, the code page
// as a modal sheet and the success snackbar over the current page; the
// security-question and reset pages and the agreement links on the page
// stack above it (AppNavigator). The requests go to the flow layer
// (AuthFlowLayer.qml) that the current page holds; the login page has one,
// and any other page that starts these flows places its own.
// Without a layer a request is logged and dropped (the code page then
// answers false).
//
// C++:  const bool ok = co_await AuthFlowHost::instance()->showOtpPage(session);
// QML:  AuthFlowHost.showAuthDialog(Qt.resolvedUrl("RegisterPage.qml"), {embedded: true})
class AuthFlowHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AuthFlowHost)
    Q_PROPERTY(bool hasLayer READ hasLayer NOTIFY layerChanged)
    // The success snackbar: its text, and whether it shows now.
    Q_PROPERTY(QString successText READ successText NOTIFY successChanged)
    Q_PROPERTY(bool successShowing READ successShowing NOTIFY successChanged)

public:
    // Shows OtpPage for the session in a modal sheet and completes with its
    // result: true after a successful check, false when it was closed
    // otherwise (or there is no layer).
    QCoro::Task<bool> showOtpPage(OtpSessionController *session);
    // Opens a page in the auth dialog; a tap outside or its cross closes it.
    Q_INVOKABLE void showAuthDialog(const QUrl &page, const QVariantMap &properties = {});
    void showSecurityQuestionPage(const SecurityQuestionQuery &query);
    void showResetPasswordPage(OtpSessionController *session);
    // An address in the in-app web page over the current page, without the
    // session (the agreement links of the registration).
    Q_INVOKABLE void showWebPage(const QString &address);
    // The floating success message at the bottom of the window, 3 s.
    static constexpr timing::Ms kSuccessDuration{3000};
    void showSuccess(const QString &text);
    QString successText() const { return m_successText; }
    bool successShowing() const { return m_successShowing; }
    // Closes the newest page the layer put on the page stack, if any.
    void backOnce();

    bool hasLayer() const { return !m_layers.isEmpty(); }

    // Layer side. Only the layer attached last answers the requests.
    Q_INVOKABLE void attachLayer(QObject *layer);
    Q_INVOKABLE bool isTopLayer(QObject *layer) const;
    Q_INVOKABLE void detachLayer(QObject *layer);
    Q_INVOKABLE void otpPageClosed(int requestId, bool result);

    static QUrl pageUrl(const QString &fileName);

Q_SIGNALS:
    void layerChanged();
    // To the layer on top.
    void otpPageRequested(int requestId, quorvi::OtpSessionController *session);
    void authDialogRequested(const QUrl &page, const QVariantMap &properties);
    void pageRequested(const QUrl &page, const QVariantMap &properties);
    void successChanged();
    void backRequested();
    // The code page of a request has closed.
    void otpPageFinished(int requestId, bool result);

private:
    AuthFlowHost();
    bool ensureLayer(const char *what) const;

    QList<QPointer<QObject>> m_layers;
    QSet<int> m_pendingOtp;
    int m_nextId = 0;
    QString m_successText;
    bool m_successShowing = false;
    AppTimer m_successTimer;
};

} // namespace quorvi
