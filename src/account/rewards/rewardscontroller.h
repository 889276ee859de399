#pragma once

#include "rewardrecords.h"

#include <QObject>
#include <QUrl>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

// The controller of the rewards page ("/my/rewards", bound by its route:
// one per opening, gone with the page): the summary, its four tiles and the
// filter of the details list. It sends no request; no endpoint delivers a
// summary yet. A development build applies the built-in sample when it
// starts, so the demo shows a filled page; any other build keeps the
// placeholders ("--") and the details placeholder until a summary is
// applied.
class RewardsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound by the \"/my/rewards\" route")
    // RewardDetailFilter as its code: 0 all, 1 invited, 2 follow.
    Q_PROPERTY(int filter READ filterCode NOTIFY filterChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    // {titleKey, value, avatarUrls, action ("" or the RewardSummaryAction's
    // name), amount (an amount tile)} in tile order.
    Q_PROPERTY(QVariantList tiles READ tileRows NOTIFY tilesChanged)
    // The rows of the current filter, as the row cards show them:
    // {id, captionKey, name, avatar, amount, currency, time, recordTypeKey, ticker}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    explicit RewardsController(QObject *parent = nullptr);

    // Start hook: the sample in a development build.
    void onInit();

    // Stores the summary and rebuilds the tiles in one step.
    void applyRewardSummary(const RewardSummary &summary);
    const std::optional<RewardSummary> &summary() const { return m_summary; }
    bool hasSummary() const { return m_summary.has_value(); }
    const QList<RewardSummaryTile> &tiles() const { return m_tiles; }

    RewardDetailFilter filter() const { return m_filter; }
    void selectFilter(RewardDetailFilter filter);
    Q_INVOKABLE void selectFilter(int code);

    QList<RewardItem> filteredRewardItems() const;
    QList<RewardItem> itemsOfRewardType(int rewardType) const;

    // What a tap on the tile at index opens: the people behind the invited
    // users or the followers (whatever the filter), or the wallet's account
    // history with the commission or the profit-share record type. Nothing
    // for a tile without an action.
    Q_INVOKABLE void openTile(int index) const;

    // A row as its card shows it.
    static QVariantMap rowView(const RewardItem &item);

Q_SIGNALS:
    void filterChanged();
    void summaryChanged();
    void tilesChanged();
    void rowsChanged();

private:
    int filterCode() const { return int(m_filter); }
    QVariantList tileRows() const;
    QVariantList rows() const;

    RewardDetailFilter m_filter = RewardDetailFilter::all;
    std::optional<RewardSummary> m_summary;
    QList<RewardSummaryTile> m_tiles = placeholderRewardTiles();
};

// The route of the people page and its properties.
QUrl rewardPeoplePageUrl();

} // namespace quorvi
