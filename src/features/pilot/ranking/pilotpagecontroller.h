#pragma once

#include "pilotapi.h"
#include "servicelocator.h"

#include <QVariantMap>

namespace quorvi {

// A pilot page's controller lives as long as one opening of the page: it is
// registered in the session scope under a tag of its own (prefix, user id and
// a time stamp that no other opening holds), and the page removes it by that
// tag when it closes. T provides kTagPrefix, userId() and setTag().
template <typename T>
T *registerPilotPageController(const QVariantMap &arguments)
{
    auto *controller = new T(arguments);
    const QString tag = uniquePilotPageTag(QLatin1String(T::kTagPrefix), controller->userId(),
                                           [](const QString &t) { return locator().isRegistered<T>(t); });
    controller->setTag(tag);
    return locator().put(controller, Registration{tag, false, Scope::Session});
}

template <typename T>
void removePilotPageController(const QString &tag)
{
    if (!tag.isEmpty())
        locator().remove<T>(tag, true);
}

} // namespace quorvi
