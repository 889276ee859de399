/*
 * Keeps a list model of translucent boxes that a backdrop draws for the panels above it, and
 * decides for each panel whether its box may be in that list. A bake listens to its item, the
 * ancestors and the host; a change in geometry or look leads to update(), a change of parent or
 * host to watch(), which rebuilds the connections and then updates. update() adds, changes or
 * removes the bake's row and then sets baked, which tells the panel whether to draw itself. Model
 * and bakes point at each other, so each destructor detaches from the other side.
 */
#include "backdropfills.h"

#include <QQuickWindow>

namespace quorvi {

BackdropFills::BackdropFills(QObject *parent) : QAbstractListModel(parent) {}

BackdropFills::~BackdropFills()
{
    // The panels draw themselves again.
    const QList<BackdropBake *> bakes = m_bakes;
    // Runs over a copy because setBaked() emits a signal whose handlers may change things. The
    // bake's pointer is cleared first, so an update() set off by such a handler finds no model and
    // does not call back into this dying one.
    for (BackdropBake *bake : bakes) {
        bake->m_fills.clear();
        bake->setBaked(false);
    }
}

void BackdropFills::setHost(QQuickItem *host)
{
    if (host == m_host)
        return;
    m_host = host;
    Q_EMIT hostChanged();
}

void BackdropFills::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

int BackdropFills::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fills.size()); }

QVariant BackdropFills::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_fills.size())
        return {};
    const Fill &f = m_fills.at(index.row());
    switch (role) {
    case FillRectRole: return f.fillRect;
    case ClipRectRole: return f.clipRect;
    case ClippedRole: return f.clipped;
    case RadiusRole: return f.radius;
    case ColorRole: return f.color;
    default: return {};
    }
}

QHash<int, QByteArray> BackdropFills::roleNames() const
{
    return {{FillRectRole, "fillRect"},
            {ClipRectRole, "clipRect"},
            {ClippedRole, "clipped"},
            {RadiusRole, "fillRadius"},
            {ColorRole, "fillColor"}};
}

// m_bakes and m_fills run in parallel: the same index is one bake and its fill, so both must
// change together. A known bake keeps its row, and an equal fill emits nothing, which spares the
// view work when many signals arrive for one change.
void BackdropFills::put(BackdropBake *bake, const Fill &fill)
{
    const qsizetype i = m_bakes.indexOf(bake);
    if (i >= 0) {
        if (m_fills.at(i) == fill)
            return;
        m_fills[i] = fill;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at);
        return;
    }
    beginInsertRows({}, int(m_fills.size()), int(m_fills.size()));
    m_bakes.append(bake);
    m_fills.append(fill);
    endInsertRows();
}

// Harmless for a bake without a row, so callers need not check first.
void BackdropFills::take(BackdropBake *bake)
{
    const qsizetype i = m_bakes.indexOf(bake);
    if (i < 0)
        return;
    beginRemoveRows({}, int(i), int(i));
    m_bakes.removeAt(i);
    m_fills.removeAt(i);
    endRemoveRows();
}

BackdropBake::BackdropBake(QObject *parent) : QObject(parent) {}

BackdropBake::~BackdropBake()
{
    for (const auto &c : std::as_const(m_watching))
        disconnect(c);
    if (m_fills)
        m_fills->take(this);
}

// Until this point the setters just store values; no ancestor is watched before the declared
// properties are in place.
void BackdropBake::componentComplete()
{
    m_complete = true;
    watch();
}

void BackdropBake::setItem(QQuickItem *item)
{
    if (item == m_item)
        return;
    m_item = item;
    Q_EMIT itemChanged();
    if (m_complete)
        watch();
}

void BackdropBake::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void BackdropBake::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void BackdropBake::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    update();
}

// Follows everything that moves, hides, fades or reparents the item or any
// of its ancestors, and the backdrop's own state.
void BackdropBake::watch()
{
    for (const auto &c : std::as_const(m_watching))
        disconnect(c);
    m_watching.clear();
    BackdropFills *fills = nullptr;
    // A reparented ancestor changes the chain itself, so parentChanged leads to watch() and not
    // merely to update().
    const auto follow = [this](QQuickItem *a) {
        m_watching << connect(a, &QQuickItem::xChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::yChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::widthChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::heightChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::opacityChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::visibleChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::scaleChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::rotationChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::clipChanged, this, &BackdropBake::update)
                   << connect(a, &QQuickItem::parentChanged, this, &BackdropBake::watch);
    };
    // The search takes the nearest ancestor that offers a model, starting with the item itself,
    // but goes on to the root since a change further up also matters.
    for (QQuickItem *a = m_item; a; a = a->parentItem()) {
        follow(a);
        if (!fills)
            fills = a->property(BackdropFills::kPropertyName).value<BackdropFills *>();
    }
    // The row must leave the old model before the pointer moves on, or that backdrop would go on
    // drawing the box.
    if (fills != m_fills) {
        if (m_fills)
            m_fills->take(this);
        m_fills = fills;
    }
    if (m_fills) {
        m_watching << connect(m_fills, &BackdropFills::activeChanged, this, &BackdropBake::update)
                   << connect(m_fills, &BackdropFills::hostChanged, this, &BackdropBake::watch);
        // The host's own chain matters too, as the rectangles are in its coordinates. Ancestors
        // shared with the item are already followed and are skipped, to avoid double connections.
        if (QQuickItem *host = m_fills->host())
            for (QQuickItem *a = host; a; a = a->parentItem())
                if (a != m_item && !a->isAncestorOf(m_item))
                    follow(a);
    }
    update();
}

void BackdropBake::update()
{
    QQuickItem *host = m_fills ? m_fills->host() : nullptr;
    // isVisible() already takes hidden ancestors into account; opacity, scale and rotation do not
    // carry over that way and are checked level by level below.
    bool can = m_complete && m_enabled && m_item && host && m_fills->active() && m_item->window()
               && m_item->window() == host->window() && m_item->isVisible() && m_item->width() > 0
               && m_item->height() > 0 && m_color.alpha() > 0;
    BackdropFills::Fill fill;
    if (can) {
        fill.fillRect = m_item->mapRectToItem(host, QRectF(0, 0, m_item->width(), m_item->height()));
        fill.clipRect = fill.fillRect;
        // Each clipping ancestor cuts the visible part further. A box of 100 by 50 at the host's
        // origin under an ancestor that clips to 100 by 30 there gives a clipRect of 100 by 30 and
        // clipped true; fillRect stays whole, so the rounded corners keep their place.
        for (QQuickItem *a = m_item; a && can; a = a->parentItem()) {
            if (a->opacity() < 1.0 || a->scale() != 1.0 || a->rotation() != 0.0)
                can = false;
            else if (a != m_item && a->clip())
                fill.clipRect &= a->mapRectToItem(host, a->clipRect());
        }
        fill.clipped = fill.clipRect != fill.fillRect;
        fill.radius = m_radius;
        fill.color = m_color;
        // A box clipped away entirely gets no row.
        can = can && !fill.clipRect.isEmpty();
    }
    // The row is settled before baked changes, so handlers of bakedChanged see a model that
    // already matches.
    if (can)
        m_fills->put(this, fill);
    else
        release();
    setBaked(can);
}

void BackdropBake::release()
{
    if (m_fills)
        m_fills->take(this);
}

void BackdropBake::setBaked(bool baked)
{
    if (baked == m_baked)
        return;
    m_baked = baked;
    Q_EMIT bakedChanged();
}

} // namespace quorvi
