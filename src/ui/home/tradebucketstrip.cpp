/*
 * Presents the orders workspace's buckets to QML and passes taps and moves back to it. The strip
 * keeps no copy of the list or the selection: each read asks the workspace, and its signals are
 * passed on. The workspace is looked up once, in the constructor.
 */
#include "tradebucketstrip.h"

#include "homesources.h"

#include <algorithm>

namespace quorvi {

TradeBucketStrip::TradeBucketStrip(QObject *parent) : QObject(parent)
{
    m_workspace = homesources::findOrCreateOrdersWorkspace();
    if (!m_workspace)
        return;
    // The index is clamped to the list, so a new list can change it too: selection 4 shows as 4
    // among five buckets, but as 2 among three.
    connect(m_workspace, &PositionsKindSelection::enabledPositionsKindsChanged, this, [this] {
        Q_EMIT bucketsChanged();
        Q_EMIT selectedIndexChanged();
    });
    connect(m_workspace, &PositionsKindSelection::selectedPositionsKindChanged, this,
            &TradeBucketStrip::selectedIndexChanged);
    // The QPointer is already null when destroyed() arrives, so readers now get an empty list and
    // index 0.
    connect(m_workspace, &QObject::destroyed, this, [this] {
        Q_EMIT bucketsChanged();
        Q_EMIT selectedIndexChanged();
    });
}

QStringList TradeBucketStrip::buckets() const
{
    return m_workspace ? m_workspace->enabledPositionsKinds() : QStringList();
}

int TradeBucketStrip::selectedIndex() const
{
    return m_workspace ? clampedSelection(m_workspace->selectedPositionsKind(), int(buckets().size())) : 0;
}

void TradeBucketStrip::select(int index)
{
    if (m_workspace && index >= 0 && index < buckets().size())
        m_workspace->switchPositionsKind(index);
}

void TradeBucketStrip::moveBucket(int from, int to)
{
    if (!m_workspace)
        return;
    const QStringList current = buckets();
    const QStringList moved = movedBucket(current, from, to);
    if (moved != current)
        m_workspace->saveTradeTabOrder(moved);
}

int TradeBucketStrip::clampedSelection(int selected, int count)
{
    return count <= 0 ? 0 : std::clamp(selected, 0, count - 1);
}

QStringList TradeBucketStrip::movedBucket(QStringList buckets, int from, int to)
{
    const int n = int(buckets.size());
    if (from < 0 || from >= n || to < 0 || to > n)
        return buckets;
    const QString bucket = buckets.takeAt(from);
    // The gap was counted before the removal. Moving A in [A, B, C] from 0 to 2 leaves [B, C] and
    // inserts at 1, giving [B, A, C].
    buckets.insert(from < to ? to - 1 : to, bucket);
    return buckets;
}

} // namespace quorvi
