/*
 * Builds the demo's fixed table of instruments once, on first use, and answers look-ups from it.
 * Constant seed rows and a table of dollar values go through build(), which fills one list for
 * each market code, and all() keeps the result for the life of the process. demoTickers() hands
 * out references to those lists and findDemoTicker() pointers into them, so the lists must stay
 * unchanged once built. The day figures, quantity texts and logo pictures are worked out from the
 * arguments alone.
 */
#include "marketdata.h"

#include <QHash>

#include <array>
#include <cmath>

namespace quorvi::sandbox {

namespace {

// One row of the constant tables. Plain literals let the tables be constexpr; make() turns them
// into strings and derives the precision and the logo, so neither has to be kept in step by hand.
struct Seed {
    const char *ticker;
    const char *name;
    double price;
};

// Forex: pairs of these currencies, the majors first.
constexpr std::array kCurrencies{"EUR", "USD", "GBP", "JPY", "AUD", "NZD", "CAD", "CHF", "SEK", "NOK", "SGD", "HKD", "MXN", "ZAR"};
// Dollars for one unit of each currency, so that dividing two of them gives the rate of any pair.
// Every entry of kCurrencies needs a value here: value() returns 0 for a missing key, and a pair
// quoted in that currency would get an infinite price.
const QHash<QString, double> &usdValue()
{
    static const QHash<QString, double> v{{"EUR", 1.0862}, {"USD", 1.0},     {"GBP", 1.2714}, {"JPY", 0.006608},
                                          {"AUD", 0.6581}, {"NZD", 0.6042},  {"CAD", 0.7361}, {"CHF", 1.1127},
                                          {"SEK", 0.0951}, {"NOK", 0.0934},  {"SGD", 0.7412}, {"HKD", 0.1279},
                                          {"MXN", 0.0589}, {"ZAR", 0.0541}};
    return v;
}

// Market code 1. The order of the rows is the order of the list that demoTickers(1) returns.
constexpr Seed kSpot[] = {
    {"XAUUSD", "Gold", 2331.4},      {"XAGUSD", "Silver", 27.41},        {"XPTUSD", "Platinum", 962.3},
    {"XPDUSD", "Palladium", 1012.5}, {"USOIL", "WTI Crude Oil", 78.62},   {"UKOIL", "Brent Crude Oil", 82.91},
    {"NGAS", "Natural Gas", 2.134},  {"COPPER", "Copper", 4.512},         {"ALUMIN", "Aluminium", 2512.0},
    {"ZINC", "Zinc", 2834.5},        {"NICKEL", "Nickel", 18250.0},       {"LEAD", "Lead", 2156.0},
    {"TIN", "Tin", 31250.0},         {"CORN", "Corn", 441.25},            {"WHEAT", "Wheat", 598.5},
    {"SOYBEAN", "Soybeans", 1172.75}, {"SUGAR", "Sugar", 19.42},          {"COFFEE", "Coffee", 221.35},
    {"COCOA", "Cocoa", 7850.0},      {"COTTON", "Cotton", 78.14},         {"OJUICE", "Orange Juice", 412.3},
    {"OATS", "Oats", 362.5},         {"RICE", "Rough Rice", 18.95},       {"LUMBER", "Lumber", 545.0},
    {"CATTLE", "Live Cattle", 181.2}, {"HOGS", "Lean Hogs", 98.45},       {"GASOIL", "Gasoil", 742.25},
    {"HEATOIL", "Heating Oil", 2.541}, {"RBOB", "Gasoline RBOB", 2.612},  {"IRONORE", "Iron Ore", 112.4},
    {"STEEL", "Steel Rebar", 3612.0}, {"COBALT", "Cobalt", 28450.0},      {"LITHIUM", "Lithium Carbonate", 13250.0},
    {"URANIUM", "Uranium", 86.5},    {"RHODIUM", "Rhodium", 4650.0},      {"CANOLA", "Canola", 612.4},
    {"PALMOIL", "Palm Oil", 3945.0}, {"RUBBER", "Rubber", 168.3},         {"WOOL", "Wool", 1185.0},
    {"MILK", "Class III Milk", 17.42}, {"BUTTER", "Butter", 3.125},       {"CHEESE", "Cheese", 1.842},
    {"ETHANOL", "Ethanol", 2.162},   {"COAL", "Newcastle Coal", 134.5},   {"CARBON", "EU Carbon", 68.42},
};

// Market code 2. The rows leave out the quote currency, which build() appends: BTC is listed, and
// must be looked up, as BTCUSDT.
constexpr Seed kCrypto[] = {
    {"BTC", "Bitcoin", 67250},     {"ETH", "Ethereum", 3480.5},   {"SOL", "Solana", 152.3},     {"BNB", "BNB", 598.2},
    {"XRP", "XRP", 0.5231},        {"ADA", "Cardano", 0.4512},    {"DOGE", "Dogecoin", 0.1523}, {"AVAX", "Avalanche", 35.12},
    {"DOT", "Polkadot", 6.841},    {"LINK", "Chainlink", 14.22},  {"TRX", "TRON", 0.1214},      {"MATIC", "Polygon", 0.7123},
    {"LTC", "Litecoin", 82.41},    {"BCH", "Bitcoin Cash", 452.3}, {"ATOM", "Cosmos", 8.412},   {"UNI", "Uniswap", 7.823},
    {"XLM", "Stellar", 0.1102},    {"ETC", "Ethereum Classic", 26.41}, {"FIL", "Filecoin", 5.842}, {"APT", "Aptos", 8.912},
    {"ARB", "Arbitrum", 1.021},    {"OP", "Optimism", 2.312},     {"NEAR", "NEAR Protocol", 6.412}, {"ICP", "Internet Computer", 12.34},
    {"HBAR", "Hedera", 0.0912},    {"VET", "VeChain", 0.0341},    {"ALGO", "Algorand", 0.1812}, {"AAVE", "Aave", 92.41},
    {"MKR", "Maker", 2841.0},      {"GRT", "The Graph", 0.2612},  {"SAND", "The Sandbox", 0.4412}, {"MANA", "Decentraland", 0.4212},
    {"AXS", "Axie Infinity", 7.412}, {"EGLD", "MultiversX", 38.41}, {"XTZ", "Tezos", 0.9412},   {"EOS", "EOS", 0.7912},
    {"FLOW", "Flow", 0.8912},      {"CHZ", "Chiliz", 0.1112},     {"KAVA", "Kava", 0.7012},     {"CRV", "Curve DAO", 0.4812},
    {"SUI", "Sui", 1.042},         {"SEI", "Sei", 0.5412},        {"INJ", "Injective", 25.41},  {"RUNE", "THORChain", 5.412},
    {"PEPE", "Pepe", 0.00000812},
};

// Market code 3. A ticker may hold a dot, as BRK.B does, and goes unchanged into its logo path,
// which then has two dots; whoever reads a ticker back from the path must cut only the final
// ".svg".
constexpr Seed kStock[] = {
    {"AAPL", "Apple Inc.", 189.84},         {"TSLA", "Tesla, Inc.", 177.29},        {"NVDA", "NVIDIA Corporation", 903.56},
    {"MSFT", "Microsoft Corporation", 421.43}, {"AMZN", "Amazon.com, Inc.", 182.41}, {"GOOGL", "Alphabet Inc.", 171.95},
    {"META", "Meta Platforms, Inc.", 491.83}, {"BRK.B", "Berkshire Hathaway", 408.12}, {"JPM", "JPMorgan Chase & Co.", 196.41},
    {"V", "Visa Inc.", 275.42},             {"JNJ", "Johnson & Johnson", 152.18},   {"WMT", "Walmart Inc.", 60.12},
    {"PG", "Procter & Gamble", 162.31},     {"MA", "Mastercard", 458.21},           {"HD", "The Home Depot", 341.25},
    {"XOM", "Exxon Mobil", 118.42},         {"CVX", "Chevron", 158.31},             {"KO", "The Coca-Cola Company", 62.14},
    {"PEP", "PepsiCo", 171.42},             {"ABBV", "AbbVie", 162.51},             {"MRK", "Merck & Co.", 128.41},
    {"COST", "Costco", 731.24},             {"AVGO", "Broadcom", 1312.5},           {"ADBE", "Adobe", 478.21},
    {"CRM", "Salesforce", 271.42},          {"NFLX", "Netflix", 612.31},            {"AMD", "Advanced Micro Devices", 158.42},
    {"INTC", "Intel", 31.42},               {"CSCO", "Cisco Systems", 48.21},       {"ORCL", "Oracle", 121.42},
    {"DIS", "The Walt Disney Company", 112.41}, {"NKE", "Nike", 92.14},             {"MCD", "McDonald's", 271.84},
    {"BA", "Boeing", 178.42},               {"IBM", "IBM", 168.42},                 {"QCOM", "Qualcomm", 168.21},
    {"TXN", "Texas Instruments", 172.41},   {"UBER", "Uber Technologies", 68.42},  {"ABNB", "Airbnb", 158.21},
    {"PYPL", "PayPal", 64.21},              {"SBUX", "Starbucks", 78.41},           {"GS", "Goldman Sachs", 451.24},
    {"BAC", "Bank of America", 37.42},      {"T", "AT&T", 17.21},                   {"PFE", "Pfizer", 28.14},
};

// Market code 4. Tickers stay as written, and demoDayRange() gives this kind 0.015 where the
// stocks get 0.03.
constexpr Seed kEtf[] = {
    {"SPY", "SPDR S&P 500 ETF", 512.3},     {"QQQ", "Invesco QQQ Trust", 438.9},    {"IWM", "iShares Russell 2000", 201.4},
    {"DIA", "SPDR Dow Jones ETF", 391.2},   {"VTI", "Vanguard Total Stock Market", 252.1}, {"VOO", "Vanguard S&P 500", 471.3},
    {"IVV", "iShares Core S&P 500", 514.2}, {"EFA", "iShares MSCI EAFE", 78.41},    {"EEM", "iShares MSCI Emerging", 41.24},
    {"GLD", "SPDR Gold Shares", 215.4},     {"SLV", "iShares Silver Trust", 25.12}, {"TLT", "iShares 20+ Year Treasury", 92.41},
    {"IEF", "iShares 7-10 Year Treasury", 93.12}, {"HYG", "iShares High Yield Corporate", 77.12}, {"LQD", "iShares Investment Grade", 107.4},
    {"XLF", "Financial Select Sector", 41.24}, {"XLK", "Technology Select Sector", 208.4}, {"XLE", "Energy Select Sector", 93.41},
    {"XLV", "Health Care Select Sector", 141.2}, {"XLY", "Consumer Discretionary", 178.4}, {"XLP", "Consumer Staples", 76.41},
    {"XLI", "Industrial Select Sector", 124.1}, {"XLU", "Utilities Select Sector", 68.41}, {"XLB", "Materials Select Sector", 89.12},
    {"XLRE", "Real Estate Select Sector", 38.41}, {"ARKK", "ARK Innovation ETF", 48.21}, {"SMH", "VanEck Semiconductor", 224.1},
    {"SOXX", "iShares Semiconductor", 221.4}, {"KWEB", "KraneShares China Internet", 27.41}, {"FXI", "iShares China Large-Cap", 24.12},
    {"EWJ", "iShares MSCI Japan", 71.24},   {"EWZ", "iShares MSCI Brazil", 31.42},  {"INDA", "iShares MSCI India", 51.24},
    {"VNQ", "Vanguard Real Estate", 84.12}, {"VEA", "Vanguard FTSE Developed", 49.41}, {"VWO", "Vanguard FTSE Emerging", 42.12},
    {"BND", "Vanguard Total Bond", 72.14},  {"AGG", "iShares Core US Aggregate", 97.41}, {"SCHD", "Schwab US Dividend", 78.21},
    {"VIG", "Vanguard Dividend Appreciation", 178.4}, {"USO", "United States Oil Fund", 78.12}, {"UNG", "United States Natural Gas", 14.21},
    {"TQQQ", "ProShares UltraPro QQQ", 58.41}, {"SQQQ", "ProShares UltraPro Short QQQ", 11.24}, {"VXX", "iPath VIX Short-Term", 14.82},
};

// Market code 5. The starting price also settles the decimals: 9.512 lies below 10 and gets four,
// while 10.12 gets three.
constexpr Seed kFund[] = {
    {"VFIAX", "Vanguard 500 Index Admiral", 468.2}, {"FXAIX", "Fidelity 500 Index", 182.4}, {"VTSAX", "Vanguard Total Stock Admiral", 121.4},
    {"SWPPX", "Schwab S&P 500 Index", 80.12},   {"VTIAX", "Vanguard Total Intl Stock", 32.41}, {"VBTLX", "Vanguard Total Bond Admiral", 9.512},
    {"AGTHX", "American Funds Growth", 68.41},  {"FCNTX", "Fidelity Contrafund", 18.42},   {"VWELX", "Vanguard Wellington", 44.12},
    {"PRGFX", "T. Rowe Price Growth Stock", 92.41}, {"DODGX", "Dodge & Cox Stock", 254.1}, {"VIGAX", "Vanguard Growth Index Admiral", 178.4},
    {"VVIAX", "Vanguard Value Index Admiral", 62.41}, {"VIMAX", "Vanguard Mid-Cap Admiral", 312.4}, {"VSMAX", "Vanguard Small-Cap Admiral", 104.2},
    {"FSKAX", "Fidelity Total Market Index", 142.1}, {"FTIHX", "Fidelity Total Intl Index", 14.21}, {"FXNAX", "Fidelity US Bond Index", 10.12},
    {"VGTSX", "Vanguard Total Intl Investor", 19.42}, {"VWIAX", "Vanguard Wellesley Admiral", 61.24}, {"VTWAX", "Vanguard Total World Admiral", 38.41},
    {"AEPGX", "American Funds EuroPacific", 58.21}, {"AIVSX", "American Funds Investment Co", 54.12}, {"ANCFX", "American Funds Fundamental", 78.41},
    {"AMECX", "American Funds Income Fund", 24.12}, {"ABALX", "American Balanced Fund", 33.41}, {"CWGIX", "Capital World Growth & Income", 64.12},
    {"FBGRX", "Fidelity Blue Chip Growth", 204.1}, {"FDGRX", "Fidelity Growth Company", 41.24}, {"FLPSX", "Fidelity Low-Priced Stock", 46.21},
    {"FMAGX", "Fidelity Magellan", 14.12},      {"FSPSX", "Fidelity International Index", 49.21}, {"OAKMX", "Oakmark Fund", 134.1},
    {"PRBLX", "Parnassus Core Equity", 58.41},  {"PTTRX", "PIMCO Total Return", 8.412},    {"PIMIX", "PIMCO Income", 10.42},
    {"TRBCX", "T. Rowe Price Blue Chip", 172.4}, {"VDIGX", "Vanguard Dividend Growth", 38.41}, {"VEXAX", "Vanguard Extended Market", 124.1},
    {"VGHCX", "Vanguard Health Care", 204.2},  {"VHCAX", "Vanguard Capital Opportunity", 192.4}, {"VPMAX", "Vanguard PRIMECAP Admiral", 172.1},
    {"VSEQX", "Vanguard Strategic Equity", 34.12}, {"VWNDX", "Vanguard Windsor", 22.41},    {"VWUSX", "Vanguard US Growth", 58.21},
};

// Market code 6, the last. A further table needs another list in build() and a higher bound in
// demoTickers().
constexpr Seed kIndices[] = {
    {"US500", "S&P 500", 5204.3},       {"NAS100", "Nasdaq 100", 18120.5}, {"HK50", "Hang Seng", 17650},
    {"US30", "Dow Jones 30", 39120.4},  {"US2000", "Russell 2000", 2041.2}, {"UK100", "FTSE 100", 7934.1},
    {"DE40", "DAX 40", 18245.3},        {"FR40", "CAC 40", 8104.2},        {"EU50", "Euro Stoxx 50", 5012.4},
    {"JP225", "Nikkei 225", 39812.5},   {"AU200", "ASX 200", 7812.4},      {"CN50", "China A50", 12412.5},
    {"ES35", "IBEX 35", 11012.4},       {"IT40", "FTSE MIB", 34120.5},     {"CH20", "SMI 20", 11612.4},
    {"NL25", "AEX 25", 874.12},         {"SE30", "OMX Stockholm 30", 2512.4}, {"IN50", "Nifty 50", 22412.5},
    {"KR200", "KOSPI 200", 362.41},     {"TW50", "Taiwan 50", 20124.5},    {"SG30", "Straits Times", 3241.2},
    {"BR60", "Bovespa", 128412.0},      {"MX35", "IPC Mexico", 57412.0},   {"CA60", "S&P/TSX 60", 1312.4},
    {"ZA40", "South Africa 40", 70412.0}, {"PL20", "WIG 20", 2412.4},      {"NO25", "OBX 25", 1241.2},
    {"DK25", "OMX Copenhagen 25", 2412.1}, {"BE20", "BEL 20", 3841.2},     {"AT20", "ATX 20", 3541.2},
    {"PT20", "PSI 20", 6412.4},         {"GR20", "Athens 20", 3412.4},     {"TR100", "BIST 100", 9124.5},
    {"IL35", "TA-35", 1912.4},          {"SA25", "Tadawul 25", 1241.5},    {"VIX", "Volatility Index", 13.42},
    {"USDX", "US Dollar Index", 104.21}, {"US400", "S&P MidCap 400", 2941.2}, {"US600", "S&P SmallCap 600", 1312.4},
    {"NYA", "NYSE Composite", 18120.4}, {"NDX", "Nasdaq Composite", 16412.5}, {"SOX", "Semiconductor Index", 4712.4},
    {"DJT", "Dow Transportation", 15412.5}, {"DJU", "Dow Utilities", 912.41}, {"RUA", "Russell 3000", 3012.4},
};

// Decimals shown for a price, more of them the smaller it is, so that a small move still changes
// the text. 2331.4 gets 2, 78.62 gets 3 and 4.512 gets 4. The checks run from high to low, and
// each relies on the ones before it having failed.
int precisionFor(double price)
{
    if (price >= 1000)
        return 2;
    if (price >= 10)
        return 3;
    if (price >= 1)
        return 4;
    // 0.5231 gets 5 decimals. Below one cent 8 are needed: 0.00000812 would read as zero with 5.
    return price >= 0.01 ? 5 : 8;
}

// Turns a seed row into a full entry. The suffix becomes part of the ticker and so of the look-up
// key and the logo path, but the name stays as it is in the row.
DemoTicker make(const Seed &s, int marketType, const QString &suffix = {})
{
    DemoTicker t;
    t.ticker = QString::fromLatin1(s.ticker) + suffix;
    t.name = QString::fromUtf8(s.name);
    t.marketType = marketType;
    t.price = s.price;
    t.pricePrecision = precisionFor(s.price);
    // Has to follow the ticker's assignment, as the path is made from the ticker with its suffix:
    // BTCUSDT gives "/static/logo/BTCUSDT.svg".
    t.logo = demoLogoPath(t.ticker);
    return t;
}

// Fills the seven lists, where a list's index is its market code and the same number is stored in
// each entry's marketType. Both must change together, or demoTickers() would return entries that
// claim another kind.
QList<QList<DemoTicker>> build()
{
    QList<QList<DemoTicker>> kinds(7);
    // Forex: every ordered pair of the list in a fixed walk, the first 45.
    for (size_t i = 0; i < kCurrencies.size() && kinds[0].size() < 45; ++i)
        for (size_t j = 0; j < kCurrencies.size() && kinds[0].size() < 45; ++j) {
            // Keeps one direction of each pair, with the earlier currency as the base: EURUSD is
            // listed, USDEUR is not. The walk takes 13 pairs from EUR, 12 from USD, 11 from GBP
            // and the first 9 from JPY, which makes 45 and ends at JPYMXN.
            if (i == j || j < i)
                continue;
            const QString base = QString::fromLatin1(kCurrencies[i]);
            const QString quote = QString::fromLatin1(kCurrencies[j]);
            DemoTicker t;
            t.ticker = base + quote;
            t.name = base + QStringLiteral(" / ") + quote;
            t.marketType = 0;
            // The base's dollar value over the quote's: EURJPY is 1.0862 / 0.006608, about 164.38.
            t.price = usdValue().value(base) / usdValue().value(quote);
            // Pairs get one decimal more than other instruments of the same price, as their day
            // range is the smallest: EURUSD at 1.0862 has 5, EURJPY at about 164.38 has 4.
            t.pricePrecision = precisionFor(t.price) + 1;
            // Two currency symbols instead of a path, so a reader of logo must tell the two forms
            // apart by kind or by the comma.
            t.logo = base + QLatin1Char(',') + quote;
            kinds[0].append(t);
        }
    for (const Seed &s : kSpot)
        kinds[1].append(make(s, 1));
    for (const Seed &s : kCrypto)
        kinds[2].append(make(s, 2, QStringLiteral("USDT")));
    for (const Seed &s : kStock)
        kinds[3].append(make(s, 3));
    for (const Seed &s : kEtf)
        kinds[4].append(make(s, 4));
    for (const Seed &s : kFund)
        kinds[5].append(make(s, 5));
    for (const Seed &s : kIndices)
        kinds[6].append(make(s, 6));
    return kinds;
}

// The one copy of the table, built at the first call. Being a static inside the function, it is
// ready for any caller, even one that runs during static initialisation.
const QList<QList<DemoTicker>> &all()
{
    static const QList<QList<DemoTicker>> kinds = build();
    return kinds;
}

} // namespace

// The lists are shared, not copied, and the reference stays good until the process ends. A code
// outside 0 to 6 gives an empty list, so callers can loop over the result without checking the
// code.
const QList<DemoTicker> &demoTickers(int marketType)
{
    // Static because a reference to it is returned; a local list would be gone by the time the
    // caller reads it.
    static const QList<DemoTicker> none;
    return marketType >= 0 && marketType < 7 ? all()[marketType] : none;
}

// Derives the figure from a hash of the ticker, so that it needs no table and repeated calls in a
// run agree. It also works for a ticker that is not listed.
double demoDayTurnover(const QString &ticker)
{
    // The remainder runs from 0 to 359,999 and counts thousands: 0 gives 40,000,000 and 359,999
    // gives 399,999,000.
    return 40'000'000.0 + double(qHash(ticker) % 360'000) * 1000.0;
}

// A share, not a percentage: 0.03 on a price of 67,250 is 2,017.5. Codes other than 0, 2 and 3,
// unknown ones included, get 0.015.
double demoDayRange(int marketType)
{
    return marketType == 0 ? 0.006 : marketType == 2 || marketType == 3 ? 0.03 : 0.015;
}

// Fixed notation, so a large quantity never turns into an exponent: 1234.56 becomes "1235" and
// 12.5 becomes "12.50".
QString demoQuantityText(double quantity)
{
    return QString::number(quantity, 'f', quantity >= 1000 ? 0 : 2);
}

// Matches the full ticker exactly, case included: "BTCUSDT" is found, "BTC" gives nullptr. The
// entry belongs to the table, so the caller must not delete it and may keep the pointer.
const DemoTicker *findDemoTicker(const QString &ticker)
{
    // Built once from all(). Both loops go by reference, so the stored addresses are those of the
    // table's own entries; looping over copies would leave dangling pointers. If a ticker stood in
    // two kinds, the one with the lower code would win.
    static const QHash<QString, const DemoTicker *> index = [] {
        QHash<QString, const DemoTicker *> h;
        for (const QList<DemoTicker> &kind : all())
            for (const DemoTicker &t : kind)
                if (!h.contains(t.ticker))
                    h.insert(t.ticker, &t);
        return h;
    }();
    return index.value(ticker, nullptr);
}

// Puts the ticker in as it is, without any escaping, and does not check that it is listed.
QString demoLogoPath(const QString &ticker)
{
    return QStringLiteral("/static/logo/") + ticker + QStringLiteral(".svg");
}

// Draws a coloured disc with up to three letters for any text, listed or not. The same ticker
// keeps its colour within a run, as the colour is picked by its hash.
QByteArray demoLogoSvg(const QString &ticker)
{
    static constexpr const char *kColours[] = {"#2F6BFF", "#00B670", "#FF8A00", "#8E44FF", "#E5484D", "#0EA5E9", "#D4A20B"};
    const char *colour = kColours[qHash(ticker) % std::size(kColours)];
    // Cuts a trailing USDT first, so that OPUSDT shows "OP" and not "OPU"; DOGEUSDT becomes "DOG"
    // and EURUSD "EUR". The size check keeps a bare "USDT" from ending up with no letters.
    const QString letters = ticker.left(ticker.size() > 4 && ticker.endsWith(QLatin1String("USDT")) ? ticker.size() - 4 : 3).left(3);
    // The letters are escaped after the cut, since cutting later could split an entity such as
    // "&amp;". Both values go into a single arg() call, so a "%1" inside the ticker is not
    // replaced in turn.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
                          "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%1\"/>"
                          "<text x=\"32\" y=\"40\" font-family=\"sans-serif\" font-size=\"20\" font-weight=\"700\" "
                          "fill=\"#FFFFFF\" text-anchor=\"middle\">%2</text></svg>")
        .arg(QLatin1String(colour), letters.toHtmlEscaped())
        .toUtf8();
}

} // namespace quorvi::sandbox
