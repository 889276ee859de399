#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class BackdropBake;

// The fills that the route backdrop draws into its kept texture on behalf of
// the panels above it (GradientBackground's `fills`). A panel of the frame is
// a translucent box over the backdrop: drawn by itself, every frame fills its
// pixels a second time. Drawn into the kept texture, a frame fills them once.
// Rows (in the order the fills came): fillRect (the rounded box) and clipRect
// (what may show of it), both in the host's coordinates, clipped (whether
// clipRect cuts the box), radius, color.
class BackdropFills : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The item the fills are drawn in (its coordinates are the rows').
    Q_PROPERTY(QQuickItem *host READ host WRITE setHost NOTIFY hostChanged)
    // Whether fills are taken at all (the backdrop is kept as a texture).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    enum Role { FillRectRole = Qt::UserRole + 1, ClipRectRole, ClippedRole, RadiusRole, ColorRole };

    // The name of the property by which an ancestor of a fill offers its
    // backdrop's fills (GradientBackground's root).
    static constexpr char kPropertyName[] = "backdropFills";

    explicit BackdropFills(QObject *parent = nullptr);
    ~BackdropFills() override;

    QQuickItem *host() const { return m_host; }
    void setHost(QQuickItem *host);
    bool active() const { return m_active; }
    void setActive(bool active);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What a bake reports: its row (added, changed) or none (removed).
    struct Fill {
        QRectF fillRect;
        QRectF clipRect;
        bool clipped = false;
        qreal radius = 0;
        QColor color;
        bool operator==(const Fill &) const = default;
    };
    void put(BackdropBake *bake, const Fill &fill);
    void take(BackdropBake *bake);

Q_SIGNALS:
    void hostChanged();
    void activeChanged();

private:
    QPointer<QQuickItem> m_host;
    bool m_active = false;
    QList<BackdropBake *> m_bakes;
    QList<Fill> m_fills;
};

// Asks the backdrop below `item` to draw `item`'s rounded box (its own
// rectangle, `radius`, `color`) while that is the same picture: the backdrop
// is kept as a texture, the item shows (visible, at full opacity through all
// its ancestors, neither scaled nor rotated) and lies above that backdrop.
// `baked` says the backdrop draws it; the item then draws nothing of it. A
// move, a resize, a fading page, a hidden item all follow at once (in the
// same frame): a fading page's panels are drawn by themselves again.
//
// Only for a box that nothing but the backdrop lies under (the frame's top
// panels): the backdrop draws it under everything else of the scene.
class BackdropBake : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool baked READ baked NOTIFY bakedChanged)

public:
    explicit BackdropBake(QObject *parent = nullptr);
    ~BackdropBake() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool baked() const { return m_baked; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void itemChanged();
    void radiusChanged();
    void colorChanged();
    void enabledChanged();
    void bakedChanged();

private:
    friend class BackdropFills;
    void watch();
    void update();
    void release();
    void setBaked(bool baked);

    QPointer<QQuickItem> m_item;
    qreal m_radius = 0;
    QColor m_color;
    bool m_enabled = true;
    bool m_complete = false;
    bool m_baked = false;
    QPointer<BackdropFills> m_fills;
    QList<QMetaObject::Connection> m_watching;
};

} // namespace quorvi
