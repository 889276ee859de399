/*
 * Turns a decoded notice into what the notice list and the detail page show. A table maps the
 * template number to a kind, and the kind is the middle part of the translation keys, so the
 * wording is largely found by name. For a detail, the matching builder receives the item and the
 * current time as a Context and appends elements to a Body, whose list goes into the NoticeDetail
 * and is later flattened for QML by toVariantMap. List titles take a shorter path through
 * noticeListTitle, which a few detail titles reuse.
 */
#include "noticetemplates.h"

#include "buildsettings.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "timehelpers.h"
#include "translationtable.h"
#include "uiformatters.h"
#include "webaddress.h"

#include <QUrl>

#include <array>
#include <functional>
#include <map>

namespace quorvi {

namespace {

const QString kTplPrefix = QStringLiteral("noticeCenter_tpl_");
const QString kSystemSender = QStringLiteral("System");
const QString kTeamSigner = QStringLiteral("Quorvi Team");

// The kind "tradeRise" with the suffix "p2" gives "noticeCenter_tpl_tradeRise_p2". Renaming a kind
// therefore changes each key built from it.
QString tplKey(const QString &kind, const char *suffix)
{
    return kTplPrefix + kind + QLatin1Char('_') + QLatin1String(suffix);
}

QString tr(const QString &key, const TranslationParams &params = {})
{
    return params.isEmpty() ? translate(key) : translateWithParams(key, params);
}

QString coinLabel(bool usd)
{
    auto *config = locator().isRegistered<PublicConfigController>() ? locator().find<PublicConfigController>() : nullptr;
    if (config)
        return config->coinTypeLabel(usd ? CoinTypeEnum::usd : CoinTypeEnum::usdt);
    return usd ? QStringLiteral("USD") : QStringLiteral("USDT");
}

// Missing and null count as the same, while an empty string or 0 is a present value.
bool isAbsent(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull();
}

// The body of a detail page, element by element.
class Body {
public:
    // The kind is fixed for the whole body: short suffixes resolve against it, while pKey, heading
    // and link take full keys, so that a page can borrow another kind's text. Elements keep the
    // order of the calls.
    explicit Body(QString kind) : m_kind(std::move(kind)) {}

    // Paragraph of the kind's key "_pN" (or any key given whole).
    Body &p(const char *suffix, const TranslationParams &params = {}) { return text("paragraph", key(suffix), params); }
    Body &pKey(const QString &fullKey, const TranslationParams &params = {}) { return text("paragraph", fullKey, params); }
    Body &warning(const char *suffix, const TranslationParams &params = {}) { return text("warning", key(suffix), params); }
    Body &heading(const QString &fullKey) { return text("heading", fullKey, {}); }
    Body &signOff() { return pKey(QStringLiteral("noticeCenter_tpl_niceDay")); }
    Body &gap(const char *size = "normal")
    {
        m_items << QVariantMap{{"kind", "gap"}, {"size", QString::fromLatin1(size)}};
        return *this;
    }
    Body &ps(std::initializer_list<const char *> suffixes)
    {
        for (const char *s : suffixes)
            p(s);
        return *this;
    }
    Body &card(QVariantList rows)
    {
        m_items << QVariantMap{{"kind", "card"}, {"rows", rows}};
        return *this;
    }
    Body &link(const QString &leadKey, const QString &linkKey, const QString &tailKey, const char *action,
               const QString &actionArg = {})
    {
        m_items << linkElement(leadKey, linkKey, tailKey, action, actionArg);
        return *this;
    }
    // Takes a finished map, such as the highlight of tradeRise, and adds the escaped copies that
    // card and group do not add.
    Body &element(QVariantMap e)
    {
        m_items << withMarkup(std::move(e));
        return *this;
    }
    // The items go in as they are, so a link inside a group must come from linkElement, which has
    // already added the escaped copies.
    Body &group(const char *kind, QVariantList items)
    {
        m_items << QVariantMap{{"kind", QString::fromLatin1(kind)}, {"items", items}};
        return *this;
    }

