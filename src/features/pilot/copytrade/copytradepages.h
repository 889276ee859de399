#pragma once

#include "copytradesettingscontroller.h"
#include "followcentrecontroller.h"
#include "pilotapplicationcontroller.h"
#include "pilotsettingscontroller.h"
#include "sharedsingleton.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The copy-trading pages' view of the module, as the QML singleton CopyTradePages.
class CopyTradePages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(CopyTradePages)
public:
    // A settings page's own controller for its route arguments, registered
    // under a tag of its own; the page releases it by that tag.
    Q_INVOKABLE quorvi::CopyTradeSettingsController *createSettingsController(const QVariantMap &arguments);
    Q_INVOKABLE void releaseSettingsController(const QString &tag);
    // The follow centre page's controller: its route opening's, or for a
    // page shown outside the page stack the registered one or a new one.
    Q_INVOKABLE quorvi::FollowCentreController *followCentreController(QObject *page);
    // The pilot application's and the pilot settings' controllers: the
    // registered one or a new one. The last page that holds one removes it
    // when it goes (a page opened while the one before goes shares it).
    Q_INVOKABLE quorvi::PilotApplicationController *applicationController();
    Q_INVOKABLE void releaseApplicationController(quorvi::PilotApplicationController *controller);
    Q_INVOKABLE quorvi::PilotSettingsController *pilotSettingsController();
    Q_INVOKABLE void releasePilotSettingsController(quorvi::PilotSettingsController *controller);

private:
    explicit CopyTradePages(QObject *parent = nullptr) : QObject(parent) {}
    // One page more or fewer holds the controller; true when none holds it now.
    void holdPage(QObject *controller);
    bool releasePage(QObject *controller);

    QHash<QObject *, int> m_pageCounts;
};

} // namespace quorvi
