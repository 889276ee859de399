#include "authcontrollers.h"

#include "logincontroller.h"
#include "otpcodeentrycontroller.h"
#include "otpsessioncontroller.h"
#include "passwordrecovery.h"
#include "registercontroller.h"
#include "servicelocator.h"

#include <QJSEngine>

namespace quorvi {

template <typename T>
T *AuthControllers::make(T *controller)
{
    const QString tag = QStringLiteral("authPage#") + QString::number(++m_next);
    T *registered = locator().put(controller, Registration{tag, false, Scope::Session});
    // QML must never take these over.
    QJSEngine::setObjectOwnership(registered, QJSEngine::CppOwnership);
    m_release.insert(registered, [tag] { locator().remove<T>(tag); });
    // A sign-out clear may take it first.
    connect(registered, &QObject::destroyed, this, [this, registered] { m_release.remove(registered); });
    return registered;
}

LoginController *AuthControllers::login() const
{
    LoginController *c = locator().find<LoginController>();
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

RegisterController *AuthControllers::makeRegister()
{
    return make(new RegisterController);
}

ForgotPasswordController *AuthControllers::makeForgotPassword()
{
    return make(new ForgotPasswordController);
}

SecurityQuestionController *AuthControllers::makeSecurityQuestion(const QVariantMap &query)
{
    SecurityQuestionQuery q;
    q.type = query.value(QStringLiteral("queryType")).toInt() == 1 ? LoginType::mobile : LoginType::email;
    q.email = query.value(QStringLiteral("queryEmail")).toString();
    q.mobile = query.value(QStringLiteral("queryMobile")).toString();
    return make(new SecurityQuestionController(q));
}

ResetPasswordController *AuthControllers::makeResetPassword(OtpSessionController *session)
{
    return make(new ResetPasswordController(session));
}

OtpCodeEntryController *AuthControllers::makeOtpCodeEntry(OtpSessionController *session)
{
    return make(new OtpCodeEntryController(session));
}

void AuthControllers::release(QObject *controller)
{
    const auto fn = m_release.take(controller);
    if (fn)
        fn();
}

} // namespace quorvi
