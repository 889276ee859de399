/*
 * Converts the fallback and supported QLocale values to name strings on each call, keeping the
 * list's order.
 */
#include "approotconfig.h"

#include "localetype.h"

namespace quorvi {

QString AppRootConfig::fallbackLocale() const
{
    return fallbackAppLocale().name();
}

QStringList AppRootConfig::supportedLocales() const
{
    QStringList names;
    for (const QLocale &l : supportedAppLocales())
        names << l.name();
    return names;
}

} // namespace quorvi
