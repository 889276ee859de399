#pragma once

#include "copytradesettingscontroller.h"
#include "followcentrecontroller.h"
#include "pilotapplicationcontroller.h"
#include "pilotsettingscontroller.h"
#include "sharedsingleton.h"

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
    // page's route opening's, or for a page shown outside the page stack the
    // registered one or a new one.
    Q_INVOKABLE quorvi::PilotApplicationController *applicationController(QObject *page);
    Q_INVOKABLE quorvi::PilotSettingsController *pilotSettingsController(QObject *page);

private:
    explicit CopyTradePages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
