#pragma once

#include "profilesettingscontroller.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Route names of the account pages that other account pages open.
namespace accountroute {
inline constexpr char Settings[] = "/settings";
// Account closure: the reason page (an opened account) and the account page
// of the code flow (every other gate state). Until a module registers them,
// opening them shows "StayTuned".
inline constexpr char ClosureReason[] = "/account/closure/reason";
inline constexpr char ClosureAccount[] = "/account/closure/account";
} // namespace accountroute

// The account pages' view of the module, as the QML singleton AccountPages.
class AccountPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AccountPages)
    Q_PROPERTY(QString closureReasonRoute READ closureReasonRoute CONSTANT)
    Q_PROPERTY(QString closureAccountRoute READ closureAccountRoute CONSTANT)
public:
    // The session's profile controller (registered when none is).
    Q_INVOKABLE quorvi::ProfileSettingsController *profileController();
    // True when the signed-in user's account gate is open (an opened account).
    Q_INVOKABLE bool accountOpened() const;
    // Verified: the KYC step passed and the account opened or passed.
    Q_INVOKABLE bool accountVerified() const;
    // Pushes a named route; "StayTuned" while no module has registered it.
    Q_INVOKABLE void openRoute(const QString &route);
    // A page of the sign-in module (the forgot-password form).
    Q_INVOKABLE QUrl authPageUrl(const QString &fileName) const;
    // The phone editor's starting value for a stored number: {isoCode,
    // dialPrefix ("+" and dial code), number}; all empty for an empty
    // number, one that no country's code begins, or one the number model
    // refuses (anything but digits and one leading "+").
    Q_INVOKABLE QVariantMap startingPhone(const QString &storedNumber) const;
    // A server picture's address as pages load it ("" when it may not be loaded).
    Q_INVOKABLE QString pictureUrl(const QString &address) const;

    QString closureReasonRoute() const { return QString::fromLatin1(accountroute::ClosureReason); }
    QString closureAccountRoute() const { return QString::fromLatin1(accountroute::ClosureAccount); }

private:
    explicit AccountPages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
