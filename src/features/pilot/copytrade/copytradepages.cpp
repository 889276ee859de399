/*
 * Hands the copy-trading pages their controllers. The settings page gets one of its own, kept
 * under a tag until the page releases it. The other pages get the controller bound to their route
 * opening or, failing that, the registered one.
 */
#include "copytradepages.h"

#include "routetable.h"

#include <QJSEngine>

namespace quorvi {

CopyTradeSettingsController *CopyTradePages::createSettingsController(const QVariantMap &arguments)
{
    CopyTradeSettingsController *c = registerCopyTradeSettings(arguments);
    // QML may garbage-collect a parentless object returned by an invokable, so ownership is pinned
    // to C++.
    if (c)
        QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

void CopyTradePages::releaseSettingsController(const QString &tag)
{
    // After the page's bindings are gone with the page.
    QMetaObject::invokeMethod(this, [tag] { removeCopyTradeSettings(tag); }, Qt::QueuedConnection);
}

FollowCentreController *CopyTradePages::followCentreController(QObject *page)
{
    if (auto *own = routeController<FollowCentreController>(page))
        return own;
    return findFollowCentreController();
}

PilotApplicationController *CopyTradePages::applicationController(QObject *page)
{
    if (auto *own = routeController<PilotApplicationController>(page))
        return own;
    return findPilotApplicationController();
}

PilotSettingsController *CopyTradePages::pilotSettingsController(QObject *page)
{
    if (auto *own = routeController<PilotSettingsController>(page))
        return own;
    return findPilotSettingsController();
}

} // namespace quorvi
