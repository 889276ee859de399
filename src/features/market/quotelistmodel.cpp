/*
 * Holds the rows in a vector, with a hash from ticker to position for finding them. A push or a
 * replacement overwrites the row at once and widens a span of marked positions; refresh walks that
 * span, works out the moves against what was last shown and tells the views once. Added and
 * removed rows are announced immediately. Each change to the vector's order must keep the hash and
 * the span in step with it.
 */
#include "quotelistmodel.h"

#include "quoteformats.h"

namespace quorvi {

namespace {

// The sign of the move from before to now: 1.20 to 1.25 gives 1.
int compareDirection(const Decimal &before, const Decimal &now)
{
    const auto order = now <=> before;
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

} // namespace

QuoteListModel::QuoteListModel(QObject *parent) : QAbstractListModel(parent) {}

int QuoteListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children; only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant QuoteListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_slots.size()))
        return {};
    // Prices and texts come from the current row, while moves and ticks date from the last
    // refresh. A view that reads between a push and a refresh can therefore see a new ask beside
    // the old askMove.
    const Slot &s = m_slots[size_t(index.row())];
    const QuoteListRow &r = s.row;
    switch (role) {
    case LogoRole: return r.logo;
    case TickerRole: return r.ticker;
    case NameRole: return r.name;
    case AskTextRole: return paddedPriceText(r.ask);
    case BidTextRole: return paddedPriceText(r.bid);
    case PriceTextRole: return r.ask.toString();
    case ChangeTextRole: return signedFixed2(r.change);
    case MoveTextRole: return movePercentText(r.percent);
    case PercentTextRole: return r.percent.toString();
    case ToneRole: return r.percent.sign();
    case ChangeSignRole: return r.change.sign();
    case AskFlashRole: return r.askFlash;
    case BidFlashRole: return r.bidFlash;
    case AskMoveRole: return s.askMove;
    case BidMoveRole: return s.bidMove;
    case AskTickRole: return s.askTick;
    case BidTickRole: return s.bidTick;
    case PercentTickRole: return s.percentTick;
    case LogoUrlRole: return safePictureUrl(r.logo);
    case AskLastMoveRole: return s.askLastMove;
    case BidLastMoveRole: return s.bidLastMove;
    case ChangeValueRole: return r.change.toString();
    default: return {};
    }
}

// Both price roles share one buffer, so the padded result must be a text of its own before the
// next price overwrites it.
QString QuoteListModel::paddedPriceText(const Decimal &price) const
{
    price.writeCanonicalText(m_priceScratch);
    return padPriceDigits(m_priceScratch);
}

QHash<int, QByteArray> QuoteListModel::roleNames() const
{
    // Delegates bind to these names. A new role needs its entry here, in the enum and in data().
    return {{LogoRole, "logo"},           {TickerRole, "ticker"},         {NameRole, "name"},
            {AskTextRole, "askText"},     {BidTextRole, "bidText"},       {PriceTextRole, "priceText"},
            {ChangeTextRole, "changeText"}, {MoveTextRole, "moveText"},   {PercentTextRole, "percentText"},
            {ToneRole, "tone"},           {ChangeSignRole, "changeSign"}, {AskFlashRole, "askFlash"},
            {BidFlashRole, "bidFlash"},   {AskMoveRole, "askMove"},       {BidMoveRole, "bidMove"},
            {AskTickRole, "askTick"},     {BidTickRole, "bidTick"},       {PercentTickRole, "percentTick"},
            {LogoUrlRole, "logoUrl"},     {AskLastMoveRole, "askLastMove"}, {BidLastMoveRole, "bidLastMove"},
            {ChangeValueRole, "changeValue"}};
}

void QuoteListModel::mark(int index)
{
    Slot &s = m_slots[size_t(index)];
    // A marked row already lies inside the span, so there is nothing to widen. Marking 7 and then
    // 3 gives the span 3 to 7, with the rows between still unmarked.
    if (s.dirty)
        return;
    s.dirty = true;
    if (m_dirtyFirst < 0 || index < m_dirtyFirst)
        m_dirtyFirst = index;
    if (index > m_dirtyLast)
        m_dirtyLast = index;
}

void QuoteListModel::upsert(const QuoteListRow &row)
{
    // A known row keeps its shown prices and tick counts, so the next refresh counts the
    // replacement as a move if the price differs.
    if (auto it = m_index.constFind(row.ticker); it != m_index.constEnd()) {
        m_slots[size_t(*it)].row = row;
        mark(*it);
        return;
    }
    const int at = int(m_slots.size());
    beginInsertRows({}, at, at);
    Slot s;
    s.row = row;
    // With the shown values equal to the row's own, a first push is compared with the inserted
    // prices. The row is not marked, as the insertion itself makes views read it.
    s.shownAsk = row.ask;
    s.shownBid = row.bid;
    s.shownPercent = row.percent;
    m_slots.push_back(std::move(s));
    // The hash is filled before endInsertRows, whose signal may make a listener look the ticker
    // up.
    m_index.insert(row.ticker, at);
    endInsertRows();
    Q_EMIT countChanged();
}

