#pragma once

#include "instrumentdetailcontroller.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class InstrumentDetailController;

// The route of the instrument page. Its arguments: kindKey (a market kind
// key) and the opening row's ticker, name, logo, percent, change, ask, bid
// and pricePrecision (texts; the row a list shows).
inline constexpr char kInstrumentRoute[] = "/market/instrument";

// What the instrument pages reach in C++, as the QML singleton
// InstrumentPages: the controller of a page, and small formatting helpers.
class InstrumentPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(InstrumentPages)

public:
    // The controller of the page's instrument: registered in the locator
    // under its tag (a second page of the same instrument shares it) and
    // started, held by the page with the instrument's chart controller
    // (counted, locator().acquire); null for a kind key that names no list
    // kind or an empty ticker.
    Q_INVOKABLE quorvi::InstrumentDetailController *openController(const QString &kindKey, const QVariantMap &row);
    // The page is gone: the last page of the instrument removes the
    // controller (its close hook withdraws the subscriptions) and the
    // chart's, once no chart panel holds it either.
    Q_INVOKABLE void releaseController(quorvi::InstrumentDetailController *controller);

    // A decimal text with exactly `digits` fraction digits (rounded); the
    // text itself when it is no number.
    Q_INVOKABLE static QString fixedDigits(const QString &decimal, int digits);
    // The two codes of a forex logo text "EUR,USD"; empty when it has fewer
    // than two parts.
    Q_INVOKABLE static QStringList pairCodes(const QString &logo);
    // The shared figure formats (quoteformats.h) for the pages: a statistic
    // text ("--" unless above 0), a decimal text ("--" unless above 0), a
    // 24-hour range figure ("--" unless above 0).
    Q_INVOKABLE static QString statOrDash(const QString &text);
    Q_INVOKABLE static QString positiveOrDash(const QString &decimal);
    Q_INVOKABLE static QString rangeOrDash(double value);
    // The chart intervals a kind's chart panel offers.
    Q_INVOKABLE static QStringList klineIntervals(const QString &kindKey);
    // A server picture's address as the pages may load it ("" otherwise).
    Q_INVOKABLE static QString pictureUrl(const QString &address);
    // The absolute difference of two decimal texts, as a decimal text.
    Q_INVOKABLE static QString spread(const QString &ask, const QString &bid);
    // Opens a page of the home frame over it (WatchlistPage, SearchDeskPage);
    // "StayTuned" while the frame or the page is not there.
    Q_INVOKABLE static void openHomePage(const QString &name);
    // Opens a story of the news list by its route; "StayTuned" while no module registers it.
    Q_INVOKABLE static void openNewsStory(const QString &id);

private:
    InstrumentPages() = default;
};

} // namespace quorvi
