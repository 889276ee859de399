#pragma once

#include "sharedsingleton.h"
#include "stockhomecontroller.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {


// The sector page's route: {industryId, industryName}.
namespace marketroute {
inline constexpr char Sector[] = "/market/sector";
} // namespace marketroute

// What the stock home, the boards and the sector page reach in C++, as the
// singleton MarketBoards: the stock home's controller, the openers of the
// pages the boards lead to, and the rules of the tiles.
class MarketBoards : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(MarketBoards)

public:
    // The registered stock home controller, made when there is none.
    Q_INVOKABLE quorvi::StockHomeController *stockHome();
    Q_INVOKABLE bool openSector(const QString &industryId, const QString &industryName);
    // 0 economic, 1 financial.
    Q_INVOKABLE bool openCalendar(int kind);

    // An index tile from its percent and change texts: {tone, priceText,
    // changeText, percentText}.
    Q_INVOKABLE static QVariantMap indexTile(const QString &percent, const QString &change);
    // {featured, perLine} of the industry board at that width.
    Q_INVOKABLE static QVariantMap industryLayout(double width);
    // {shown: marks as chips, more: the number left out}.
    Q_INVOKABLE static QVariantMap regionChips(const QStringList &marks, bool compact);
    Q_INVOKABLE static bool isPictureMark(const QString &mark);
    // A region mark that is a picture address, when it may be loaded; else empty.
    Q_INVOKABLE static QString pictureMarkUrl(const QString &mark);

    // The label of a kind's tab: "" for a text that names no market kind.
    Q_INVOKABLE static QString kindTabLabel(const QString &kindKey);
    // The market home's data-source notice: {shown, title, logoUrl, stockTile}.
    // Shown on the stock tab or when the maker's record is there; the title
    // is "Market" (translated) when not shown, the stock data source on the
    // stock tab, else the maker's short name. `revision` is MarketLists.revision.
    Q_INVOKABLE QVariantMap dataSourceNotice(bool isStockTab, int revision = 0) const;

private:
    MarketBoards() = default;
};

} // namespace quorvi
