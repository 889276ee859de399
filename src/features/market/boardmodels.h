#pragma once

#include "decimal.h"
#include "marketmodels.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace quorvi {

struct CalendarCounter;

// One entry of the industry-list answer. Texts are the text form of any JSON
// value; sort and pec are numbers cut to integers; percent is the value's
// text read as a decimal.
struct IndustryCategory {
    std::optional<QString> id, name, icon;
    std::optional<int> sort, pec;
    std::optional<Decimal> percent;

    static IndustryCategory fromJson(const QJsonObject &o);
    QJsonObject toJson() const; // percent as its decimal text
};

// What one tile of the industry board shows. pec is the percent, or the
// integer pec when the percent is missing, or 0. Nodes keep the answer's
// order (sort is carried, not used).
struct IndustryNode {
    QString parentId; // always ""
    QString id, name, icon;
    int sort = 0;
    Decimal pec;

    static IndustryNode fromCategory(const IndustryCategory &c);
    QJsonObject toJson() const; // {parentId, id, name, icon, sort, pec}
};

// One stock of a sector; price is the quote's ask. Every value falls back
// to "" or 0.
struct SectorStockRow {
    QString logo, ticker, name;
    Decimal percent, change, price;

    static SectorStockRow fromQuote(const TickerQuote &q);
    QJsonObject toJson() const; // {logo, ticker, name, tcp, tc, price}
};

// One side of the calendar summary: the event count and the region marks.
struct CalendarCountSummary {
    int number = 0;
    QStringList icons;

    // None when the side is none.
    static std::optional<CalendarCountSummary> fromCounter(const std::optional<CalendarCounter> &side);
    QJsonObject toJson() const; // {icons, number}
};

// The figures of the rows a sector page has loaded. A row at exactly 0
// counts as an advancer. The top performer is the first row of the highest
// percent, the lagging name the first of the lowest; both none without rows.
struct SectorFigures {
    int constituentCount = 0;
    int advancerCount = 0;
    std::optional<SectorStockRow> topPerformer, laggingName;

    int gainers() const { return advancerCount; }
    int decliners() const { return constituentCount - advancerCount; }
};
SectorFigures sectorFigures(const QList<SectorStockRow> &rows);

// Texts of a sector row.
// "--" unless the price is above 0; then its exact decimal text.
QString sectorPriceText(const Decimal &price);
// "+" when the percent is 0 or more, two decimals (half away from zero), "%".
QString sectorPercentText(const Decimal &percent);
// "+" when the change is 0 or more, then formatMoney of it.
QString sectorChangeText(const Decimal &change);

// The tone of a figure: 1 rise, -1 fall, 0 neutral.
// An index tile: rise when its percent rounded to 2 digits is above 0, else
// fall when its change rounded to 4 digits is below 0, else neutral.
int indexTileTone(const Decimal &percent, const Decimal &change);
// "+$1.50" for a change above 0; otherwise the change with 2 digits.
QString indexChangeText(const Decimal &change);
// "+" on a rising tile, the percent with 2 digits and "%".
QString indexPercentText(const Decimal &percent, int tone);

// An industry tile: the sign of pec; the pill ("+" only above 0, 2 digits,
// "%"); and the texts that follow the sign.
QString industryPecText(const Decimal &pec);
QString industryMoodText(const Decimal &pec);
QString industryBadgeText(const Decimal &pec);
QString industryDescription(const Decimal &pec);

// The industry board's layout at width w: whether the first tile is
// featured, and how many tiles share a line.
struct IndustryBoardLayout {
    bool featured = false;
    int perLine = 2;
};
IndustryBoardLayout industryBoardLayout(double width);

// The region chips of a calendar card: the marks shown (5, or 4 when
// compact) and the number left out (shown as "+n"; 0 when none).
struct RegionChips {
    QStringList shown;
    int more = 0;
};
RegionChips regionChips(const QStringList &marks, bool compact);
// A mark that begins with "http" is a picture address.
bool isPictureMark(const QString &mark);

// The maps the boards' QML reads.
QVariantMap industryNodeView(const IndustryNode &node);
QVariantMap sectorRowView(const SectorStockRow &row);

} // namespace quorvi