bool QuoteListModel::remove(const QString &ticker)
{
    const auto it = m_index.constFind(ticker);
    if (it == m_index.constEnd())
        return false;
    const int at = *it;
    beginRemoveRows({}, at, at);
    m_slots.erase(m_slots.begin() + at);
    // Every row after the removed one moves up by one, so the positions are rebuilt from the
    // vector.
    m_index.clear();
    for (int i = 0; i < int(m_slots.size()); ++i)
        m_index.insert(m_slots[size_t(i)].row.ticker, i);
    // The span is rebuilt from the flags too. With rows 2 and 5 marked, removing row 3 leaves the
    // span 2 to 4.
    m_dirtyFirst = m_dirtyLast = -1;
    for (int i = 0; i < int(m_slots.size()); ++i)
        if (m_slots[size_t(i)].dirty) {
            // Must be cleared first, because mark() returns at once for a row that is already
            // marked and would leave the span empty.
            m_slots[size_t(i)].dirty = false;
            mark(i);
        }
    endRemoveRows();
    Q_EMIT countChanged();
    return true;
}

void QuoteListModel::clear()
{
    if (m_slots.empty())
        return;
    beginResetModel();
    m_slots.clear();
    m_index.clear();
    m_dirtyFirst = m_dirtyLast = -1;
    endResetModel();
    Q_EMIT countChanged();
}

bool QuoteListModel::applyPush(const TickerPush &push)
{
    const auto it = m_index.constFind(push.ticker);
    if (it == m_index.constEnd())
        return false;
    QuoteListRow &r = m_slots[size_t(*it)].row;
    // Compared before the prices are overwritten, and against the previous push, not the shown
    // price. With 10 shown, pushes of 12 and then 11 leave askFlash at -1, while refresh sets
    // askMove to 1.
    r.askFlash = compareDirection(r.ask, push.ask);
    r.bidFlash = compareDirection(r.bid, push.bid);
    r.ask = push.ask;
    r.bid = push.bid;
    r.percent = push.percent;
    r.change = push.change;
    mark(*it);
    return true;
}

int QuoteListModel::refresh()
{
    if (m_dirtyFirst < 0)
        return 0;
    int shown = 0;
    for (int i = m_dirtyFirst; i <= m_dirtyLast; ++i) {
        Slot &s = m_slots[size_t(i)];
        // The span may include rows that were never marked; they keep their moves and are not
        // counted.
        if (!s.dirty)
            continue;
        s.dirty = false;
        ++shown;
        s.askMove = compareDirection(s.shownAsk, s.row.ask);
        s.bidMove = compareDirection(s.shownBid, s.row.bid);
        // askMove falls back to 0 when the price is unchanged at this refresh, while askLastMove
        // keeps the direction of the last real move.
        if (s.askMove != 0) {
            ++s.askTick;
            s.askLastMove = s.askMove;
        }
        if (s.bidMove != 0) {
            ++s.bidTick;
            s.bidLastMove = s.bidMove;
        }
        if (s.row.percent != s.shownPercent)
            ++s.percentTick;
        // Stored only after the comparisons above, as the starting point for the next refresh.
        s.shownAsk = s.row.ask;
        s.shownBid = s.row.bid;
        s.shownPercent = s.row.percent;
    }
    const int first = m_dirtyFirst;
    const int last = m_dirtyLast;
    // The span is reset before the signal, so a row marked by a listener during dataChanged starts
    // a new span instead of being wiped.
    m_dirtyFirst = m_dirtyLast = -1;
    Q_EMIT dataChanged(index(first), index(last));
    return shown;
}

QStringList QuoteListModel::tickers() const
{
    QStringList out;
    out.reserve(qsizetype(m_slots.size()));
    for (const Slot &s : m_slots)
        out.append(s.row.ticker);
    return out;
}

// The pointer leads into the vector: adding, removing or clearing rows can make it dangle, and a
// push changes the values behind it.
const QuoteListRow *QuoteListModel::row(const QString &ticker) const
{
    const auto it = m_index.constFind(ticker);
    return it == m_index.constEnd() ? nullptr : &m_slots[size_t(*it)].row;
}

const QuoteListRow *QuoteListModel::rowAt(int index) const
{
    return index >= 0 && index < int(m_slots.size()) ? &m_slots[size_t(index)].row : nullptr;
}

} // namespace quorvi
