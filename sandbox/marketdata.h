#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <map>

namespace quorvi::sandbox {

// The demo's instruments: about 45 per market kind (MarketTypeEnum codes
// 0 forex ... 6 indices), each with a name, a logo and a starting price.
struct DemoTicker {
    QString ticker;
    QString name;
    int marketType = 0;
    double price = 0;
    int pricePrecision = 2;
    QString logo; // forex: the two currency symbols "EUR,USD"; others: a logo path on the sandbox
};

const QList<DemoTicker> &demoTickers(int marketType);
// The ticker's entry in any kind; nullptr for a ticker the demo does not list.
const DemoTicker *findDemoTicker(const QString &ticker);
// What a ticker trades in a day, in its quote currency (40 to 400 million):
// the day's volume of the quotes, the k-line bars and the book's depth follow
// from it and the price, so that the figures of every screen agree.
double demoDayTurnover(const QString &ticker);
// How far a day moves a market of the kind (a MarketTypeEnum code), as a
// share of the price: currency pairs a few tenths of a percent, commodities,
// indices, ETFs and funds up to 1.5 %, stocks and crypto up to 3 %.
double demoDayRange(int marketType);
// A quantity as text: whole units from 1,000, two decimals below.
QString demoQuantityText(double quantity);
// Path of the logo pictures: "/static/logo/<ticker>.svg".
QString demoLogoPath(const QString &ticker);
// A small picture of the ticker's letters.
QByteArray demoLogoSvg(const QString &ticker);

// The search desk's answers: a delay per keyword (real milliseconds; 0 when
// none is set), so that a test can make answers arrive out of order.
struct MarketSearchState {
    std::map<QString, int> delayMs;
    int defaultDelayMs = 0;
    int delayFor(const QString &keyword) const
    {
        const auto it = delayMs.find(keyword);
        return it == delayMs.end() ? defaultDelayMs : it->second;
    }
};

} // namespace quorvi::sandbox
