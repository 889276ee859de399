/*
 * Converts wallet records and fund orders between JSON and structs, writes the filter bodies for
 * their two lists, and turns each struct into the map a list row binds. Reading keeps gaps: a
 * value that is absent stays an empty optional through fromJson and toJson. Only the row builders
 * at the end replace gaps with something to show, such as "--", an empty text or a zero amount. No
 * function here changes shared state, so they can be called in any order.
 */
#include "walletledger.h"

#include "enummeta.h"
#include "jsonread.h"
#include "translationtable.h"
#include "uiformatters.h"

#include <QLocale>

namespace quorvi {

namespace {

QJsonValue orNull(const std::optional<int> &v)
{
    // Both branches are wrapped in QJsonValue on purpose. With a bare *v and QJsonValue::Null the
    // two would meet as int, and "no filter" would be sent as the number 0.
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue millisOrNull(const std::optional<QDateTime> &t)
{
    // A time that is set but invalid counts as absent, so its meaningless millisecond value never
    // reaches the request.
    return t && t->isValid() ? QJsonValue(t->toMSecsSinceEpoch()) : QJsonValue(QJsonValue::Null);
}

} // namespace

WalletRecord WalletRecord::fromJson(const QJsonObject &o)
{
    WalletRecord r;
    r.id = jsonText(o, u"id");
    r.amount = jsonDecimal(o, u"amount");
    r.type = jsonInt(o, u"type");
    r.walletType = jsonInt(o, u"walletType");
    r.coinType = jsonInt(o, u"coinType");
    r.sourceUserId = jsonText(o, u"sourceUserId");
    r.sourceUserName = jsonText(o, u"sourceUserName");
    r.sourceUserAvatar = jsonText(o, u"sourceUserAvatar");
    r.tickerName = jsonText(o, u"tickerName");
    r.orderId = jsonText(o, u"orderId");
    r.gmtCreate = jsonTimestamp(o, u"gmtCreate");
    return r;
}

QJsonObject WalletRecord::toJson() const
{
    // The keys must stay the same as in fromJson, or a record written here would lose that value
    // when read back.
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("amount"), amount);
    putIfPresent(o, QStringLiteral("type"), type);
    putIfPresent(o, QStringLiteral("walletType"), walletType);
    putIfPresent(o, QStringLiteral("coinType"), coinType);
    putIfPresent(o, QStringLiteral("sourceUserId"), sourceUserId);
    putIfPresent(o, QStringLiteral("sourceUserName"), sourceUserName);
    putIfPresent(o, QStringLiteral("sourceUserAvatar"), sourceUserAvatar);
    putIfPresent(o, QStringLiteral("tickerName"), tickerName);
    putIfPresent(o, QStringLiteral("orderId"), orderId);
    putIfPresent(o, QStringLiteral("gmtCreate"), gmtCreate);
    return o;
}

QJsonObject WalletRecordQuery::toJson() const
{
    return QJsonObject{{QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("coinType"), coinType},
                       {QStringLiteral("walletType"), walletType},
                       {QStringLiteral("startTime"), millisOrNull(startTime)},
                       {QStringLiteral("endTime"), millisOrNull(endTime)}};
}

WalletRecordStat WalletRecordStat::fromJson(const QJsonObject &o)
{
    // The total stays optional, so a reply without it differs from a total of zero until the
    // caller decides; WalletRecordsController shows zero for both.
    return WalletRecordStat{jsonDecimal(o, u"totalProfile")};
}

FundOrder FundOrder::fromJson(const QJsonObject &o)
{
    FundOrder f;
    f.id = jsonText(o, u"id");
    f.coinType = jsonInt(o, u"coinType");
    f.type = jsonInt(o, u"type");
    f.status = jsonInt(o, u"status");
    f.amount = jsonDecimal(o, u"amount");
    f.gmtCreate = jsonTimestamp(o, u"gmtCreate");
    return f;
}

QJsonObject FundOrder::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("id"), id);
    putIfPresent(o, QStringLiteral("coinType"), coinType);
    putIfPresent(o, QStringLiteral("type"), type);
    putIfPresent(o, QStringLiteral("status"), status);
    putIfPresent(o, QStringLiteral("amount"), amount);
    putIfPresent(o, QStringLiteral("gmtCreate"), gmtCreate);
    return o;
}

QJsonObject FundOrderQuery::toJson() const
{
    // status, startTime and endTime are constant nulls: the query struct has no members for them,
    // so this list can be narrowed only by coin, type and the pending flag.
    return QJsonObject{{QStringLiteral("coinType"), coinType},
                       {QStringLiteral("status"), QJsonValue::Null},
                       {QStringLiteral("inPending"), inPending},
                       {QStringLiteral("type"), orNull(type)},
                       {QStringLiteral("startTime"), QJsonValue::Null},
                       {QStringLiteral("endTime"), QJsonValue::Null}};
}

