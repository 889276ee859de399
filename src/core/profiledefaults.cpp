/*
 * Builds the default picture addresses from a base chosen on each call, so a change of API
 * environment shows up in the next address requested.
 */
#include "profiledefaults.h"

#include "endpoints.h"

#include <buildsettings.h>

#include <QUrl>

namespace quorvi {

namespace {

QString developmentOrigin()
{
    // Keeps the scheme, host and port of the API address and drops its path.
    return appApiBaseUrl().adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString withoutTrailingSlash(QString base)
{
    // The picture paths start with "/", so a base ending in one or more slashes would give a
    // doubled slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString baseFor(const char *configured)
{
    if (currentApiEnvironment() == ApiEnvironment::development)
        return withoutTrailingSlash(developmentOrigin());
    return withoutTrailingSlash(QString::fromUtf8(configured));
}

} // namespace

QString staticResourceBaseUrl()
{
    return baseFor(build::staticResourceBase);
}

QString resourceStorageBaseUrl()
{
    return baseFor(build::resourceStorageBase);
}

QString defaultAvatarUrl()
{
    return staticResourceBaseUrl() + QStringLiteral("/default/manAvatar.png");
}

QString defaultBackgroundUrl()
{
    return resourceStorageBaseUrl() + QStringLiteral("/default/background.jpg");
}

} // namespace quorvi
