/*
 * Turns one side of a controller's order book into list rows for a view. A depth push or a detail
 * change from the controller, or a change of side or limit here, leads to rebuild(), which resizes
 * the row store, writes the rows in place and scales their bars. data() then formats texts from
 * the stored rows on demand. Views rely on the begin and end calls bracketing each resize.
 */
#include "depthbookmodel.h"

#include "instrumentdetailcontroller.h"
#include "quoteformats.h"

#include <algorithm>
#include <cmath>

namespace quorvi {

double depthVolumeOf(const QString &volume)
{
    bool ok = false;
    const double v = QStringView(volume).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

DepthBookModel::DepthBookModel(QObject *parent) : QAbstractListModel(parent) {}

void DepthBookModel::setController(InstrumentDetailController *controller)
{
    if (m_controller == controller)
        return;
    // The old controller's connections go first, or its pushes would still rebuild this model.
    QObject::disconnect(m_depthWatch);
    QObject::disconnect(m_quoteWatch);
    m_controller = controller;
    if (controller) {
        m_depthWatch = connect(controller, &InstrumentDetailController::depthChanged, this, &DepthBookModel::rebuild);
        // The price texts follow the instrument's precision once it is known.
        m_quoteWatch = connect(controller, &InstrumentDetailController::detailChanged, this, &DepthBookModel::rebuild);
    }
    Q_EMIT controllerChanged();
    rebuild();
}

void DepthBookModel::setBid(bool bid)
{
    if (m_bid == bid)
        return;
    m_bid = bid;
    Q_EMIT sideChanged();
    rebuild();
}

void DepthBookModel::setLimit(int limit)
{
    limit = std::max(0, limit);
    if (m_limit == limit)
        return;
    m_limit = limit;
    Q_EMIT limitChanged();
    rebuild();
}

void DepthBookModel::rebuild()
{
    static const QList<DepthLevel> none;
    const QList<DepthLevel> &levels = !m_controller ? none : m_bid ? m_controller->bidLevels() : m_controller->askLevels();
    // Limit 0 gives 50, limit 10 gives 10 and limit 80 gives 50; a shorter side then cuts it
    // further.
    const int wanted = m_limit > 0 ? std::min(m_limit, kMaxShownLevels) : kMaxShownLevels;
    const int shown = std::min<int>(wanted, int(levels.size()));
    const int before = int(m_rows.size());
    const int levelsBefore = m_levelCount;
    m_levelCount = int(levels.size());

    if (shown < before) {
        beginRemoveRows({}, shown, before - 1);
        m_rows.resize(size_t(shown));
        endRemoveRows();
    }
    // The rows are written in place: a push of as many levels as before
    // allocates nothing.
    if (shown > before)
        beginInsertRows({}, before, shown - 1);
    m_rows.resize(size_t(shown));
    double largest = 0;
    for (int i = 0; i < shown; ++i) {
        Row &r = m_rows[size_t(i)];
        const DepthLevel &level = levels[i];
        r.price = level.price;
        r.volumeSent = level.volume;
        r.volume = depthVolumeOf(level.volume);
        largest = std::max(largest, r.volume);
    }
    for (Row &r : m_rows) {
        // Volumes 200, 50 and 2 give ratios 1, 0.25 and 0.01, and bars 1, 0.25 and 0.08. If no row
        // has a volume, the test avoids dividing by zero.
        r.ratio = largest > 0 ? std::clamp(r.volume / largest, 0.0, 1.0) : 0.0;
        r.bar = r.ratio > 0 ? std::clamp(r.ratio, 0.08, 1.0) : 0.0;
    }
    if (shown > before)
        endInsertRows();
    // Only rows present before and after need dataChanged; inserted rows are announced already
    // filled.
    const int kept = std::min(before, shown);
    if (kept > 0)
        Q_EMIT dataChanged(index(0), index(kept - 1));
    // The signal also serves levelCount, which can move alone: 60 levels becoming 70 still show 50
    // rows.
    if (before != shown || levelsBefore != m_levelCount)
        Q_EMIT countChanged();
}

int DepthBookModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DepthBookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &r = m_rows[size_t(index.row())];
    switch (role) {
    case PriceTextRole:
        return m_controller ? m_controller->formatDetailPrice(r.price) : r.price.toString();
    case VolumeTextRole:
        return abbreviateStatOrRaw(r.volumeSent);
    case RatioRole:
        return r.ratio;
    case BarRole:
        return r.bar;
    default:
        return {};
    }
}

QHash<int, QByteArray> DepthBookModel::roleNames() const
{
    return {{PriceTextRole, "priceText"}, {VolumeTextRole, "volumeText"}, {RatioRole, "ratio"}, {BarRole, "bar"}};
}

} // namespace quorvi
