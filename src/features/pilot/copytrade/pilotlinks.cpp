/*
 * Opens web documents for the pilot pages by pushing the in-app web page with an address and a
 * session flag. The two document openers read the public configuration at the moment of the call,
 * so an absent configuration comes out as no link and no page opens.
 */
#include "pilotlinks.h"

#include "appnavigator.h"
#include "publicconfig.h"
#include "publicconfigcontroller.h"
#include "qmlmodule.h"
#include "servicelocator.h"
#include "webaddress.h"

#include <QUrl>

namespace quorvi {

void openPilotWebLink(const std::optional<QString> &link)
{
    const QString address = link.value_or(QString()).trimmed();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // Both tests must hold: a platform address over plain http still opens, only with withSession
    // false.
    const bool withSession = url.scheme() == QLatin1String("https") && isPlatformWebAddress(url);
    AppNavigator::instance()->pushPage(moduleQmlUrl(u"Quorvi.Ui", QStringLiteral("web/InAppWebPage.qml")),
                                       {{QStringLiteral("url"), address}, {QStringLiteral("withSession"), withSession}},
                                       QStringLiteral("InAppWebPage"));
}

void openPilotUserGuide()
{
    auto *config = locator().find<PublicConfigController>();
    openPilotWebLink(config && config->webConfig() ? config->webConfig()->pilotUserGuideClause : std::nullopt);
}

void openPilotAgreement()
{
    auto *config = locator().find<PublicConfigController>();
    openPilotWebLink(config && config->webConfig() ? config->webConfig()->pilotClause : std::nullopt);
}

} // namespace quorvi
