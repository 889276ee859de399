/*
 * Defines the value types of the public configuration and two templates that hold one value per
 * market kind or per settlement currency. The plain structs tolerate missing fields by leaving an
 * optional empty, whereas the templates throw JsonReadError when an entry is missing. The two
 * combine by nesting, as in a MarketKindMap of MarketStyle inside MakerInfo. Equality is what
 * PublicConfigController uses to decide whether a newly loaded value is a change worth signalling.
 */
#pragma once

#include "jsonread.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quorvi {

// The platform's public configuration as it arrives: every field optional;
// a text field takes the value's text form, a time is a server timestamp.

struct WebConfig {
    // A field added here must also join the field list in publicconfig.cpp, or it compiles but is
    // neither read nor written.
    std::optional<QString> clauseService, clausePrivacy, agentPage, pilotUserGuideClause, pilotClause, openAccount,
        taskListPage, taskMyCommissionPage, editOpenAccount, transferPage, inviterPage, kycPage;

    static WebConfig fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const WebConfig &) const = default;
};

struct MakerProfile {
    // Declaration order is part of the contract, because fromJson fills the struct by position.
    std::optional<QString> id, userNumber, shortName, logo, webSide;
    std::optional<int> type;

    static MakerProfile fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const MakerProfile &) const = default;
};

struct MarketStyle {
    std::optional<bool> klineStyle;
    std::optional<QString> listStyle;
    std::optional<bool> depthStyle;

    static MarketStyle fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const MarketStyle &) const = default;
};

// One T per market kind. All seven keys must be present with a value of the
// item's JSON type, or the whole reply is unreadable.
template <typename T>
struct MarketKindMap {
    // The controller builds these maps with positional braces, so this order must stay forex,
    // spot, crypto, stock, etf, fund, indices. It is not the display order of the kinds.
    T forex{}, spot{}, crypto{}, stock{}, etf{}, fund{}, indices{};

    // Each key here needs a branch in slot(), since fromJson and toJson dereference the looked-up
    // pointer without a null check.
    static constexpr std::array<const char16_t *, 7> kKeys{u"forex", u"spot", u"crypto", u"stock", u"etf", u"fund", u"indices"};

    // Walks the keys in order and throws at the first one without a value. An object lacking only
    // "fund" reads five kinds, then throws "fund: missing", and the partly filled map is dropped.
    static MarketKindMap fromJson(const QJsonObject &o)
    {
        MarketKindMap m;
        for (const char16_t *k : kKeys) {
            auto v = jsonField<T>(o, QStringView(k));
            if (!v)
                throw JsonReadError(QStringView(k).toString().toStdString() + ": missing");
            *m.slot(QStringView(k)) = std::move(*v);
        }
        return m;
    }

    QJsonObject toJson() const
    {
        QJsonObject o;
        for (const char16_t *k : kKeys)
            o.insert(QStringView(k).toString(), toJsonValueOf(*pick(QStringView(k))));
        return o;
    }

    // The entry of a kind text ("forex", ... "indices"); none for any other text.
    const T *pick(QStringView kind) const { return const_cast<MarketKindMap *>(this)->slot(kind); }

    bool operator==(const MarketKindMap &) const = default;

private:
    // The single mapping from kind text to member, shared by reading, writing and pick(). The
    // comparison is exact, so "Forex" gives null. pick() casts const away to reuse it but returns
    // a const pointer, so its callers still cannot write.
    T *slot(QStringView kind)
    {
        if (kind == u"forex") return &forex;
        if (kind == u"spot") return &spot;
        if (kind == u"crypto") return &crypto;
        if (kind == u"stock") return &stock;
        if (kind == u"etf") return &etf;
        if (kind == u"fund") return &fund;
        if (kind == u"indices") return &indices;
        return nullptr;
    }
    static QJsonValue toJsonValueOf(const T &v)
    {
        // The form is chosen at compile time: a type with its own toJson uses it, a list of int
        // becomes a JSON array, and other types such as bool must convert to QJsonValue directly.
        if constexpr (requires { v.toJson(); })
            return v.toJson();
        else if constexpr (std::same_as<T, QList<int>>) {
            QJsonArray a;
            for (int i : v)
                a.append(i);
            return a;
        } else
            return QJsonValue(v);
    }
};

// The parts are independent, so a reply may carry a market list without styles or margin rates.
// The controller takes its enabled kinds from market alone.
struct MakerInfo {
    std::optional<MakerProfile> makerInfo;
    std::optional<MakerProfile> dataSourceInfo;
    std::optional<QStringList> market;
    std::optional<MarketKindMap<MarketStyle>> marketStyle;
    std::optional<MarketKindMap<QList<int>>> marginRateList;

    static MakerInfo fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const MakerInfo &) const = default;
};

// An empty status differs from false: the controller reports the first as an unknown state and the
// second as closed.
struct MarketOpenStatus {
    std::optional<bool> status;
    std::optional<QDateTime> gmtStart, gmtEnd;

    static MarketOpenStatus fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const MarketOpenStatus &) const = default;
};

// One T per settlement currency; both must be present.
template <typename T>
struct CoinPair {
    T usd{}, usdt{};

    static CoinPair fromJson(const QJsonObject &o)
    {
        auto usd = jsonField<T>(o, u"usd");
        auto usdt = jsonField<T>(o, u"usdt");
        // Both entries are read before the test, so {"usd": true} alone throws and no half-filled
        // pair gets out.
        if (!usd || !usdt)
            throw JsonReadError("coin pair: usd and usdt are both needed");
        return CoinPair{std::move(*usd), std::move(*usdt)};
    }
    QJsonObject toJson() const
    {
        // Testing usd is enough, because both members have the same type T.
        if constexpr (requires { usd.toJson(); })
            return QJsonObject{{QStringLiteral("usd"), usd.toJson()}, {QStringLiteral("usdt"), usdt.toJson()}};
        else
            return QJsonObject{{QStringLiteral("usd"), usd}, {QStringLiteral("usdt"), usdt}};
    }
    bool operator==(const CoinPair &) const = default;
};

// A missing status counts as disabled in the controller's coin flags, and a missing nickname makes
// its label fall back to "USD" or "USDT".
struct CoinSupport {
    std::optional<bool> status;
    std::optional<QString> nickname;

    static CoinSupport fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const CoinSupport &) const = default;
};

// deviceId is a plain string, so the key is written even when the text is empty. The controller
// fills it with the push token and stops earlier if that is empty.
struct DeviceInfoRequest {
    QString deviceId;
    QJsonObject toJson() const { return QJsonObject{{QStringLiteral("deviceId"), deviceId}}; }
};

struct DeviceInfoResult {
    std::optional<QDateTime> gmtStat;

    static DeviceInfoResult fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

} // namespace quorvi
