#pragma once

#include "enummeta.h"

#include <QString>

#include <optional>

// The app's shared enumerations with their wire codes and labels. Member
// values are declaration indexes (gaps where unused members were dropped);
// codes travel on the wire and into storage. Generic access: enumCode,
// enumFromCode, enumLabel, enumName, enumText (enummeta.h).

namespace quorvi {

// ---- account, review and pilot status (int codes) ---------------------------

enum class OpenStatusEnum { unopened = 0, opened = 1 };
enum class OpenPilotStatusEnum { unopened = 0, inReview = 1, opened = 2, reviewFailed = 3 };
enum class ApplicationStatusEnum { created = 0, submitted, inReview, returned, approved, rejected, completed };
enum class StageStatusEnum { pending = 0, approved, rejected, returned, unsubmitted };
enum class UseStatusEnum { enable = 0, disable = 1 };
enum class AccountTypeEnum { email = 0, mobile = 1 };

// Review stages; the code is text ("KYC", "FIRST_REVIEW", ...).
enum class StageCodeEnum {
    kyc = 0,
    firstReview,
    secondReview,
    riskReview,
    complianceReview,
    quorviContractReview,
    clearerContractReview,
};

// ---- money and markets ---------------------------------------------------------

enum class CoinTypeEnum { usd = 0, usdt = 1 }; // codes 0 and 100
enum class WalletTypeEnum { spot = 0, asset, margin, marketing };
// Market-kind codes on the wire: 0..6 = forex, spot, crypto, stock, etf, fund, indices.
enum class MarketTypeEnum { forex = 0, spot, crypto, stock, etf, fund, indices };
enum class WalletRecordTypeEnum {
    withdrawalConfirm = 0,
    balanceAdjustment,
    openFee,
    closeFee,
    fundingFee,
    commissionOpen,
    commissionClose,
    profitSharePartner,
    profitSharePilot,
    positionPnl,
};
enum class OrderSideEnum { sell = 0, buy = 1 };
enum class OrderTypeEnum { marketing = 0, limit = 1 };
enum class NotificationTypeEnum { system = 0, trade = 3, social = 5, event = 6 };
enum class FileTypeEnum { image = 0, video, audio, pdf };

// The funding currency the user picks; stored and sent as its CoinTypeEnum code.
enum class CoinType { usdt = 0, usd = 1 };

// Market kinds of lists, pages, subscriptions and locator tags: seven list
// kinds, each with a depth twin under which its order book is subscribed.
enum class MarketType {
    forex = 0,
    forexDepth = 1,
    spot = 2,
    spotDepth = 3,
    crypto = 4,
    cryptoDepth = 5,
    stock = 8,
    stockDepth = 9,
    etf = 11,
    etfDepth = 12,
    fund = 13,
    fundDepth = 14,
    indices = 15,
    indicesDepth = 16,
};

// Chart intervals: request code ("1m", ...), unit count and label.
enum class KlineTypeEnum {
    realTime = 0,
    oneMinute,
    fiveMinute,
    fifteenMinute,
    thirtyMinute,
    oneHour,
    twoHour,
    fortHour,
    oneDay,
    oneWeek,
    oneMonth,
    oneYear,
};

// ---- socket ------------------------------------------------------------------

enum class WebSocketActionTypeEnum { keep = 1, marketData = 3 };
enum class MarketDataMessageTypeEnum { subQuoteData = 1, subDepthData = 3 };

// ---- wallet pages and transfers ----------------------------------------------

enum class TransferPageType { usd = 0, usdtDeposit = 2 };
enum class TransFerTypeEnum { all = 0, deposit, withdraw, process }; // text codes "ALL", ...
enum class TransFerWay { wire = 0, crypto = 1 };                    // text codes "WIRE", "CRYPTO"
enum class MainNetType { tron = 0 };
enum class UploadFileType { image = 0, voice, video };               // keys "image", "voice", "video"

// ---- trading pages -----------------------------------------------------------

enum class TradeType { create = 1 };
enum class TradeBuySellType { sell = 0, buy = 1 };
enum class TradeOrderType { marketPrice = 0, limitPrice = 1 };
enum class TradeOrderStatus { holding = 0, limit = 1, completed = 2 };
enum class TradeResultDialogStatus { loading = 0, success, failure };
enum class TradeResultDialogDetailTone { normal = 0, positive, negative };

// ---- sign-in and account gate -----------------------------------------------

enum class LoginType { email = 0, mobile = 1 }; // codes 1 and 2
enum class OtpPurpose { registration = 0, passwordReset, accountChange, deleteAccount };
enum class GetWayOpenAccountStatus { pending = 0, openFail, unopen, notBindBank, opened, def };

// ---- other pages ---------------------------------------------------------------

// Chat message kinds; the stored key is the member name.
enum class MsgType {
    text = 0,
    image,
    voice,
    video,
    voiceCall,
    videoCall,
    link,
    mixMedia,
    sticker,
    system,
    groupCard,
    privateCard,
    location,
    flash,
    unknown,
};
enum class CommentTypeEnum { flash = 0, comment = 2 };
enum class FinancialCalendarType { economic = 0, financial };
enum class PlayStatus { init = 0, playing, pause, stop };
enum class RewardDetailFilter { all = 0, invited, follow };
enum class RewardSummaryAction { invitedUsers = 0, followUsers, invitedCommission, followProfit };
enum class UploadState { wait = 0, doing, success, error };

// ---- member records with more than a code and a label -------------------------

struct CoinTypeMember {
    CoinType value;
    const char *name;
    int code; // the CoinTypeEnum code
    const char *label;
    const char *icon; // asset path
    CoinTypeEnum coinTypeEnum;
};

struct MarketTypeMember {
    MarketType value;
    const char *name;
    const char *code; // the key text, "forex" ... "indices_depth"
    std::optional<MarketTypeEnum> marketTypeEnum;
    std::optional<MarketType> parentKind;
    std::optional<MarketType> depthKind;
};

struct KlineTypeMember {
    KlineTypeEnum value;
    const char *name;
    const char *code;
    const char *label;
    int units;
};

struct TransFerWayMember {
    TransFerWay value;
    const char *name;
    const char *code;
    CoinTypeEnum currency;
};

struct MainNetTypeMember {
    MainNetType value;
    const char *name;
    const char *code;
    const char *label;
    const char *network;
};

struct UploadFileTypeMember {
    UploadFileType value;
    const char *name;
    const char *code; // the key
    FileTypeEnum fileType;
};

struct LoginTypeMember {
    LoginType value;
    const char *name;
    int code;
    const char *label;
    AccountTypeEnum accountType;
};

QUORVI_SHARED_ENUM(OpenStatusEnum, IntCodeMember<OpenStatusEnum>)
QUORVI_SHARED_ENUM(OpenPilotStatusEnum, IntCodeMember<OpenPilotStatusEnum>)
QUORVI_SHARED_ENUM(ApplicationStatusEnum, IntCodeMember<ApplicationStatusEnum>)
QUORVI_SHARED_ENUM(StageStatusEnum, IntCodeMember<StageStatusEnum>)
QUORVI_SHARED_ENUM(UseStatusEnum, IntCodeMember<UseStatusEnum>)
QUORVI_SHARED_ENUM(AccountTypeEnum, IntCodeMember<AccountTypeEnum>)
QUORVI_SHARED_ENUM(StageCodeEnum, TextCodeMember<StageCodeEnum>)
QUORVI_SHARED_ENUM(CoinTypeEnum, IntCodeMember<CoinTypeEnum>)
QUORVI_SHARED_ENUM(WalletTypeEnum, IntCodeMember<WalletTypeEnum>)
QUORVI_SHARED_ENUM(MarketTypeEnum, IntCodeMember<MarketTypeEnum>)
QUORVI_SHARED_ENUM(WalletRecordTypeEnum, IntCodeMember<WalletRecordTypeEnum>)
QUORVI_SHARED_ENUM(OrderSideEnum, IntCodeMember<OrderSideEnum>)
QUORVI_SHARED_ENUM(OrderTypeEnum, IntCodeMember<OrderTypeEnum>)
QUORVI_SHARED_ENUM(NotificationTypeEnum, IntCodeMember<NotificationTypeEnum>)
QUORVI_SHARED_ENUM(FileTypeEnum, IntCodeMember<FileTypeEnum>)
QUORVI_SHARED_ENUM(CoinType, CoinTypeMember)
QUORVI_SHARED_ENUM(MarketType, MarketTypeMember)
QUORVI_SHARED_ENUM(KlineTypeEnum, KlineTypeMember)
QUORVI_SHARED_ENUM(WebSocketActionTypeEnum, IntCodeMember<WebSocketActionTypeEnum>)
QUORVI_SHARED_ENUM(MarketDataMessageTypeEnum, IntCodeMember<MarketDataMessageTypeEnum>)
QUORVI_SHARED_ENUM(TransferPageType, IntCodeMember<TransferPageType>)
QUORVI_SHARED_ENUM(TransFerTypeEnum, TextCodeMember<TransFerTypeEnum>)
QUORVI_SHARED_ENUM(TransFerWay, TransFerWayMember)
QUORVI_SHARED_ENUM(MainNetType, MainNetTypeMember)
QUORVI_SHARED_ENUM(UploadFileType, UploadFileTypeMember)
QUORVI_SHARED_ENUM(TradeType, PlainMember<TradeType>)
QUORVI_SHARED_ENUM(TradeBuySellType, IntCodeMember<TradeBuySellType>)
QUORVI_SHARED_ENUM(TradeOrderType, IntCodeMember<TradeOrderType>)
QUORVI_SHARED_ENUM(TradeOrderStatus, IntCodeMember<TradeOrderStatus>)
QUORVI_SHARED_ENUM(TradeResultDialogStatus, PlainMember<TradeResultDialogStatus>)
QUORVI_SHARED_ENUM(TradeResultDialogDetailTone, PlainMember<TradeResultDialogDetailTone>)
QUORVI_SHARED_ENUM(LoginType, LoginTypeMember)
QUORVI_SHARED_ENUM(OtpPurpose, PlainMember<OtpPurpose>)
QUORVI_SHARED_ENUM(GetWayOpenAccountStatus, IntCodeMember<GetWayOpenAccountStatus>)
QUORVI_SHARED_ENUM(MsgType, PlainMember<MsgType>)
QUORVI_SHARED_ENUM(CommentTypeEnum, PlainMember<CommentTypeEnum>)
QUORVI_SHARED_ENUM(FinancialCalendarType, PlainMember<FinancialCalendarType>)
QUORVI_SHARED_ENUM(PlayStatus, PlainMember<PlayStatus>)
QUORVI_SHARED_ENUM(RewardDetailFilter, PlainMember<RewardDetailFilter>)
QUORVI_SHARED_ENUM(RewardSummaryAction, PlainMember<RewardSummaryAction>)
QUORVI_SHARED_ENUM(UploadState, PlainMember<UploadState>)

// ---- named lookups and the extra values ------------------------------------------

inline constexpr auto openStatusFromCode = &enumFromCode<OpenStatusEnum>;
inline constexpr auto pilotOpenStatusFromCode = &enumFromCode<OpenPilotStatusEnum>;
inline constexpr auto walletTypeFromCode = &enumFromCode<WalletTypeEnum>;
inline constexpr auto coinTypeEnumFromCode = &enumFromCode<CoinTypeEnum>;
inline constexpr auto walletRecordTypeFromCode = &enumFromCode<WalletRecordTypeEnum>;

// MarketType: key text, wire enum (none for depth kinds), parent kind (stock
// for etf and fund), depth twin (none for depth kinds).
QString marketTypeKey(MarketType kind);
std::optional<MarketType> marketTypeFromKey(QStringView key);
std::optional<MarketTypeEnum> marketTypeEnumOf(MarketType kind);
std::optional<MarketType> parentKind(MarketType kind);
std::optional<MarketType> depthKind(MarketType kind);

// CoinType: its icon asset and its CoinTypeEnum member.
QString coinTypeIcon(CoinType coin);
CoinTypeEnum coinTypeEnumOf(CoinType coin);

// Unit count of a chart interval (minutes, hours or days by its group).
int klineUnits(KlineTypeEnum interval);

CoinTypeEnum transferWayCurrency(TransFerWay way);
QString mainNetNetwork(MainNetType net);
FileTypeEnum uploadFileKind(UploadFileType type);
AccountTypeEnum loginAccountType(LoginType type);

} // namespace quorvi
