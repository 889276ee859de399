#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// How much of an item the user sees: the share of its area inside the
// window and inside every clipping item around it, 0 while it (or an item
// around it) is hidden or it is in no window. A page that acts when it
// comes fully into view (a refresh, a reset of live figures) listens to
// fullyVisible, emitted each time the share becomes exactly 1 from below:
//
//   VisibilityTracker { target: page; key: "MyInfoPage"; onFullyVisible: controller.refreshMyPage() }
//
// The share is looked at after every frame of the item's window, so a
// page sliding in on the stack, a pager moving or a list scrolling counts
// once it stands still, and a frame that changes nothing costs a few
// rectangle maps.
class VisibilityTracker : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(qreal visibleFraction READ visibleFraction NOTIFY visibleFractionChanged)
public:
    explicit VisibilityTracker(QObject *parent = nullptr);
    ~VisibilityTracker() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *item);
    QString key() const { return m_key; }
    void setKey(const QString &key);
    qreal visibleFraction() const { return m_fraction; }

    // The share of the item seen now (what visibleFraction follows).
    static qreal visibleFractionOf(const QQuickItem *item);

    // Looks again at once (tests, and after a change no frame reports).
    Q_INVOKABLE void update();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void targetChanged();
    void keyChanged();
    void visibleFractionChanged();
    void fullyVisible();

private:
    void watchWindow();

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QString m_key;
    qreal m_fraction = 0;
    bool m_complete = false;
    QMetaObject::Connection m_frames;
    QList<QMetaObject::Connection> m_targetWatch;
};

} // namespace quorvi