QString walletRecordTypeLabel(std::optional<int> code)
{
    // The empty check must come first, because *code is read right after it. An unknown code stops
    // here as well, so no translation key is built for it.
    if (!code || !walletRecordTypeFromCode(*code))
        return QStringLiteral("--");
    return translate(QStringLiteral("wallet_record_type_num_%1").arg(*code));
}

QString signedUsdText(const Decimal &amount)
{
    // The sign is taken off with abs() and put back before the dollar sign; formatting the
    // negative amount itself would place the minus after it.
    return (amount.isNegative() ? QStringLiteral("-$") : QStringLiteral("$")) + formatMoney(amount.abs());
}

QString ledgerTimeText(const std::optional<QDateTime> &time)
{
    if (!time || !time->isValid())
        return QStringLiteral("--");
    return time->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariantMap walletRecordRow(const WalletRecord &record)
{
    // A record without an amount is shown as zero and not as negative.
    const Decimal amount = record.amount.value_or(Decimal());
    QString counterpart;
    // A record without a type becomes -1, which matches no case, so its counterpart label stays
    // empty.
    switch (record.type.value_or(-1)) {
    case 5:
    case 6:
        counterpart = translate(QStringLiteral("transfer_history_order_user"));
        break;
    case 7:
        counterpart = translate(QStringLiteral("transfer_history_partner"));
        break;
    case 8:
        counterpart = translate(QStringLiteral("transfer_history_pilot"));
        break;
    default:
        break;
    }
    // The label introduces a name, so it is dropped when the record has none: type 7 without
    // sourceUserName gives an empty label. A name that is present but empty keeps the label.
    if (!record.sourceUserName)
        counterpart.clear();
    // record.type == 4 compares an optional with a number, so a record without a type is simply
    // unequal. Type 4 without a ticker shows "--", while other types get an empty market name.
    return {{QStringLiteral("id"), record.id.value_or(QString())},
            {QStringLiteral("typeLabel"), walletRecordTypeLabel(record.type)},
            {QStringLiteral("amountText"), signedUsdText(amount)},
            {QStringLiteral("negative"), amount.isNegative()},
            {QStringLiteral("counterpartLabel"), counterpart},
            {QStringLiteral("counterpartName"), record.sourceUserName.value_or(QString())},
            {QStringLiteral("counterpartAvatar"), record.sourceUserAvatar.value_or(QString())},
            {QStringLiteral("marketName"), record.type == 4 ? record.tickerName.value_or(QStringLiteral("--")) : QString()},
            {QStringLiteral("timeText"), ledgerTimeText(record.gmtCreate)}};
}

QVariantMap fundOrderRow(const FundOrder &order)
{
    const bool deposit = order.type == 1;
    Decimal amount = order.amount.value_or(Decimal());
    // The sign of a type 0 order is flipped before anything is derived from it: an amount of 5
    // becomes -5, so sign is -1 and the text is "-5.00".
    if (order.type == 0)
        amount = amount.negated();
    // Sign and text both come from the adjusted amount, so they agree. Zero gets neither plus nor
    // minus.
    const int sign = amount.sign();
    const QString money = formatMoney(amount.abs());
    const QString amountText = sign > 0 ? QStringLiteral("+") + money : sign < 0 ? QStringLiteral("-") + money : money;
    // The C locale keeps the month names of "MMM d" in English, whatever the user's locale is.
    const QLocale c = QLocale::c();
    const bool timed = order.gmtCreate && order.gmtCreate->isValid();
    // Without a valid time this stays an invalid QDateTime; the day and clock entries below test
    // timed before they use it.
    const QDateTime local = timed ? order.gmtCreate->toLocalTime() : QDateTime();
    return {{QStringLiteral("id"), order.id.value_or(QString())},
            {QStringLiteral("deposit"), deposit},
            {QStringLiteral("kindKey"), deposit ? QStringLiteral("Deposit") : QStringLiteral("Withdraw")},
            {QStringLiteral("amountText"), amountText},
            {QStringLiteral("sign"), sign},
            {QStringLiteral("day"), timed ? c.toString(local, QStringLiteral("MMM d")) : QStringLiteral("--")},
            {QStringLiteral("clock"), timed ? c.toString(local, QStringLiteral("HH:mm:ss")) : QString()},
            {QStringLiteral("timeText"), ledgerTimeText(order.gmtCreate)},
            {QStringLiteral("statusCode"), order.status.value_or(-1)}};
}

} // namespace quorvi
