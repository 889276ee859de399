/*
 * Holds the constant member tables behind the shared enums and the small lookups that read their
 * extra columns. QUORVI_ENUM_MEMBERS turns a list of rows into the members() function that the
 * templates of enummeta.h scan from the top, so names, codes and labels are found through the same
 * rows. The functions at the end fetch one further field of a row through enumField, or convert a
 * market kind to and from its text key. The tables are constant with static storage, so spans and
 * record pointers taken from them stay valid and no call order is needed.
 */
#include "enums.h"

namespace quorvi {

using OS = OpenStatusEnum;
// The commas inside the braces split each row into several macro arguments, but __VA_ARGS__ puts
// them back together unchanged, so rows need no extra parentheses. Labels hold non-ASCII text and
// must stay UTF-8, because enumLabel decodes them with fromUtf8. Code 0 is also what enumCode
// returns for a value that is no member, so a 0 from it does not prove unopened.
QUORVI_ENUM_MEMBERS(OpenStatusEnum, {OS::unopened, "unopened", 0, "未开通"}, {OS::opened, "opened", 1, "已开通"})

using OPS = OpenPilotStatusEnum;
// The codes are not interchangeable with those of OpenStatusEnum: 1 means opened there but
// inReview here, where opened is 2. A number must be decoded with the enum it was written for.
QUORVI_ENUM_MEMBERS(OpenPilotStatusEnum,
                    {OPS::unopened, "unopened", 0, "未开通"},
                    {OPS::inReview, "inReview", 1, "审核中"},
                    {OPS::opened, "opened", 2, "已开通"},
                    {OPS::reviewFailed, "reviewFailed", 3, "审核失败"})

using AS = ApplicationStatusEnum;
// Shares member names with StageStatusEnum but not its numbering: approved is 4 here and 1 there,
// rejected is 5 here and 2 there. Only returned has the same code, 3, in both.
QUORVI_ENUM_MEMBERS(ApplicationStatusEnum,
                    {AS::created, "created", 0, "草稿"},
                    {AS::submitted, "submitted", 1, "已提交"},
                    {AS::inReview, "inReview", 2, "审核中"},
                    {AS::returned, "returned", 3, "已退回"},
                    {AS::approved, "approved", 4, "已批准"},
                    {AS::rejected, "rejected", 5, "已拒绝"},
                    {AS::completed, "completed", 6, "已完成"})

using SS = StageStatusEnum;
// Codes do not follow the course of a review: unsubmitted has the highest one, 4, and pending has
// 0. Comparing codes by size therefore says nothing about progress.
QUORVI_ENUM_MEMBERS(StageStatusEnum,
                    {SS::pending, "pending", 0, "待审核"},
                    {SS::approved, "approved", 1, "已批准"},
                    {SS::rejected, "rejected", 2, "已拒绝"},
                    {SS::returned, "returned", 3, "已退回"},
                    {SS::unsubmitted, "unsubmitted", 4, "未提交"})

QUORVI_ENUM_MEMBERS(UseStatusEnum,
                    {UseStatusEnum::enable, "enable", 0, "启用"},
                    {UseStatusEnum::disable, "disable", 1, "停用"})

QUORVI_ENUM_MEMBERS(AccountTypeEnum,
                    {AccountTypeEnum::email, "email", 0, "邮箱"},
                    {AccountTypeEnum::mobile, "mobile", 1, "手机号"})

using SC = StageCodeEnum;
// The codes are text, which selects the enumCode and enumFromCode overloads for TextCodedEnum.
// Matching is exact, so "KYC" finds kyc while "kyc" finds no code; that spelling is the member
// name and belongs to enumFromName. An unknown value gives an empty code here, which no row uses,
// so it can be told from a real member.
QUORVI_ENUM_MEMBERS(StageCodeEnum,
                    {SC::kyc, "kyc", "KYC", "KYC审核"},
                    {SC::firstReview, "firstReview", "FIRST_REVIEW", "一审"},
                    {SC::secondReview, "secondReview", "SECOND_REVIEW", "二审"},
                    {SC::riskReview, "riskReview", "RISK_REVIEW", "风险审核"},
                    {SC::complianceReview, "complianceReview", "COMPLIANCE_REVIEW", "合规审核"},
                    {SC::quorviContractReview, "quorviContractReview", "QUORVI_CONTRACT_REVIEW", "quorvi合约审核"},
                    {SC::clearerContractReview, "clearerContractReview", "CLEARER_CONTRACT_REVIEW", "结算结构合约审核"})

QUORVI_ENUM_MEMBERS(CoinTypeEnum, {CoinTypeEnum::usd, "usd", 0, "usd"}, {CoinTypeEnum::usdt, "usdt", 100, "usdt"})

using WT = WalletTypeEnum;
QUORVI_ENUM_MEMBERS(WalletTypeEnum,
                    {WT::spot, "spot", 0, "资金钱包"},
                    {WT::asset, "asset", 1, "资产钱包"},
                    {WT::margin, "margin", 2, "配资钱包"},
                    {WT::marketing, "marketing", 3, "市场活动钱包"})

using MTE = MarketTypeEnum;
// The depth kinds of MarketType have no counterpart here; its other rows point to these members.
// The member named spot carries the label for commodities, so the name alone does not tell what
// the user reads.
QUORVI_ENUM_MEMBERS(MarketTypeEnum,
                    {MTE::forex, "forex", 0, "外汇"},
                    {MTE::spot, "spot", 1, "商品"},
                    {MTE::crypto, "crypto", 2, "电子货币"},
                    {MTE::stock, "stock", 3, "股票"},
                    {MTE::etf, "etf", 4, "ETF"},
                    {MTE::fund, "fund", 5, "基金"},
                    {MTE::indices, "indices", 6, "指数"})

using WR = WalletRecordTypeEnum;
// Labels are what the user sees and can differ from the member name: balanceAdjustment is shown as
// a deposit and withdrawalConfirm as a withdrawal.
QUORVI_ENUM_MEMBERS(WalletRecordTypeEnum,
                    {WR::withdrawalConfirm, "withdrawalConfirm", 0, "提款"},
                    {WR::balanceAdjustment, "balanceAdjustment", 1, "存款"},
                    {WR::openFee, "openFee", 2, "开仓手续费"},
                    {WR::closeFee, "closeFee", 3, "平仓手续费"},
                    {WR::fundingFee, "fundingFee", 4, "仓息"},
                    {WR::commissionOpen, "commissionOpen", 5, "开仓分佣"},
                    {WR::commissionClose, "commissionClose", 6, "平仓分佣"},
                    {WR::profitSharePartner, "profitSharePartner", 7, "共航者繳付"},
                    {WR::profitSharePilot, "profitSharePilot", 8, "領航員獎勵"},
                    {WR::positionPnl, "positionPnl", 9, "盈亏"})

QUORVI_ENUM_MEMBERS(OrderSideEnum, {OrderSideEnum::sell, "sell", 0, "卖出"}, {OrderSideEnum::buy, "buy", 1, "买入"})

QUORVI_ENUM_MEMBERS(OrderTypeEnum,
                    {OrderTypeEnum::marketing, "marketing", 0, "市场单"},
                    {OrderTypeEnum::limit, "limit", 1, "现价单"})

using NT = NotificationTypeEnum;
// The codes have gaps, so a code is not a position in the table: trade is the second row but has
// code 3. enumFromCode gives nullopt for 1, 2 and 4, and callers have to expect that.
QUORVI_ENUM_MEMBERS(NotificationTypeEnum,
                    {NT::system, "system", 0, "系统通知"},
                    {NT::trade, "trade", 3, "交易通知"},
                    {NT::social, "social", 5, "社交通知"},
                    {NT::event, "event", 6, "活动通知"})

using FT = FileTypeEnum;
QUORVI_ENUM_MEMBERS(FileTypeEnum,
                    {FT::image, "image", 0, "图片"},
                    {FT::video, "video", 1, "视频"},
                    {FT::audio, "audio", 2, "音频"},
                    {FT::pdf, "pdf", 3, "PDF"})

QUORVI_ENUM_MEMBERS(CoinType,
                    {CoinType::usdt, "usdt", 100, "USDT", "assets/images/titleIcon/USDTLogo.png", CoinTypeEnum::usdt},
                    {CoinType::usd, "usd", 0, "USD", "assets/images/titleIcon/usdLogo.png", CoinTypeEnum::usd})

using MT = MarketType;
// Each market kind is followed by its depth kind, and the last column of the first links to the
// second. Depth rows leave all three optional columns empty, so nothing leads from a depth kind
// back to its market. The etf and fund rows also name stock as their parent. The text key differs
// from the member name for depth kinds: "forex_depth" against "forexDepth".
QUORVI_ENUM_MEMBERS(MarketType,
                    {MT::forex, "forex", "forex", MTE::forex, std::nullopt, MT::forexDepth},
                    {MT::forexDepth, "forexDepth", "forex_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::spot, "spot", "spot", MTE::spot, std::nullopt, MT::spotDepth},
                    {MT::spotDepth, "spotDepth", "spot_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::crypto, "crypto", "crypto", MTE::crypto, std::nullopt, MT::cryptoDepth},
                    {MT::cryptoDepth, "cryptoDepth", "crypto_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::stock, "stock", "stock", MTE::stock, std::nullopt, MT::stockDepth},
                    {MT::stockDepth, "stockDepth", "stock_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::etf, "etf", "etf", MTE::etf, MT::stock, MT::etfDepth},
                    {MT::etfDepth, "etfDepth", "etf_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::fund, "fund", "fund", MTE::fund, MT::stock, MT::fundDepth},
                    {MT::fundDepth, "fundDepth", "fund_depth", std::nullopt, std::nullopt, std::nullopt},
                    {MT::indices, "indices", "indices", MTE::indices, std::nullopt, MT::indicesDepth},
                    {MT::indicesDepth, "indicesDepth", "indices_depth", std::nullopt, std::nullopt, std::nullopt})

using KT = KlineTypeEnum;
// The last column counts in a unit that changes down the table: minutes up to thirtyMinute, hours
// up to fortHour, then days, with 7 for a week, 30 for a month and 365 for a year. Codes need care
// too, as "1m" is one minute and "1mo" one month.
QUORVI_ENUM_MEMBERS(KlineTypeEnum,
                    {KT::realTime, "realTime", "rt", "RT", 0},
                    {KT::oneMinute, "oneMinute", "1m", "1Min", 1},
                    {KT::fiveMinute, "fiveMinute", "5m", "5Min", 5},
                    {KT::fifteenMinute, "fifteenMinute", "15m", "15Min", 15},
                    {KT::thirtyMinute, "thirtyMinute", "30m", "30Min", 30},
                    {KT::oneHour, "oneHour", "1h", "1H", 1},
                    {KT::twoHour, "twoHour", "2h", "2H", 2},
                    {KT::fortHour, "fortHour", "4h", "4H", 4},
                    {KT::oneDay, "oneDay", "1d", "1D", 1},
                    {KT::oneWeek, "oneWeek", "1w", "1W", 7},
                    {KT::oneMonth, "oneMonth", "1mo", "1M", 30},
                    {KT::oneYear, "oneYear", "1y", "1Y", 365})

QUORVI_ENUM_MEMBERS(WebSocketActionTypeEnum,
                    {WebSocketActionTypeEnum::keep, "keep", 1, "保持心跳"},
                    {WebSocketActionTypeEnum::marketData, "marketData", 3, "行情消息"})

QUORVI_ENUM_MEMBERS(MarketDataMessageTypeEnum,
                    {MarketDataMessageTypeEnum::subQuoteData, "subQuoteData", 1, "订阅行情数据"},
                    {MarketDataMessageTypeEnum::subDepthData, "subDepthData", 3, "订阅深度行情"})

QUORVI_ENUM_MEMBERS(TransferPageType,
                    {TransferPageType::usd, "usd", 0},
                    {TransferPageType::usdtDeposit, "usdtDeposit", 2})

QUORVI_ENUM_MEMBERS(TransFerTypeEnum,
                    {TransFerTypeEnum::all, "all", "ALL"},
                    {TransFerTypeEnum::deposit, "deposit", "DEPOSIT"},
                    {TransFerTypeEnum::withdraw, "withdraw", "WITHDRAW"},
                    {TransFerTypeEnum::process, "process", "PROCESS"})

QUORVI_ENUM_MEMBERS(TransFerWay,
                    {TransFerWay::wire, "wire", "WIRE", CoinTypeEnum::usd},
                    {TransFerWay::crypto, "crypto", "CRYPTO", CoinTypeEnum::usdt})

QUORVI_ENUM_MEMBERS(MainNetType, {MainNetType::tron, "tron", "TRON", "Tron(TRC20)", "TRC20"})

QUORVI_ENUM_MEMBERS(UploadFileType,
                    {UploadFileType::image, "image", "image", FileTypeEnum::image},
                    {UploadFileType::voice, "voice", "voice", FileTypeEnum::audio},
                    {UploadFileType::video, "video", "video", FileTypeEnum::video})

QUORVI_ENUM_MEMBERS(TradeType, {TradeType::create, "create"})

QUORVI_ENUM_MEMBERS(TradeBuySellType,
                    {TradeBuySellType::sell, "sell", 0},
                    {TradeBuySellType::buy, "buy", 1})

QUORVI_ENUM_MEMBERS(TradeOrderType,
                    {TradeOrderType::marketPrice, "marketPrice", 0},
                    {TradeOrderType::limitPrice, "limitPrice", 1})

QUORVI_ENUM_MEMBERS(TradeOrderStatus,
                    {TradeOrderStatus::holding, "holding", 0},
                    {TradeOrderStatus::limit, "limit", 1},
                    {TradeOrderStatus::completed, "completed", 2})

QUORVI_ENUM_MEMBERS(TradeResultDialogStatus,
                    {TradeResultDialogStatus::loading, "loading"},
                    {TradeResultDialogStatus::success, "success"},
                    {TradeResultDialogStatus::failure, "failure"})

QUORVI_ENUM_MEMBERS(TradeResultDialogDetailTone,
                    {TradeResultDialogDetailTone::normal, "normal"},
                    {TradeResultDialogDetailTone::positive, "positive"},
                    {TradeResultDialogDetailTone::negative, "negative"})

QUORVI_ENUM_MEMBERS(LoginType,
                    {LoginType::email, "email", 1, "Email", AccountTypeEnum::email},
                    {LoginType::mobile, "mobile", 2, "Mobile", AccountTypeEnum::mobile})

QUORVI_ENUM_MEMBERS(OtpPurpose,
                    {OtpPurpose::registration, "registration"},
                    {OtpPurpose::passwordReset, "passwordReset"},
                    {OtpPurpose::accountChange, "accountChange"},
                    {OtpPurpose::deleteAccount, "deleteAccount"})

using GW = GetWayOpenAccountStatus;
// The codes run downwards from 5 to 0, against the row order, so a received number must go through
// enumFromCode and not a cast. Code 5 finds pending, the first row, whereas position 5 is def.
// Code 0 is def and also the enumCode result for a value that is no member.
QUORVI_ENUM_MEMBERS(GetWayOpenAccountStatus,
                    {GW::pending, "pending", 5},
                    {GW::openFail, "openFail", 4},
                    {GW::unopen, "unopen", 3},
                    {GW::notBindBank, "notBindBank", 2},
                    {GW::opened, "opened", 1},
                    {GW::def, "def", 0})

using M = MsgType;
// Rows without a code are looked up by name only. enumFromName answers nullopt for a name outside
// the table, not unknown, so a caller wanting that member as its default has to supply it.
QUORVI_ENUM_MEMBERS(MsgType,
                    {M::text, "text"},
                    {M::image, "image"},
                    {M::voice, "voice"},
                    {M::video, "video"},
                    {M::voiceCall, "voiceCall"},
                    {M::videoCall, "videoCall"},
                    {M::link, "link"},
                    {M::mixMedia, "mixMedia"},
                    {M::sticker, "sticker"},
                    {M::system, "system"},
                    {M::groupCard, "groupCard"},
                    {M::privateCard, "privateCard"},
                    {M::location, "location"},
                    {M::flash, "flash"},
                    {M::unknown, "unknown"})

QUORVI_ENUM_MEMBERS(CommentTypeEnum, {CommentTypeEnum::flash, "flash"}, {CommentTypeEnum::comment, "comment"})

QUORVI_ENUM_MEMBERS(FinancialCalendarType,
                    {FinancialCalendarType::economic, "economic"},
                    {FinancialCalendarType::financial, "financial"})

QUORVI_ENUM_MEMBERS(PlayStatus,
                    {PlayStatus::init, "init"},
                    {PlayStatus::playing, "playing"},
                    {PlayStatus::pause, "pause"},
                    {PlayStatus::stop, "stop"})

QUORVI_ENUM_MEMBERS(RewardDetailFilter,
                    {RewardDetailFilter::all, "all"},
                    {RewardDetailFilter::invited, "invited"},
                    {RewardDetailFilter::follow, "follow"})

QUORVI_ENUM_MEMBERS(RewardSummaryAction,
                    {RewardSummaryAction::invitedUsers, "invitedUsers"},
                    {RewardSummaryAction::followUsers, "followUsers"},
                    {RewardSummaryAction::invitedCommission, "invitedCommission"},
                    {RewardSummaryAction::followProfit, "followProfit"})

QUORVI_ENUM_MEMBERS(UploadState,
                    {UploadState::wait, "wait"},
                    {UploadState::doing, "doing"},
                    {UploadState::success, "success"},
                    {UploadState::error, "error"})

// ---- extra values ----------------------------------------------------------------

QString marketTypeKey(MarketType kind)
{
    return enumCode(kind);
}

// Inverse of marketTypeKey for the keys in the table. The comparison is case-sensitive and trims
// nothing: "spot_depth" gives spotDepth, while "spotDepth", "SPOT" and an empty key give nullopt.
std::optional<MarketType> marketTypeFromKey(QStringView key)
{
    // The enum has to be named explicitly, since a text argument gives the compiler nothing to
    // deduce it from.
    return enumFromCode<MarketType>(key);
}

// Gives nullopt for depth kinds as well as for values that are no member, so the result cannot
// tell the two apart.
std::optional<MarketTypeEnum> marketTypeEnumOf(MarketType kind)
{
    // The type of the empty braces comes from the field pointer, which makes the fallback an empty
    // optional and not a zero-valued enum member; that would read as a real market.
    return enumField(kind, &MarketTypeMember::marketTypeEnum, {});
}

// Goes up one step: etf and fund give stock, and stock itself gives nullopt. A depth kind has no
// parent either, so etfDepth does not lead to etf or stock.
std::optional<MarketType> parentKind(MarketType kind)
{
    return enumField(kind, &MarketTypeMember::parentKind, {});
}

// Works from market to depth only: etf gives etfDepth, while etfDepth gives nullopt.
std::optional<MarketType> depthKind(MarketType kind)
{
    return enumField(kind, &MarketTypeMember::depthKind, {});
}

QString coinTypeIcon(CoinType coin)
{
    // The path is read as Latin-1, unlike the labels, so icon paths in the table should stay plain
    // ASCII.
    return QLatin1String(enumField(coin, &CoinTypeMember::icon, ""));
}

// The tables of the two coin enums list usd and usdt in opposite order, so the conversion reads
// the row's own field instead of casting the position. A value that is no member counts as usdt.
CoinTypeEnum coinTypeEnumOf(CoinType coin)
{
    return enumField(coin, &CoinTypeMember::coinTypeEnum, CoinTypeEnum::usdt);
}

// The number means nothing without the interval: thirtyMinute and oneMonth both give 30, and
// oneMinute, oneHour and oneDay all give 1. Zero stands for realTime and also for a value that is
// no member, so check before dividing by it.
int klineUnits(KlineTypeEnum interval)
{
    return enumField(interval, &KlineTypeMember::units, 0);
}

// Wire transfers are in usd and crypto transfers in usdt. The fallback is usd, whereas
// coinTypeEnumOf falls back to usdt.
CoinTypeEnum transferWayCurrency(TransFerWay way)
{
    return enumField(way, &TransFerWayMember::currency, CoinTypeEnum::usd);
}

// tron has the only row, so another value gives empty text.
QString mainNetNetwork(MainNetType net)
{
    return QLatin1String(enumField(net, &MainNetTypeMember::network, ""));
}

// The names do not match throughout: voice maps to audio. A value that is no member is treated as
// an image.
FileTypeEnum uploadFileKind(UploadFileType type)
{
    return enumField(type, &UploadFileTypeMember::fileType, FileTypeEnum::image);
}

// Login and account codes are offset by one: email is 1 as a login type but 0 as an account type,
// where 1 means mobile. Passing the login code on directly would select the wrong account type, so
// the row's field makes the conversion.
AccountTypeEnum loginAccountType(LoginType type)
{
    return enumField(type, &LoginTypeMember::accountType, AccountTypeEnum::email);
}

} // namespace quorvi
