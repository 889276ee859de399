#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "logincontroller.h"
#include "otpcodeentrycontroller.h"
#include "otpsessioncontroller.h"
#include "passwordrecovery.h"
#include "registercontroller.h"
#include "sharedsingleton.h"

namespace quorvi {


// How the sign-in pages reach their controllers. The login page finds the
// one its route registered; every other page makes its own when it is
// built (registered in the locator's session scope under a tag of its
// own, so a page that is still closing never shares one with its
// successor) and lets it go when it is destroyed:
//
//   readonly property RegisterController controller: AuthControllers.makeRegister()
//   Component.onDestruction: AuthControllers.release(controller)
class AuthControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AuthControllers)

public:
    Q_INVOKABLE quorvi::LoginController *login() const;
    Q_INVOKABLE quorvi::RegisterController *makeRegister();
    Q_INVOKABLE quorvi::ForgotPasswordController *makeForgotPassword();
    // query: {queryType (0 e-mail, 1 mobile), queryEmail, queryMobile}.
    Q_INVOKABLE quorvi::SecurityQuestionController *makeSecurityQuestion(const QVariantMap &query);
    Q_INVOKABLE quorvi::ResetPasswordController *makeResetPassword(quorvi::OtpSessionController *session);
    Q_INVOKABLE quorvi::OtpCodeEntryController *makeOtpCodeEntry(quorvi::OtpSessionController *session);
    // Removes a controller made here (its end hook runs); others are left alone.
    Q_INVOKABLE void release(QObject *controller);

    int liveCount() const { return int(m_release.size()); }

private:
    AuthControllers() = default;
    template <typename T>
    T *make(T *controller);

    QHash<QObject *, std::function<void()>> m_release;
    quint64 m_next = 0;
};

} // namespace quorvi
