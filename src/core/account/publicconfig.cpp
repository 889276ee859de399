/*
 * Converts the public configuration replies between JSON objects and structs of optional fields.
 * Reading takes one value per key through the typed json helpers, and writing starts from an empty
 * object and adds only the fields that hold a value. The same key text appears in both directions
 * of a type, so renaming a key means changing its fromJson and toJson together.
 */
#include "publicconfig.h"

namespace quorvi {

namespace {

// One list serves both directions of WebConfig. Each name is used as the struct member and as the
// JSON key, so it must match both exactly.
#define QUORVI_WEB_CONFIG_FIELDS(X)                                                                                  \
    X(clauseService) X(clausePrivacy) X(agentPage) X(pilotUserGuideClause) X(pilotClause) X(openAccount)              \
        X(taskListPage) X(taskMyCommissionPage) X(editOpenAccount) X(transferPage) X(inviterPage) X(kycPage)

} // namespace

WebConfig WebConfig::fromJson(const QJsonObject &o)
{
    WebConfig c;
// For clauseService this expands to c.clauseService = jsonText(o, u"clauseService"). X is
// undefined after use because toJson gives it another meaning.
#define X(f) c.f = jsonText(o, u## #f);
    QUORVI_WEB_CONFIG_FIELDS(X)
#undef X
    return c;
}

QJsonObject WebConfig::toJson() const
{
    QJsonObject o;
#define X(f) putIfPresent(o, QStringLiteral(#f), f);
    QUORVI_WEB_CONFIG_FIELDS(X)
#undef X
    return o;
}

MakerProfile MakerProfile::fromJson(const QJsonObject &o)
{
    // The values are matched by position to the member order in the header. The first five share
    // one type, so swapping two of them still compiles but fills the wrong fields.
    return MakerProfile{jsonText(o, u"id"),   jsonText(o, u"userNumber"), jsonText(o, u"shortName"),
                        jsonText(o, u"logo"), jsonText(o, u"webSide"),    jsonInt(o, u"type")};
}

QJsonObject MakerProfile::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("userNumber"), userNumber);
    putIfPresent(o, QStringLiteral("shortName"), shortName);
    putIfPresent(o, QStringLiteral("logo"), logo);
    putIfPresent(o, QStringLiteral("webSide"), webSide);
    putIfPresent(o, QStringLiteral("type"), type);
    return o;
}

MarketStyle MarketStyle::fromJson(const QJsonObject &o)
{
    return MarketStyle{jsonBool(o, u"klineStyle"), jsonText(o, u"listStyle"), jsonBool(o, u"depthStyle")};
}

QJsonObject MarketStyle::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("klineStyle"), klineStyle);
    putIfPresent(o, QStringLiteral("listStyle"), listStyle);
    putIfPresent(o, QStringLiteral("depthStyle"), depthStyle);
    return o;
}

MakerInfo MakerInfo::fromJson(const QJsonObject &o)
{
    MakerInfo m;
    m.makerInfo = jsonField<MakerProfile>(o, u"makerInfo");
    m.dataSourceInfo = jsonField<MakerProfile>(o, u"dataSourceInfo");
    // An absent list leaves market without a value, while an empty array gives a present but empty
    // list. toJson keeps that difference by writing [] for the second and no key for the first.
    if (const auto list = jsonField<QJsonArray>(o, u"market")) {
        QStringList kinds;
        for (const QJsonValue &v : *list)
            kinds << jsonValueText(v);
        m.market = kinds;
    }
    // MarketKindMap::fromJson throws when a kind is missing and nothing here catches it, so one
    // incomplete map loses the whole MakerInfo, not just this field.
    m.marketStyle = jsonField<MarketKindMap<MarketStyle>>(o, u"marketStyle");
    m.marginRateList = jsonField<MarketKindMap<QList<int>>>(o, u"marginRateList");
    return m;
}

QJsonObject MakerInfo::toJson() const
{
    QJsonObject o;
    if (makerInfo)
        o.insert(QStringLiteral("makerInfo"), makerInfo->toJson());
    if (dataSourceInfo)
        o.insert(QStringLiteral("dataSourceInfo"), dataSourceInfo->toJson());
    if (market)
        o.insert(QStringLiteral("market"), QJsonArray::fromStringList(*market));
    if (marketStyle)
        o.insert(QStringLiteral("marketStyle"), marketStyle->toJson());
    if (marginRateList)
        o.insert(QStringLiteral("marginRateList"), marginRateList->toJson());
    return o;
}

MarketOpenStatus MarketOpenStatus::fromJson(const QJsonObject &o)
{
    // gmtStart and gmtEnd have the same type, so only their position here keeps start and end
    // apart.
    return MarketOpenStatus{jsonBool(o, u"status"), jsonTimestamp(o, u"gmtStart"), jsonTimestamp(o, u"gmtEnd")};
}

QJsonObject MarketOpenStatus::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("status"), status);
    putIfPresent(o, QStringLiteral("gmtStart"), gmtStart);
    putIfPresent(o, QStringLiteral("gmtEnd"), gmtEnd);
    return o;
}

CoinSupport CoinSupport::fromJson(const QJsonObject &o)
{
    return CoinSupport{jsonBool(o, u"status"), jsonText(o, u"nickname")};
}

QJsonObject CoinSupport::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("status"), status);
    putIfPresent(o, QStringLiteral("nickname"), nickname);
    return o;
}

DeviceInfoResult DeviceInfoResult::fromJson(const QJsonObject &o)
{
    return DeviceInfoResult{jsonTimestamp(o, u"gmtStat")};
}

QJsonObject DeviceInfoResult::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("gmtStat"), gmtStat);
    return o;
}

} // namespace quorvi
