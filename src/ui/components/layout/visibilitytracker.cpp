/*
 * Measures how much of a target item lies inside its window and its clipping ancestors, as a
 * fraction from 0 to 1. It measures again on each frame of the target's window, so scrolling and
 * moving ancestors need no watching of their own. Changes of the target, its window or its
 * visibility also lead to update(), which stays idle until the component is complete and signals
 * only a changed fraction.
 */
#include "visibilitytracker.h"

#include <QQuickWindow>

namespace quorvi {

VisibilityTracker::VisibilityTracker(QObject *parent) : QObject(parent) {}

VisibilityTracker::~VisibilityTracker()
{
    // Cut by hand so that no signal reaches update() while the members are being destroyed;
    // QObject's own destructor would drop the connections only after that.
    disconnect(m_frames);
    for (const auto &c : std::as_const(m_targetWatch))
        disconnect(c);
}

void VisibilityTracker::setTarget(QQuickItem *item)
{
    if (item == m_target)
        return;
    for (const auto &c : std::as_const(m_targetWatch))
        disconnect(c);
    m_targetWatch.clear();
    m_target = item;
    if (item) {
        m_targetWatch << connect(item, &QQuickItem::windowChanged, this, [this] { watchWindow(); });
        m_targetWatch << connect(item, &QQuickItem::visibleChanged, this, &VisibilityTracker::update);
    }
    Q_EMIT targetChanged();
    watchWindow();
}

void VisibilityTracker::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
}

void VisibilityTracker::componentComplete()
{
    m_complete = true;
    update();
}

void VisibilityTracker::watchWindow()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    // The frame connection is renewed only for a different window, so a window never drives
    // update() twice per frame. Without a window no frames arrive, and the update below sets the
    // fraction to 0.
    if (window != m_window) {
        disconnect(m_frames);
        m_window = window;
        if (window)
            m_frames = connect(window, &QQuickWindow::afterAnimating, this, &VisibilityTracker::update);
    }
    update();
}

qreal VisibilityTracker::visibleFractionOf(const QQuickItem *item)
{
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return 0;
    const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF seen = whole.intersected(QRectF(QPointF(0, 0), QSizeF(item->window()->size())));
    // Only ancestors with clip set cut the item. A 100 by 200 item whose top 50 are scrolled out
    // of such an ancestor leaves 100 by 150, so the result is 15000 / 20000 = 0.75.
    for (const QQuickItem *around = item->parentItem(); around && !seen.isEmpty(); around = around->parentItem())
        if (around->clip())
            seen = seen.intersected(around->mapRectToScene(QRectF(0, 0, around->width(), around->height())));
    if (seen.isEmpty())
        return 0;
    // Exactly 1 when nothing is cut off, whatever the rounding of the areas.
    if (seen == whole)
        return 1;
    return (seen.width() * seen.height()) / (whole.width() * whole.height());
}

void VisibilityTracker::update()
{
    if (!m_complete)
        return;
    const qreal fraction = visibleFractionOf(m_target);
    if (fraction == m_fraction)
        return;
    // Going from 0.5 to 1, to 0.8 and back to 1 announces full visibility twice; staying at 1 adds
    // nothing. The test relies on visibleFractionOf() giving exactly 1.
    const bool becameFull = fraction == 1 && m_fraction != 1;
    m_fraction = fraction;
    Q_EMIT visibleFractionChanged();
    if (becameFull)
        Q_EMIT fullyVisible();
}

} // namespace quorvi
