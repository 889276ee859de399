#include "copytradepages.h"

#include "routetable.h"

#include <QJSEngine>
#include <QPointer>

namespace quorvi {

CopyTradeSettingsController *CopyTradePages::createSettingsController(const QVariantMap &arguments)
{
    CopyTradeSettingsController *c = registerCopyTradeSettings(arguments);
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

PilotApplicationController *CopyTradePages::applicationController()
{
    PilotApplicationController *c = findPilotApplicationController();
    holdPage(c);
    return c;
}

void CopyTradePages::releaseApplicationController(PilotApplicationController *controller)
{
    QMetaObject::invokeMethod(
        this,
        [this, c = QPointer<PilotApplicationController>(controller), key = static_cast<QObject *>(controller)] {
            if (releasePage(key) && c)
                removePilotApplicationController(c);
        },
        Qt::QueuedConnection);
}

PilotSettingsController *CopyTradePages::pilotSettingsController()
{
    PilotSettingsController *c = findPilotSettingsController();
    holdPage(c);
    return c;
}

void CopyTradePages::releasePilotSettingsController(PilotSettingsController *controller)
{
    QMetaObject::invokeMethod(
        this,
        [this, c = QPointer<PilotSettingsController>(controller), key = static_cast<QObject *>(controller)] {
            if (releasePage(key) && c)
                removePilotSettingsController(c);
        },
        Qt::QueuedConnection);
}

void CopyTradePages::holdPage(QObject *controller)
{
    if (m_pageCounts[controller]++ == 0)
        connect(controller, &QObject::destroyed, this, [this, controller] { m_pageCounts.remove(controller); });
}

bool CopyTradePages::releasePage(QObject *controller)
{
    auto it = m_pageCounts.find(controller);
    if (it == m_pageCounts.end())
        return true;
    if (--*it > 0)
        return false;
    m_pageCounts.erase(it);
    return true;
}

} // namespace quorvi
