#include "copytradepages.h"

#include <QJSEngine>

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

} // namespace quorvi
