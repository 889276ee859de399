/*
 * Pins how the shared enums map between a member and its index, code, name, label and text form. A
 * generic round trip first runs over a long list of enum types and proves that each mapping leads
 * back to the member it started from. The later tests pin literal values that a round trip can't
 * catch, since a code changed on both the way out and the way back would still agree with itself.
 * They also fix what unknown input gives: an empty optional from the lookups, and empty texts for
 * a value that is no member.
 */
#include "enums.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvi;

namespace {

// Every member's code, name and text form lead back to the member, and no
// two members share a code or a name.
template <typename E>
void expectRoundTrips()
{
    SCOPED_TRACE(EnumMeta<E>::typeName);
    const auto values = enumValues<E>();
    ASSERT_FALSE(values.empty());
    std::set<QString> names, codes;
    // Starts below zero so that a first member with index 0 passes the strict comparison.
    int lastIndex = -1;
    for (E e : values) {
        // Strictly greater rather than exactly one more, because indexes may have gaps: MarketType
        // has 14 values, yet its indicesDepth has index 16.
        EXPECT_GT(enumIndex(e), lastIndex) << "members stand in declaration order";
        lastIndex = enumIndex(e);
        const QString name = enumName(e);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(names.insert(name).second) << name.toStdString();
        EXPECT_EQ(enumFromName<E>(name), e);
        EXPECT_EQ(enumText(e), QLatin1String(EnumMeta<E>::typeName) + QLatin1Char('.') + name);
        // Chosen at compile time, so an enum with neither kind of code skips both branches and is
        // checked by index, name and text form only.
        if constexpr (IntCodedEnum<E>) {
            // Numbers go in as decimal text so that one set of strings serves both the integer and
            // the text codes.
            EXPECT_TRUE(codes.insert(QString::number(enumCode(e))).second) << name.toStdString();
            EXPECT_EQ(enumFromCode<E>(enumCode(e)), e);
        } else if constexpr (TextCodedEnum<E>) {
            EXPECT_TRUE(codes.insert(enumCode(e)).second) << name.toStdString();
            EXPECT_EQ(enumFromCode<E>(enumCode(e)), e);
        }
    }
    EXPECT_FALSE(enumFromName<E>(u"noSuchMember").has_value());
}

// The fold runs the check once per type, left to right. The ASSERT inside leaves only that type's
// call, so the types after it are still checked.
template <typename... E>
void expectRoundTripsForAll()
{
    (expectRoundTrips<E>(), ...);
}

} // namespace

// The list is kept by hand: an enum added elsewhere gets no round trip until it is named here.
TEST(SharedEnums, CodesNamesAndTextFormsRoundTrip)
{
    expectRoundTripsForAll<OpenStatusEnum, OpenPilotStatusEnum, ApplicationStatusEnum, StageStatusEnum, UseStatusEnum,
                           AccountTypeEnum, StageCodeEnum, CoinTypeEnum, WalletTypeEnum, MarketTypeEnum,
                           WalletRecordTypeEnum, OrderSideEnum, OrderTypeEnum, NotificationTypeEnum, FileTypeEnum,
                           CoinType, MarketType, KlineTypeEnum, WebSocketActionTypeEnum, MarketDataMessageTypeEnum,
                           TransferPageType, TransFerTypeEnum, TransFerWay, MainNetType, UploadFileType, TradeType,
                           TradeBuySellType, TradeOrderType, TradeOrderStatus, TradeResultDialogStatus,
                           TradeResultDialogDetailTone, LoginType, OtpPurpose, GetWayOpenAccountStatus, MsgType,
                           CommentTypeEnum, FinancialCalendarType, PlayStatus, RewardDetailFilter,
                           RewardSummaryAction, UploadState>();
}

