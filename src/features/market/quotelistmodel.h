#pragma once

#include "marketmodels.h"
#include "pushmodels.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvi {

// The rows of one market list, keyed by ticker in insertion order.
//
// Pushes change a row's values in place and only mark it (applyPush);
// refresh() then shows every marked row at once with one dataChanged, so the
// views redraw at most as often as refresh runs. At each refresh a row also
// compares its prices with those it showed before: askMove and bidMove are
// the direction of that move (0 when equal), and askTick, bidTick and
// percentTick count the moves, which the quote cards flash on. A new row
// starts with its own prices shown and no move.
class QuoteListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rows of a MarketListController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        LogoRole = Qt::UserRole + 1,
        TickerRole,
        NameRole,
        AskTextRole,     // padPriceDigits of the ask
        BidTextRole,     // padPriceDigits of the bid
        PriceTextRole,   // the ask's plain decimal text
        ChangeTextRole,  // "+0.50"
        MoveTextRole,    // "+1.23%"
        PercentTextRole, // the percent's plain decimal text (changes whenever the percent does)
        ToneRole,        // sign of the percent: 1, -1, 0
        ChangeSignRole,  // sign of the change
        AskFlashRole,
        BidFlashRole,
        AskMoveRole,
        BidMoveRole,
        AskTickRole,
        BidTickRole,
        PercentTickRole,
        LogoUrlRole,     // the logo's address when it may be loaded (safePictureUrl), else empty
        AskLastMoveRole, // the direction of the ask's last move at a redraw (0 before any)
        BidLastMoveRole,
        ChangeValueRole, // the change's plain decimal text
    };

    explicit QuoteListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_slots.size()); }
    // Stores the row under its ticker: a known ticker is replaced in place
    // (marked), a new one appended.
    void upsert(const QuoteListRow &row);
    bool remove(const QString &ticker);
    void clear();
    // The push's prices into the row of its ticker (marked, not shown yet);
    // false when the list has no such row.
    bool applyPush(const TickerPush &push);
    // Shows every marked row; answers how many there were.
    int refresh();

    QStringList tickers() const;
    const QuoteListRow *row(const QString &ticker) const;
    const QuoteListRow *rowAt(int index) const;
    bool hasPending() const { return m_dirtyFirst >= 0; }

Q_SIGNALS:
    void countChanged();

private:
    struct Slot {
        QuoteListRow row;
        Decimal shownAsk, shownBid, shownPercent;
        int askMove = 0, bidMove = 0;
        int askLastMove = 0, bidLastMove = 0;
        int askTick = 0, bidTick = 0, percentTick = 0;
        bool dirty = false;
    };
    void mark(int index);
    QString paddedPriceText(const Decimal &price) const;

    std::vector<Slot> m_slots;
    // The canonical text of the price being padded, rewritten for every ask
    // and bid a view reads: its block is kept from read to read.
    mutable QString m_priceScratch;
    QHash<QString, int> m_index;
    int m_dirtyFirst = -1;
    int m_dirtyLast = -1;
};

} // namespace quorvi
