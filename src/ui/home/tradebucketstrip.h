#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class PositionsKindSelection;

// The market buckets of the trade toolbar's option strip and its order
// dialog, over the one registered orders workspace (found, or created and
// registered, when the strip is made). Without an orders workspace the
// strip is empty.
class TradeBucketStrip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList buckets READ buckets NOTIFY bucketsChanged)
    // The highlighted chip: the workspace's selection clamped to the list.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
public:
    explicit TradeBucketStrip(QObject *parent = nullptr);

    QStringList buckets() const;
    int selectedIndex() const;

    // A tap on the chip at index.
    Q_INVOKABLE void select(int index);
    // A row of the order dialog moved from position `from` to the gap
    // `to` (0 .. count, counted before the move); saved at once.
    Q_INVOKABLE void moveBucket(int from, int to);

    static int clampedSelection(int selected, int count);
    // The list after such a move; unchanged for positions outside it.
    static QStringList movedBucket(QStringList buckets, int from, int to);

Q_SIGNALS:
    void bucketsChanged();
    void selectedIndexChanged();

private:
    QPointer<PositionsKindSelection> m_workspace;
};

} // namespace quorvi