TEST(SharedEnums, WireCodesThatDifferFromTheIndex)
{
    // The code is 100 while the index is 1, and looking up code 1 finds nothing, so a lookup never
    // falls back to the index.
    EXPECT_EQ(enumCode(CoinTypeEnum::usdt), 100);
    EXPECT_EQ(enumIndex(CoinTypeEnum::usdt), 1);
    EXPECT_EQ(coinTypeEnumFromCode(100), CoinTypeEnum::usdt);
    EXPECT_FALSE(coinTypeEnumFromCode(1).has_value());

    struct Notice {
        NotificationTypeEnum member;
        int code;
    };
    // Here index and code agree but leave gaps: trade is 3 and social is 5, while 1 belongs to no
    // member and must give an empty result.
    for (const auto &n : {Notice{NotificationTypeEnum::system, 0}, Notice{NotificationTypeEnum::trade, 3},
                          Notice{NotificationTypeEnum::social, 5}, Notice{NotificationTypeEnum::event, 6}}) {
        EXPECT_EQ(enumCode(n.member), n.code);
        EXPECT_EQ(enumIndex(n.member), n.code);
    }
    EXPECT_FALSE(enumFromCode<NotificationTypeEnum>(1).has_value());

    const std::vector<GetWayOpenAccountStatus> gateOrder{
        GetWayOpenAccountStatus::pending, GetWayOpenAccountStatus::openFail, GetWayOpenAccountStatus::unopen,
        GetWayOpenAccountStatus::notBindBank, GetWayOpenAccountStatus::opened, GetWayOpenAccountStatus::def};
    // Compares the whole list, so an added, lost or moved member fails. The order is unrelated to
    // the codes: pending comes first with code 5, and def comes last with code 0.
    EXPECT_EQ(enumValues<GetWayOpenAccountStatus>(), gateOrder);
    EXPECT_EQ(enumCode(GetWayOpenAccountStatus::opened), 1);
    EXPECT_EQ(enumCode(GetWayOpenAccountStatus::def), 0);
    EXPECT_EQ(enumCode(GetWayOpenAccountStatus::pending), 5);

    EXPECT_EQ(enumCode(LoginType::email), 1);
    EXPECT_EQ(enumCode(LoginType::mobile), 2);
    EXPECT_EQ(loginAccountType(LoginType::mobile), AccountTypeEnum::mobile);
    // Both coin enums give usdt the code 100, but its index is 0 here and 1 in CoinTypeEnum. An
    // index must therefore not be carried from one to the other; coinTypeEnumOf does the
    // conversion.
    EXPECT_EQ(enumCode(CoinType::usdt), 100);
    EXPECT_EQ(enumCode(CoinType::usd), 0);
    EXPECT_EQ(enumIndex(CoinType::usdt), 0);
    EXPECT_EQ(coinTypeEnumOf(CoinType::usd), CoinTypeEnum::usd);
    EXPECT_EQ(enumCode(WebSocketActionTypeEnum::marketData), 3);
    EXPECT_EQ(enumCode(MarketDataMessageTypeEnum::subDepthData), 3);
    EXPECT_EQ(enumIndex(TradeType::create), 1);
}

TEST(SharedEnums, UnknownCodesAnswerNone)
{
    EXPECT_FALSE(enumFromCode<StageStatusEnum>(7).has_value());
    EXPECT_FALSE(enumFromCode<StageStatusEnum>(-1).has_value());
    EXPECT_FALSE(openStatusFromCode(2).has_value());
    // Checked in pairs at the edge: 3 is still a member and 4 is not. The wallet record codes
    // below do the same with 9 and 10.
    EXPECT_EQ(pilotOpenStatusFromCode(3), OpenPilotStatusEnum::reviewFailed);
    EXPECT_FALSE(pilotOpenStatusFromCode(4).has_value());
    EXPECT_FALSE(walletTypeFromCode(4).has_value());
    EXPECT_EQ(walletRecordTypeFromCode(9), WalletRecordTypeEnum::positionPnl);
    EXPECT_FALSE(walletRecordTypeFromCode(10).has_value());
    EXPECT_FALSE(enumFromCode<MarketTypeEnum>(7).has_value());

    // Text codes match exactly.
    EXPECT_EQ(enumFromCode<StageCodeEnum>(u"FIRST_REVIEW"), StageCodeEnum::firstReview);
    EXPECT_FALSE(enumFromCode<StageCodeEnum>(u"first_review").has_value());
    EXPECT_FALSE(enumFromCode<StageCodeEnum>(u"kyc").has_value());
    EXPECT_FALSE(enumFromCode<StageCodeEnum>(u"").has_value());
    // The trailing space is the point: the lookup doesn't trim its input.
    EXPECT_FALSE(enumFromCode<TransFerTypeEnum>(u"ALL ").has_value());

    // A value that is no member (a cast from a bad number) answers empty texts.
    const auto bogus = static_cast<StageStatusEnum>(42);
    // With no entry for 42, the name and label come back empty, and the text form keeps just the
    // type name and the dot.
    EXPECT_EQ(enumMember(bogus), nullptr);
    EXPECT_TRUE(enumName(bogus).isEmpty());
    EXPECT_EQ(enumLabel(bogus), QString());
    EXPECT_EQ(enumText(bogus), QStringLiteral("StageStatusEnum."));
}

