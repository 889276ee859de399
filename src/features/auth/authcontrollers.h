#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "logincontroller.h"
#include "sharedsingleton.h"

namespace quorvi {


// How the login page reaches the controller its route registered. Every
// other sign-in page creates its own controller as a QML object, with what
// it needs passed in as properties, and it goes with the page:
//
//   readonly property ResetPasswordController controller: ResetPasswordController { session: page.session }
class AuthControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AuthControllers)

public:
    Q_INVOKABLE quorvi::LoginController *login() const;

private:
    AuthControllers() = default;
};

} // namespace quorvi
