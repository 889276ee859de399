#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvi {

// The orders workspace as the trade toolbar of the home frame sees it: the
// enabled market buckets in the user's order ("Stock", "Forex", ...), the
// selected bucket, and the two actions. The orders workspace's controller
// implements it.
class PositionsKindSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("implemented by the orders workspace")
    Q_PROPERTY(QStringList enabledPositionsKinds READ enabledPositionsKinds NOTIFY enabledPositionsKindsChanged)
    Q_PROPERTY(int selectedPositionsKind READ selectedPositionsKind NOTIFY selectedPositionsKindChanged)
public:
    using QObject::QObject;

    virtual QStringList enabledPositionsKinds() const = 0;
    // May lie outside the list; readers clamp it.
    virtual int selectedPositionsKind() const = 0;
    // Moves the quote subscription to the bucket at index and selects it.
    Q_INVOKABLE virtual void switchPositionsKind(int index) = 0;
    // Stores the user's order of the buckets.
    Q_INVOKABLE virtual void saveTradeTabOrder(const QStringList &kinds) = 0;

Q_SIGNALS:
    void enabledPositionsKindsChanged();
    void selectedPositionsKindChanged();
};

// Where the home frame finds what other parts of the app own. Each part
// plugs in with one call from its own code (start-up or a static object);
// until then the frame works with the fallbacks given below.
namespace homesources {

// The unread counters behind the badges. `find` answers the registered
// unread-count service (or nullptr while none is registered; look it up
// only when registered), `total` its unread subtotal plus the system-notice
// counter. Every change signal of the service's properties refreshes the
// badges. Without a source every count reads 0.
void setUnreadCounts(std::function<QObject *()> find, std::function<int(QObject *)> total);
QObject *findUnreadCounts();
int unreadTotal(QObject *service);

// The profile as edited in this session: an object with the text
// properties avatar, nickName, title and titleIcon. `findOrCreate` answers
// the registered controller, creating and registering it (and any other
// controller the account header needs) when none is registered yet.
// Without a source the account header reads the session store alone.
void setProfile(std::function<QObject *()> findOrCreate);
QObject *findOrCreateProfile();

// The orders workspace's controller, created and registered when none is
// registered yet. Without a source the trade toolbar shows no buckets.
void setOrdersWorkspace(std::function<PositionsKindSelection *()> findOrCreate);
PositionsKindSelection *findOrCreateOrdersWorkspace();

// Connects every change signal of the object's properties to the method
// (a slot or an invokable without arguments) of the receiver.
QList<QMetaObject::Connection> watchProperties(QObject *source, QObject *receiver, const char *method);

// Takes every source out again (tests).
void reset();

} // namespace homesources

} // namespace quorvi