TEST(SharedEnums, LabelsAndTextForms)
{
    EXPECT_EQ(enumText(StageStatusEnum::pending), QStringLiteral("StageStatusEnum.pending"));
    EXPECT_EQ(enumText(MarketType::forexDepth), QStringLiteral("MarketType.forexDepth"));
    EXPECT_EQ(enumLabel(StageStatusEnum::pending), QStringLiteral("待审核"));
    EXPECT_EQ(enumLabel(StageCodeEnum::quorviContractReview), QStringLiteral("quorvi合约审核"));
    EXPECT_EQ(enumLabel(WalletRecordTypeEnum::profitSharePilot), QStringLiteral("領航員獎勵"));
    // The label differs between the two coin enums in case alone, USDT here and usdt in
    // CoinTypeEnum, so they can't be swapped in displayed text.
    EXPECT_EQ(enumLabel(CoinType::usdt), QStringLiteral("USDT"));
    EXPECT_EQ(enumLabel(CoinTypeEnum::usdt), QStringLiteral("usdt"));
    EXPECT_EQ(coinTypeIcon(CoinType::usd), QStringLiteral("assets/images/titleIcon/usdLogo.png"));
    EXPECT_EQ(enumLabel(MainNetType::tron), QStringLiteral("Tron(TRC20)"));
    EXPECT_EQ(mainNetNetwork(MainNetType::tron), QStringLiteral("TRC20"));
    EXPECT_EQ(enumCode(TransFerWay::crypto), QStringLiteral("CRYPTO"));
    EXPECT_EQ(transferWayCurrency(TransFerWay::wire), CoinTypeEnum::usd);
    // The file kind and the code are separate: a voice upload counts as audio but still has the
    // code "voice".
    EXPECT_EQ(uploadFileKind(UploadFileType::voice), FileTypeEnum::audio);
    EXPECT_EQ(enumCode(UploadFileType::voice), QStringLiteral("voice"));
}

TEST(SharedEnums, MarketKindsAndChartIntervals)
{
    // An empty optional means the kind has no such counterpart. For example, etf has a wire type,
    // stock as its parent and etfDepth as its depth kind, while forexDepth has none of the three.
    struct Kind {
        MarketType kind;
        const char *key;
        std::optional<MarketTypeEnum> wire;
        std::optional<MarketType> parent;
        std::optional<MarketType> depth;
    };
    const Kind kinds[] = {
        {MarketType::forex, "forex", MarketTypeEnum::forex, std::nullopt, MarketType::forexDepth},
        {MarketType::forexDepth, "forex_depth", std::nullopt, std::nullopt, std::nullopt},
        {MarketType::stock, "stock", MarketTypeEnum::stock, std::nullopt, MarketType::stockDepth},
        {MarketType::etf, "etf", MarketTypeEnum::etf, MarketType::stock, MarketType::etfDepth},
        {MarketType::fund, "fund", MarketTypeEnum::fund, MarketType::stock, MarketType::fundDepth},
        {MarketType::indicesDepth, "indices_depth", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(marketTypeKey(k.kind), QLatin1String(k.key));
        EXPECT_EQ(marketTypeFromKey(QString::fromLatin1(k.key)), k.kind);
        EXPECT_EQ(marketTypeEnumOf(k.kind), k.wire);
        EXPECT_EQ(parentKind(k.kind), k.parent);
        EXPECT_EQ(depthKind(k.kind), k.depth);
    }
    EXPECT_EQ(enumValues<MarketType>().size(), 14u);
    EXPECT_EQ(enumIndex(MarketType::stock), 8);
    EXPECT_EQ(enumIndex(MarketType::indicesDepth), 16);
    // Keys are case-sensitive: "forex" is found above, "Forex" is not.
    EXPECT_FALSE(marketTypeFromKey(u"Forex").has_value());
    EXPECT_EQ(enumCode(MarketTypeEnum::indices), 6);

    // Code and label differ, so "1mo" is the form to look up and "1M" the one to show.
    EXPECT_EQ(enumCode(KlineTypeEnum::oneMonth), QStringLiteral("1mo"));
    EXPECT_EQ(enumLabel(KlineTypeEnum::oneMonth), QStringLiteral("1M"));
    EXPECT_EQ(klineUnits(KlineTypeEnum::oneWeek), 7);
    EXPECT_EQ(klineUnits(KlineTypeEnum::fortHour), 4);
    EXPECT_EQ(enumFromCode<KlineTypeEnum>(u"1y"), KlineTypeEnum::oneYear);
}
