#pragma once

#include <QJSValue>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "kycpagecontroller.h"
#include "sharedsingleton.h"

namespace quorvi {

class AppStateController;
class UserStatusController;

// The account gate and the account-opening pages for QML. It follows the
// signed-in user's UserStatusController (found anew after every sign-in
// switch) and reports each change of its statuses.
//
//   onClicked: AccountOpening.runAccountGate(function() { openOrderSheet() })
//   sourceComponent: AccountOpening.pick({unopen: poster, opened: desk, def: review})
//   AccountReviewView { gateState: AccountOpening.gateState; stage: AccountOpening.reviewStage }
//   onClicked: AccountOpening.openKycPage()
class AccountOpening : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(AccountOpening)
    // The gate state's member name ("pending", ..., "opened"); "pending"
    // while no one is signed in.
    Q_PROPERTY(QString gateState READ gateState NOTIFY statusChanged)
    Q_PROPERTY(int reviewStage READ reviewStage NOTIFY statusChanged)
    Q_PROPERTY(QString reviewRemark READ reviewRemark NOTIFY statusChanged)
    Q_PROPERTY(bool legacyAccount READ legacyAccount NOTIFY statusChanged)

public:
    QString gateState();
    int reviewStage();
    QString reviewRemark();
    bool legacyAccount();

    // Runs action (a function) when the account is opened, else shows the
    // state's prompt. Without a signed-in user it does nothing.
    Q_INVOKABLE void runAccountGate(const QJSValue &action);
    // The value of the current state's name in table, else of "def", else undefined.
    Q_INVOKABLE QVariant pick(const QVariantMap &table);
    Q_INVOKABLE void openKycPage();
    // The controller the "/kyc" route registered (made on first use).
    Q_INVOKABLE quorvi::KycPageController *kycPageController();

Q_SIGNALS:
    void statusChanged();

private:
    AccountOpening();
    UserStatusController *status();

    QPointer<UserStatusController> m_status;
    QList<QMetaObject::Connection> m_connections;
    QPointer<AppStateController> m_app;
};

} // namespace quorvi