    QString key(const char *suffix) const { return tplKey(m_kind, suffix); }
    // Returns the element instead of appending it, for use inside group. It takes no parameters,
    // so a text with a placeholder needs p.
    QVariantMap paragraphElement(const char *suffix, const char *kind = "paragraph") const
    {
        return QVariantMap{{"kind", QString::fromLatin1(kind)}, {"text", tr(key(suffix))}};
    }
    static QVariantMap linkElement(const QString &leadKey, const QString &linkKey, const QString &tailKey,
                                   const char *action, const QString &actionArg = {})
    {
        return withMarkup({{"kind", "link"},
                           {"lead", tr(leadKey)},
                           {"link", tr(linkKey)},
                           {"tail", tailKey.isEmpty() ? QString() : tr(tailKey)},
                           {"action", QString::fromLatin1(action)},
                           {"actionArg", actionArg}});
    }
    // A linked or highlighted paragraph is drawn as styled text: its parts
    // also as escaped markup ("leadHtml", ...), so no server value or
    // translation is read as markup.
    static QVariantMap withMarkup(QVariantMap e)
    {
        for (const char *part : {"lead", "link", "tail", "value"}) {
            const QString name = QString::fromLatin1(part);
            // Escaping comes before the line breaks are turned into tags; the other way round the
            // tags themselves would be escaped and shown as text.
            if (e.contains(name))
                e.insert(name + QStringLiteral("Html"),
                         e.value(name).toString().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        }
        return e;
    }
    QVariantList items() const { return m_items; }

private:
    Body &text(const char *kind, const QString &fullKey, const TranslationParams &params)
    {
        m_items << QVariantMap{{"kind", QString::fromLatin1(kind)}, {"text", tr(fullKey, params)}};
        return *this;
    }

    QString m_kind;
    QVariantList m_items;
};

// Every row carries the same six fields, so a plain one states its defaults. The deposit hash in
// template 10 is built by hand because it is stacked, monospaced and may have an action.
QVariantMap row(const QString &labelKey, const QString &value)
{
    return QVariantMap{{"label", tr(labelKey)}, {"value", value}, {"stacked", false}, {"mono", false},
                       {"action", QString()}, {"actionArg", QString()}};
}

// What a template needs to build its page.
struct Context {
    // Held by reference, so a Context is valid only during the call to detailFrom; a builder must
    // copy out what it needs and not keep the Context.
    const NoticeItem &item;
    QDateTime now;
    QString kind;

