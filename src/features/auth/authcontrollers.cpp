/*
 * Hands out the located LoginController, marked as C++-owned so that the JavaScript garbage
 * collector never deletes it.
 */
#include "authcontrollers.h"

#include "logincontroller.h"
#include "servicelocator.h"

#include <QJSEngine>

namespace quorvi {

LoginController *AuthControllers::login() const
{
    LoginController *c = locator().find<LoginController>();
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

} // namespace quorvi
