/*
 * Offers account pages a single object for status checks, navigation and starting values. It keeps
 * no state in the methods here: each call looks up the service it needs or hands the work to a
 * helper, so answers reflect the moment of the call.
 */
#include "accountpages.h"

#include "accountgate.h"
#include "appnavigator.h"
#include "authflowhost.h"
#include "profiletexts.h"
#include "routetable.h"
#include "servicelocator.h"
#include "toastsink.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "webaddress.h"

namespace quorvi {

ProfileSettingsController *AccountPages::profileController()
{
    return findOrCreateProfileSettings();
}

bool AccountPages::accountOpened() const
{
    // find is called only for a registered controller; without one the answer is false.
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    return status && accountGateState(*status) == GetWayOpenAccountStatus::opened;
}

bool AccountPages::accountVerified() const
{
    auto *status = locator().isRegistered<UserStatusController>() ? locator().find<UserStatusController>() : nullptr;
    // Both conditions must hold, so a passed KYC step alone is not enough.
    return status && status->isKycStepPassed() && status->isAccountOpenedOrPassed();
}

void AccountPages::openRoute(const QString &route)
{
    // An unknown route shows a toast and leaves the current page in place.
    if (!RouteTable::instance().contains(route)) {
        showErrorToast(translate(QStringLiteral("StayTuned")), 3000);
        return;
    }
    AppNavigator::instance()->push(route);
}

QUrl AccountPages::authPageUrl(const QString &fileName) const
{
    return AuthFlowHost::pageUrl(fileName);
}

QVariantMap AccountPages::startingPhone(const QString &storedNumber) const
{
    // A number that can't be split yields the values of a default PhoneEntry, so the map has all
    // three keys either way.
    const PhoneEntry entry = phoneEntryFromNumber(storedNumber).value_or(PhoneEntry{});
    return {{QStringLiteral("isoCode"), entry.isoCode},
            {QStringLiteral("dialPrefix"), entry.dialPrefix},
            {QStringLiteral("number"), entry.number}};
}

QString AccountPages::pictureUrl(const QString &address) const
{
    return serverPictureUrl(address);
}

} // namespace quorvi