    QString text(const char *key) const { return noticeContentText(item.content, QString::fromLatin1(key)); }
    QString contentDate() const { return formatNoticeTime(item.content.value(QStringLiteral("time")), now); }
    QString creationDate() const { return formatDayMonthYearTime(item.time); }
    QString amountText() const
    {
        return formatNoticeAmount(item.content.value(QStringLiteral("amount")), item.content.value(QStringLiteral("transferType")));
    }
    // Only a JSON true reads as buy; false, null, a missing key, the text "true" or the number 1
    // give sell.
    QString side() const
    {
        return translate(item.content.value(QStringLiteral("isBuy")) == QJsonValue(true) ? QStringLiteral("buy")
                                                                                       : QStringLiteral("sell"));
    }
    QString key(const char *suffix) const { return tplKey(kind, suffix); }
    TranslationParams date(const QString &d) const { return {{QStringLiteral("date"), d}}; }
    TranslationParams named(const QString &n) const { return {{QStringLiteral("name"), n}}; }
};

using BodyBuilder = std::function<void(const Context &, Body &)>;

// The order cards of a close and of a forced liquidation: four rows and,
// when the content holds the key (also with null), the fifth.
QVariantList orderCloseRows(const Context &c)
{
    // The labels follow the calling template's kind: the first row reads forcedLiquidation_p3 for
    // template 8 and closeTradeSuccessful_p3 for template 17, so both kinds must keep p3 to p7 in
    // this order.
    QVariantList rows{row(c.key("p3"), c.text("ticker")), row(c.key("p4"), c.text("quantity")),
                      row(c.key("p5"), c.text("price")), row(c.key("p6"), c.text("id"))};
    if (c.item.content.contains(QStringLiteral("lossAndTakeProfit")))
        rows << row(c.key("p7"), c.text("lossAndTakeProfit"));
    return rows;
}

// Shared by templates 11 and 13. The numbered texts come from depositFail or withdrawFail through
// the kind, so both need p1 to p10 with the same roles.
void failedTransfer(const Context &c, Body &b)
{
    b.p("p1", c.date(c.contentDate()))
        .gap()
        .card({row(c.key("p2"), c.amountText()), row(c.key("p3"), c.text("orderNumber")), row(c.key("p4"), c.text("reason"))})
        .gap()
        .link(c.key("p5"), QStringLiteral("tradeOrder_history"), c.key("p6"), "accountHistory")
        .p("p7")
        .gap()
        .ps({"p8", "p9"})
        .gap()
        .p("p10", c.named(c.text("marketMakerName")))
        .signOff();
}

void pilotResultTail(const Context &c, Body &b)
{
    const QJsonValue maker = c.item.content.value(QStringLiteral("marketMakerName"));
    // A missing or null maker becomes "System", while an empty string is kept as it is; hence the
    // test on the raw value before its text is taken.
    const QString source = isAbsent(maker) ? kSystemSender : noticeContentText(c.item.content, QStringLiteral("marketMakerName"));
    b.gap()
        .heading(QStringLiteral("noticeCenter_tpl_pilotOpen_sourceTitle"))
        .pKey(QStringLiteral("noticeCenter_tpl_pilotOpen_sourceOrg"), c.named(source))
        .gap()
        .heading(QStringLiteral("noticeCenter_tpl_pilotOpen_tipTitle"))
        .pKey(QStringLiteral("noticeCenter_tpl_pilotOpen_tipContent"))
        .gap()
        .signOff();
}

// The kind names the translation keys, the flag tells detailFrom to read the market maker's name
// and address from the content, and the builder fills the body. An empty std::function would throw
// when called, so kinds without a body carry a builder that does nothing.
struct Template {
    QString kind;
    bool marketMakerFromContent = false;
    BodyBuilder body;
};

// Built once on first use and read-only afterwards. It holds keys and functions, not translated
// text; translation happens each time a builder runs, so a page built after a language change gets
// the new language. Numbers 6 and 20 have no entry and count as unknown.
const std::map<int, Template> &templates()
{
    static const std::map<int, Template> table = [] {
        std::map<int, Template> t;
        t[0] = {QStringLiteral("registrationSuccessful"), false, [](const Context &c, Body &b) {
                    b.ps({"p2", "p3"}).gap().p("p4");
                    b.group("bullets", {b.paragraphElement("p5"), b.paragraphElement("p6"), b.paragraphElement("p7")});
                    b.gap().ps({"p8", "p9", "p10", "p11"}).gap();
                    b.link(c.key("p12"), QStringLiteral("openAccount_open"), c.key("p13"), "openAccount");
                }};
        t[1] = {QStringLiteral("openAccountSuccessful"), true, [](const Context &, Body &b) {
                    b.p("p1").gap().p("p2").gap().ps({"p3", "p4"}).gap().p("p5").signOff();
                }};
        // The reason is shown in two places from the one key openAccountSupply_subTitle: here as a
        // warning in the body, and in the list as the warning subtitle set by noticeListTitle.
        t[2] = {QStringLiteral("openAccountSupply"), true, [](const Context &c, Body &b) {
                    b.p("p1", c.named(c.text("marketMakerName")))
                        .gap()
                        .warning("subTitle", {{QStringLiteral("reason"), c.text("reason")}})
                        .gap()
                        .link(c.key("p2"), c.key("p3"), QString(), "completeInformation")
                        .gap()
                        .ps({"p5", "p6", "p7"})
                        .gap()
                        .signOff();
                }};
        t[3] = {QStringLiteral("passwordChange"), false, [](const Context &c, Body &b) {
                    b.p("p2", c.date(c.contentDate())).p("p3").gap();
                    b.group("bullets", {b.paragraphElement("p4")});
                    b.gap().ps({"p5", "p6"}).gap().signOff();
                    b.pKey(QStringLiteral("noticeCenter_tpl_marketMakerName"), c.named(QStringLiteral("Quorvi")));
                }};
        t[4] = {QStringLiteral("accountSafe"), false, [](const Context &c, Body &b) {
                    b.p("p1", c.date(c.contentDate()))
                        .gap()
                        .card({row(c.key("p2"), c.text("location")), row(c.key("p3"), c.text("ip")),
                               row(c.key("p4"), c.text("device"))})
                        .gap()
                        .p("p5")
                        .gap();
                    b.group("indented", {b.paragraphElement("p6"), b.paragraphElement("p7"), b.paragraphElement("p8")});
                    b.gap().p("p9").gap().p("p10", c.named(c.item.senderName)).signOff();
                }};
        // The amount is shown as the content gives it, with its sign and without a coin label;
        // amountText would need a transferType, which this page does not read.
        t[5] = {QStringLiteral("tradeSuccessful"), true, [](const Context &c, Body &b) {
                    b.p("p1", c.date(c.contentDate()))
                        .gap()
                        .card({row(c.key("p2"), c.text("ticker")), row(c.key("p3"), c.text("quantity")),
                               row(c.key("p4"), c.text("price")), row(c.key("p5"), c.side()),
                               row(c.key("p6"), c.text("id")), row(c.key("p7"), c.text("amount"))})
                        .gap()
                        .link(c.key("p8"), QStringLiteral("myPage_transHistory"), c.key("p10"), "tradeHistory")
                        .gap()
                        .ps({"p11", "p12"})
                        .gap()
                        .p("p13", c.named(c.text("marketMakerName")))
                        .signOff();
                }};
        t[7] = {QStringLiteral("insufficientMargin"), true, [](const Context &c, Body &b) {
                    b.ps({"p1", "p2"})
                        .gap()
                        .card({row(c.key("p3"), c.text("margin")), row(c.key("p4"), c.text("minAmount")),
                               row(c.key("p5"), c.text("amount"))})
                        .gap()
                        .ps({"p6", "p7"})
                        .gap();
                    // The link key "Deposit" is given whole, without the template prefix. The
                    // static linkElement is used since a group needs the map itself, not an
                    // element appended to the body.
                    b.group("indented", {Body::linkElement(c.key("p8"), QStringLiteral("Deposit"), c.key("p9"), "deposit"),
                                         b.paragraphElement("p10"), b.paragraphElement("p11")});
                    b.gap().ps({"p12", "p13", "p14"}).p("p15", c.named(c.text("marketMakerName"))).signOff();
                }};
        t[8] = {QStringLiteral("forcedLiquidation"), true, [](const Context &c, Body &b) {
                    b.p("p1", c.date(c.contentDate())).p("p2").gap().card(orderCloseRows(c)).gap("narrow").ps({"p8", "p9"}).gap();
                    b.group("bullets", {Body::linkElement(c.key("p10"), QStringLiteral("Deposit"), c.key("p11"), "deposit"),
                                        b.paragraphElement("p12")});
                    b.gap().p("p13").p("p14", c.named(c.text("marketMakerName"))).gap().signOff();
                }};
        t[9] = {QStringLiteral("tradeRise"), true, [](const Context &c, Body &b) {
                    b.p("p1").gap();
                    // The amount comes from the server and stands between two translated parts, so
                    // it goes through element to gain its escaped form.
                    b.element({{"kind", "highlight"},
                               {"lead", tr(c.key("p2"))},
                               {"value", c.text("amount")},
                               {"tail", tr(c.key("p22"))}});
                    // The deposit link borrows the lead and tail of forcedLiquidation; a change to
                    // p10 or p11 there shows on this page too.
                    b.group("bullets", {b.paragraphElement("p3"), b.paragraphElement("p4", "warning"),
                                        Body::linkElement(QStringLiteral("noticeCenter_tpl_forcedLiquidation_p10"),
                                                          QStringLiteral("Deposit"),
                                                          QStringLiteral("noticeCenter_tpl_forcedLiquidation_p11"), "deposit")});
                    b.p("p5").p("p6", c.named(c.text("marketMakerName"))).gap().signOff();
                }};
        t[10] = {QStringLiteral("depositSuccessful"), true, [](const Context &c, Body &b) {
                     const QString transferType = c.text("transferType");
                     QString hash = c.text("hash");
                     // For example "0xab12" becomes "ab12"; with any other transfer type the hash
                     // stays as sent. The cut comes before the row and the explorer address are
                     // built, so both use the shorter form.
                     if (transferType == QLatin1String("tron")) {
                         // TRON hashes are shown and looked up without their "0x".
                         if (const qsizetype at = hash.indexOf(QLatin1String("0x")); at >= 0)
                             hash.remove(at, 2);
                     }
                     QVariantList rows{row(c.key("p2"), c.amountText()), row(c.key("p3"), c.contentDate()),
                                       row(c.key("p4"), c.text("orderNumber")), row(c.key("p5"), translate(transferType))};
                     if (!hash.isEmpty()) {
                         QVariantMap hashRow{{"label", QStringLiteral("Hash")}, {"value", hash}, {"stacked", true},
                                             {"mono", true}, {"action", QString()}, {"actionArg", QString()}};
                         // An empty address, for instance from a blank explorer base, leaves the
                         // action empty: the hash row stays, but with nothing to open.
                         const QString page = explorerTransactionUrl(transferType, hash, explorerBases());
                         if (!page.isEmpty()) {
                             hashRow.insert(QStringLiteral("action"), QStringLiteral("explorer"));
                             hashRow.insert(QStringLiteral("actionArg"), page);
                         }
                         rows << hashRow;
                     }
                     b.p("p1").gap().card(rows).gap();
                     b.link(c.key("p6"), QStringLiteral("tradeOrder_history"), QString(), "accountHistory");
                     b.p("p7").gap().ps({"p8", "p9"}).gap().p("p10", c.named(c.text("marketMakerName"))).signOff();
                 }};
        t[11] = {QStringLiteral("depositFail"), true, failedTransfer};
        t[12] = {QStringLiteral("withdrawSuccessful"), true, [](const Context &c, Body &b) {
                     b.p("p2")
                         .gap()
                         .card({row(c.key("p3"), c.amountText()), row(c.key("p4"), c.contentDate()),
                                row(c.key("p5"), c.text("orderNumber")), row(c.key("p6"), translate(c.text("transferType")))})
                         .gap()
                         .link(c.key("p7"), QStringLiteral("tradeOrder_history"), c.key("p8"), "accountHistory")
                         .p("p9")
                         .gap()
                         .ps({"p10", "p11"})
                         .gap()
                         .p("p12", c.named(c.text("marketMakerName")))
                         .signOff();
                 }};
        t[13] = {QStringLiteral("withdrawFail"), true, failedTransfer};
        // Templates 14 to 16 draw no elements but must stay in the table: noticeListTitle needs
        // their kind, and hasNoticeTemplate would otherwise refuse them. For the event the builder
        // is not even reached, as detailFrom returns earlier.
        t[14] = {QStringLiteral("socialFollow"), false, [](const Context &, Body &) {}};
        t[15] = {QStringLiteral("socialComments"), false, [](const Context &, Body &) {}};
        t[16] = {QStringLiteral("event"), false, [](const Context &, Body &) {}};
        t[17] = {QStringLiteral("closeTradeSuccessful"), true, [](const Context &c, Body &b) {
                     b.p("p1", c.date(c.contentDate())).p("p2").gap().card(orderCloseRows(c)).gap("narrow").p("p8");
                     b.p("p9", c.named(c.text("marketMakerName"))).gap().signOff();
                 }};
        t[18] = {QStringLiteral("rewardBug"), false, [](const Context &c, Body &b) {
                     const QJsonValue amount = c.item.content.value(QStringLiteral("amount"));
                     // Every transfer type but "CRYPTO" gives the USD label here, whereas
                     // formatNoticeAmount gives it for "WIRE" alone. Without a config controller,
                     // 25 with "CRYPTO" reads "25 USDT"; a missing or null amount reads as 0.
                     const QString reward = (isAbsent(amount) ? QStringLiteral("0") : c.text("amount")) + QLatin1Char(' ')
                         + coinLabel(c.text("transferType") != QLatin1String("CRYPTO"));
                     b.gap().ps({"p1", "p2", "p3"}).gap();
                     b.card({row(c.key("p4"), tr(c.key("type_bug"))), row(c.key("p5"), reward),
                             row(c.key("p6"), tr(c.key("status_success")))});
                     b.gap("wide").ps({"p7", "p8"}).gap().p("p9");
                 }};
        // Dated by the notice's creation, not by a time in the content; the label of the id row is
        // borrowed from tradeSuccessful.
        t[19] = {QStringLiteral("limitOrderCancel"), false, [](const Context &c, Body &b) {
                     b.p("p1", c.date(c.creationDate()))
                         .gap()
                         .card({row(c.key("p2"), c.text("ticker")), row(c.key("p3"), c.text("quantity")),
                                row(c.key("p4"), c.text("price")), row(c.key("p5"), c.side()),
                                row(QStringLiteral("noticeCenter_tpl_tradeSuccessful_p6"), c.text("id"))})
                         .gap()
                         .link(c.key("p7"), QStringLiteral("myPage_transHistory"), c.key("p9"), "tradeHistory")
                         .gap()
                         .p("p10", c.named(c.item.senderName))
                         .signOff();
                 }};
        t[21] = {QStringLiteral("accountLogin"), false, [](const Context &c, Body &b) {
                     b.p("p1", c.date(c.contentDate()))
                         .gap()
                         .card({row(c.key("p2"), c.text("ip")), row(c.key("p3"), c.text("device"))})
                         .gap()
                         .p("p4")
                         .signOff();
                 }};
        t[22] = {QStringLiteral("pilotOpenSuccess"), false, [](const Context &c, Body &b) {
                     b.p("p1").gap().p("p2").gap().p("p3").gap().p("p4");
                     pilotResultTail(c, b);
                 }};
        t[23] = {QStringLiteral("pilotOpenFail"), false, [](const Context &c, Body &b) {
                     b.p("p1").gap().p("p2").gap().p("p3");
                     pilotResultTail(c, b);
                 }};
        return t;
    }();
    return table;
}

const Template &limitOrderSuccessfulTemplate()
{
    static const Template t{QStringLiteral("limitOrderSuccessful"), false, [](const Context &c, Body &b) {
                                b.p("p1", c.date(c.creationDate()))
                                    .gap()
                                    .card({row(c.key("p2"), c.text("ticker")), row(c.key("p3"), c.text("quantity")),
                                           row(c.key("p4"), c.text("price")), row(c.key("p5"), c.side())})
                                    .gap()
                                    .link(c.key("p6"), QStringLiteral("myPage_transHistory"), c.key("p8"), "tradeHistory")
                                    .gap()
                                    .p("p9", c.named(c.item.senderName))
                                    .signOff();
                            }};
    return t;
}

// Common path for the table's templates and the one without a number. The event leaves after its
// title and web address, so its body and market maker stay unset and its title is the server's
// text, not a translation.
NoticeDetail detailFrom(const Template &t, const NoticeItem &item, const QString &email, const QDateTime &now)
{
    NoticeDetail d;
    d.kind = t.kind;
    d.time = item.time;
    d.greeting = translateWithParams(QStringLiteral("noticeCenter_tpl_dear"), {{QStringLiteral("name"), email}});
    if (t.kind == QLatin1String("event")) {
        d.title = noticeContentText(item.content, QStringLiteral("eventName"));
        d.webUrl = noticeContentText(item.content, QStringLiteral("url"));
        return d;
    }
    // The titles with parameters (the two social kinds, the credited deposit
    // and the completed withdrawal) are their list titles, parameters
    // filled; a title key without them would show its raw "@amount".
    const bool withParameters = t.kind.startsWith(QLatin1String("social")) || t.kind == QLatin1String("depositSuccessful")
        || t.kind == QLatin1String("withdrawSuccessful");
    // noticeListTitle goes by the item's styleType, the other branch by the template's kind. The
    // two agree for the four kinds with parameters, since those are reached only through the table
    // by that same number. limitOrderSuccessful must stay on the second branch, as its item may
    // carry any number.
    d.title = withParameters ? noticeListTitle(item).title : translate(tplKey(t.kind, "title"));
    const Context c{item, now, t.kind};
    Body body(t.kind);
    t.body(c, body);
    d.body = body.items();
    // Assigning the texts makes both values present even when a text is empty, and toVariantMap
    // tests for presence. Kinds without the flag leave them unset and are signed with the team
    // name.
    if (t.marketMakerFromContent) {
        d.marketMakerName = c.text("marketMakerName");
        d.marketMakerUrl = c.text("marketMakerUrl");
    }
    return d;
}

} // namespace

// Callers that must tell a missing key from an empty text test the raw value with isAbsent first,
// as this returns only text.
QString noticeContentText(const QJsonObject &content, const QString &key)
{
    return jsonValueText(content.value(key));
}

QString formatNoticeTime(const QJsonValue &value, const QDateTime &now)
{
    if (isAbsent(value))
        return {};
    // A missing value has already given an empty text above; a value that is present but cannot be
    // parsed gives the current time instead.
    const QDateTime at = parseTimestamp(jsonValueText(value)).value_or(now);
    return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formatNoticeAmount(const QJsonValue &amount, const QJsonValue &transferType)
{
    if (isAbsent(amount) || isAbsent(transferType))
        return {};
    QString digits = jsonValueText(amount);
    digits.remove(QLatin1Char('-'));
    return digits + QLatin1Char(' ') + coinLabel(jsonValueText(transferType) == QLatin1String("WIRE"));
}

// Decides by the text alone, without loading anything: an http or https scheme, then a known
// ending, either at the very end or directly before a question mark. After such a scheme
// "photo.PNG" and "photo.jpg?w=40" pass, while "photo.jpg#top" does not.
bool isImageUrl(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QString lower = text.toLower();
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")))
        return false;
    static const std::array<QLatin1String, 5> endings{QLatin1String(".png"), QLatin1String(".jpg"), QLatin1String(".jpeg"),
                                                      QLatin1String(".webp"), QLatin1String(".gif")};
    for (const QLatin1String &e : endings)
        if (lower.endsWith(e))
            return true;
    for (const QLatin1String &e : endings)
        if (lower.contains(e + QLatin1Char('?')))
            return true;
    return false;
}

// Uses the largest unit that fits, cut down and not rounded, with a month as 30 days and a year as
// 365: 364 days give 12 months, 400 days give 1 year, 90 minutes give 1 hour.
QString formatTimeAgo(const QDateTime &time, const QDateTime &now)
{
    const qint64 ms = time.msecsTo(now);
    const qint64 days = ms / 86'400'000;
    const auto with = [](qint64 n, const char *key) {
        return QString::number(n) + QLatin1Char(' ') + translate(QString::fromLatin1(key));
    };
    if (days >= 365)
        return with(days / 365, "timeAgo_year");
    if (days >= 30)
        return with(days / 30, "timeAgo_month");
    if (days >= 1)
        return with(days, "timeAgo_day");
    const qint64 hours = ms / 3'600'000;
    if (hours >= 1)
        return with(hours, "timeAgo_hour");
    const qint64 minutes = ms / 60'000;
    // A time later than now gives a negative difference, fails each test above and ends here,
    // together with anything under a minute.
    if (minutes < 1)
        return translate(QStringLiteral("timeAgo_just"));
    return with(minutes, "timeAgo_minute");
}

namespace {
// Returned by reference, so the setter writes into the same static that explorerBases reads; an
// empty optional brings the build settings back.
std::optional<ExplorerBases> &explorerOverride()
{
    static std::optional<ExplorerBases> o;
    return o;
}
} // namespace

ExplorerBases explorerBases()
{
    if (explorerOverride())
        return *explorerOverride();
    return ExplorerBases{QString::fromUtf8(build::ethExplorerUrl), QString::fromUtf8(build::tronExplorerUrl)};
}

void setExplorerBasesForTesting(std::optional<ExplorerBases> bases)
{
    explorerOverride() = std::move(bases);
}

// Only "eth" takes the eth base and its path; every other transfer type takes the tron base. A
// blank base or an empty hash gives an empty address, which the deposit template reads as no link.
QString explorerTransactionUrl(const QString &transferType, const QString &hash, const ExplorerBases &bases)
{
    const bool eth = transferType == QLatin1String("eth");
    QString base = eth ? bases.eth : bases.tron;
    if (base.trimmed().isEmpty() || hash.isEmpty())
        return {};
    // All trailing slashes go, because each path below begins with its own; a base ending in two
    // slashes would otherwise give three in a row.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Percent-encoding keeps the server's hash to one path segment: a slash in it becomes %2F and
    // a question mark %3F, so neither can alter the rest of the address.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(hash));
    return base + (eth ? QStringLiteral("/tx/") : QStringLiteral("/#/transaction/")) + segment;
}

// The empty result doubles as "no such template" for noticeListTitle, so no table entry may have
// an empty kind.
QString noticeKind(int styleType)
{
    const auto &t = templates();
    const auto it = t.find(styleType);
    return it == t.end() ? QString() : it->second.kind;
}

bool hasNoticeTemplate(int styleType)
{
    return templates().count(styleType) > 0;
}

NoticeListTitle noticeListTitle(const NoticeItem &item)
{
    const QString kind = noticeKind(item.styleType);
    NoticeListTitle t;
    if (kind.isEmpty())
        return t;
    const QJsonObject &c = item.content;
    // Cases that return have filled the title from parameters or content; cases that break add at
    // most a subtitle or its warning flag and share the plain title below. A new kind with
    // parameters in its title needs a returning case here and a place in the withParameters test
    // of detailFrom, or its placeholders stay unfilled.
    switch (item.styleType) {
    case 2:
        t.subtitle = translateWithParams(tplKey(kind, "subTitle"), {{QStringLiteral("reason"), noticeContentText(c, QStringLiteral("reason"))}});
        t.subtitleIsWarning = true;
        break;
    case 7:
        t.subtitle = translateWithParams(tplKey(kind, "subTitle"), {{QStringLiteral("num"), noticeContentText(c, QStringLiteral("amount"))}});
        break;
    case 10:
    case 12:
        t.title = translateWithParams(tplKey(kind, "title"),
                                      {{QStringLiteral("amount"), formatNoticeAmount(c.value(QStringLiteral("amount")),
                                                                                     c.value(QStringLiteral("transferType")))}});
        return t;
    case 14:
        t.title = translateWithParams(tplKey(kind, "title"), {{QStringLiteral("name"), item.senderName}});
        return t;
    case 15:
        t.title = translateWithParams(tplKey(kind, "title"), {{QStringLiteral("name"), item.senderName},
                                                              {QStringLiteral("desc"), noticeContentText(c, QStringLiteral("title"))}});
        return t;
    case 16:
        t.title = noticeContentText(c, QStringLiteral("eventName"));
        return t;
    case 23:
        t.subtitleIsWarning = true;
        break;
    default:
        break;
    }
    t.title = translate(tplKey(kind, "title"));
    return t;
}

// The market maker's address serves either as avatar or as link, never as both: an image address
// goes to avatarUrl and leaves marketMakerUrl empty, any other does the reverse. An unset or blank
// address leaves both empty.
QVariantMap NoticeDetail::toVariantMap() const
{
    const QString address = marketMakerUrl.value_or(QString()).trimmed();
    // A picture is the signature's avatar (when it may be loaded at all).
    const bool picture = isImageUrl(address);
    return QVariantMap{{"kind", kind},
                       {"title", title},
                       {"time", time},
                       {"timeText", formatRelativeTime(time.toLocalTime())},
                       {"greeting", greeting},
                       {"body", body},
                       {"hasMarketMaker", marketMakerName.has_value() || marketMakerUrl.has_value()},
                       {"hasMarketMakerName", marketMakerName.has_value()},
                       {"marketMakerLine", marketMakerName ? translateWithParams(QStringLiteral("noticeCenter_tpl_marketMakerName"),
                                                                                {{QStringLiteral("name"), *marketMakerName}})
                                                           : QString()},
                       {"marketMakerUrl", picture ? QString() : address},
                       {"avatarUrl", picture ? serverPictureUrl(address) : QString()},
                       {"signer", marketMakerName.value_or(kTeamSigner)},
                       {"webUrl", webUrl}};
}

NoticeDetail noticeDetail(const NoticeItem &item, const QString &email, const QDateTime &now)
{
    const auto &t = templates();
    const auto it = t.find(item.styleType);
    // An unknown number gives a detail with nothing but the time set, not an error; openDetailPage
    // avoids this by asking hasNoticeTemplate first.
    if (it == t.end()) {
        NoticeDetail none;
        none.time = item.time;
        return none;
    }
    return detailFrom(it->second, item, email, now);
}

// Skips the table lookup, so the item's styleType has no say in which page is built.
NoticeDetail limitOrderSuccessfulDetail(const NoticeItem &item, const QString &email, const QDateTime &now)
{
    return detailFrom(limitOrderSuccessfulTemplate(), item, email, now);
}

} // namespace quorvi
