// The legacy wallet endpoints: the bound bank card, the trading account of
// the wallet home, the deposit address per chain and the fund transfer.
#include "accountdata.h"
#include "ledgerdata.h"
#include "sandbox.h"
#include "tradingdata.h"
#include "walletdata.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvi::sandbox {

namespace {

const QString kBase58 = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");

// Wraps an endpoint so that it runs only for a request whose user can be found; otherwise the
// answer is sessionExpired() and `fn` is not called. The user is looked up again on each request
// and passed by reference, so an endpoint that takes a non-const DemoUser changes the sandbox's
// own user.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb, *user, req) : sessionExpired();
    };
}

// An account number a bank would take: 6 to 34 letters and digits (an
// IBAN at most), at least four of them digits, spaces and dashes between
// groups allowed.
bool plausibleAccountNumber(QString account)
{
    // `account` is a copy, so the separators go only for this check; the bind route stores the
    // number as it was typed, dashes included. The length limits below count what is left:
    // "1234-5678" counts as 8.
    account.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (account.size() < 6 || account.size() > 34)
        return false;
    // Qt's isDigit and isLetter also accept other scripts, hence the test for ASCII next to each.
    // A full-width digit fails both branches and refuses the whole number.
    int digits = 0;
    for (const QChar c : account) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (!(c.unicode() < 128 && c.isLetter()))
            return false;
    }
    // "ABCDEF123" passes the length test with 9 characters but has only 3 digits, so it is
    // refused; "ABCDE1234" passes.
    return digits >= 4;
}

// Builds a complete card from the five values that vary and fills the rest with fixed Tokyo
// details. The bind route relies on this: it starts from such a card, then overwrites the country,
// city and both addresses with what the user sent.
QJsonObject card(const QString &userId, const QString &bank, const QString &swift, const QString &account,
                 const QString &holder)
{
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("card-") + userId},
                       {QStringLiteral("userId"), userId},
                       {QStringLiteral("bankCountry"), QStringLiteral("Japan")},
                       {QStringLiteral("bankCity"), QStringLiteral("Tokyo")},
                       {QStringLiteral("bankName"), bank},
                       {QStringLiteral("bankAddress"), QStringLiteral("1-1-2 Marunouchi, Chiyoda-ku, Tokyo")},
                       {QStringLiteral("swiftCode"), swift},
                       {QStringLiteral("bankAccount"), account},
                       {QStringLiteral("holderName"), holder},
                       {QStringLiteral("holderAddress"), QStringLiteral("2-3-1 Nishi-Shinjuku, Tokyo")},
                       {QStringLiteral("status"), QStringLiteral("1")}};
}

// The amounts are decimal strings, not JSON numbers. They and the two fixed margins are answered
// only while the user's spot wallet is empty; otherwise getWalletHomePage replaces all four in its
// answer.
QJsonObject tradingAccount(const QString &userId, const QString &number, const QString &usd, const QString &usdt,
                           const QString &commission)
{
    QJsonObject o{{QStringLiteral("userId"), userId},
                  {QStringLiteral("accountNumber"), number},
                  {QStringLiteral("accountType"), QStringLiteral("STANDARD")},
                  {QStringLiteral("amount"), usd},
                  {QStringLiteral("marginUsd"), QStringLiteral("450.10")},
                  {QStringLiteral("marginCrypto"), QStringLiteral("1500.25")},
                  {QStringLiteral("cryptoAmount"), usdt},
                  {QStringLiteral("status"), true},
                  {QStringLiteral("isBinding"), true}};
    // An account without a commission lacks the key altogether, rather than carrying an empty
    // string.
    if (!commission.isEmpty())
        o.insert(QStringLiteral("commission"), commission);
    return o;
}

// One row of the bank directory. The arguments are UTF-8 literals, and only `code` may be null.
QJsonObject bank(const char *flag, const char *code, const char *name, const char *address, const char *country,
                 const char *countryCode, const char *city)
{
    QJsonObject o{{QStringLiteral("flag"), QString::fromUtf8(flag)},
                  {QStringLiteral("address"), QString::fromUtf8(address)},
                  {QStringLiteral("bankName"), QString::fromUtf8(name)},
                  {QStringLiteral("country"), QString::fromUtf8(country)},
                  {QStringLiteral("countryCode"), QString::fromUtf8(countryCode)},
                  {QStringLiteral("city"), QString::fromUtf8(city)}};
    // Without the key, the row's code reads as an empty string in searchBanks, so no code prefix
    // finds it, while a search by country or name still does.
    if (code)
        o.insert(QStringLiteral("code"), QString::fromUtf8(code));
    return o;
}

// Reads a text field so that "missing" has one form: an absent key, a value that is not a string
// and a text of blanks all come out empty. A number sent as 123 instead of "123" therefore counts
// as missing.
QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString().trimmed();
}

// The amount of a transfer body: a JSON number above zero, else none.
bool amountAcceptable(const QByteArray &body)
{
    // A body that is not a JSON object gives an undefined value here, which is no number, so it
    // needs no check of its own. An amount sent as the string "100" is refused for the same
    // reason.
    const QJsonValue amount = QJsonDocument::fromJson(body).object().value(QStringLiteral("amount"));
    return amount.isDouble() && amount.toDouble() > 0;
}

} // namespace

// Seeds the accounts the demo starts with: cards for users 100001 and 100006, trading accounts for
// 100001 and 100005. Other users have neither, which makes the matching endpoints answer their
// "none" replies. A card here is shown only if the user's hasBindBank is set as well.
WalletSandbox::WalletSandbox()
{
    bankCards.insert(QStringLiteral("100001"), card(QStringLiteral("100001"), QStringLiteral("Mizuho Bank, Ltd."),
                                                   QStringLiteral("MHCBJPJT"), QStringLiteral("1234567890123"),
                                                   QStringLiteral("DEMO TRADER")));
    bankCards.insert(QStringLiteral("100006"), card(QStringLiteral("100006"), QStringLiteral("MUFG Bank, Ltd."),
                                                   QStringLiteral("BOTKJPJT"), QStringLiteral("9876543210"),
                                                   QStringLiteral("LEGACY ACCOUNT")));
    bankDirectory = {
        bank("🇯🇵", "MHCBJPJT", "Mizuho Bank, Ltd.", "1-5-5 Otemachi, Chiyoda-ku, Tokyo", "Japan", "JP", "Tokyo"),
        bank("🇯🇵", "BOTKJPJT", "MUFG Bank, Ltd.", "2-7-1 Marunouchi, Chiyoda-ku, Tokyo", "Japan", "JP", "Tokyo"),
        bank("🇯🇵", "SMBCJPJT", "Sumitomo Mitsui Banking Corporation", "1-1-2 Marunouchi, Chiyoda-ku, Tokyo", "Japan",
             "JP", "Tokyo"),
        bank("🇬🇧", "BARCGB22", "Barclays Bank PLC", "1 Churchill Place, London", "United Kingdom", "GB", "London"),
        bank("🇬🇧", "HBUKGB4B", "HSBC UK Bank plc", "1 Centenary Square, Birmingham", "United Kingdom", "GB",
             "Birmingham"),
        bank("🇩🇪", "DEUTDEFF", "Deutsche Bank AG", "Taunusanlage 12, Frankfurt am Main", "Germany", "DE", "Frankfurt"),
        bank("🇸🇬", "DBSSSGSG", "DBS Bank Ltd.", "12 Marina Boulevard, Singapore", "Singapore", "SG", "Singapore"),
        bank("🇺🇸", "CHASUS33", "JPMorgan Chase Bank, N.A.", "383 Madison Avenue, New York", "United States", "US",
             "New York"),
        // A directory row without a code: it is listed but cannot be bound.
        bank("🇺🇸", nullptr, "Chase Bank Regional Office (no SWIFT code)", "10 S Dearborn St, Chicago", "United States", "US",
             "Chicago"),
    };
    tradingAccounts.insert(QStringLiteral("100001"), tradingAccount(QStringLiteral("100001"), QStringLiteral("TA100001"),
                                                                     QStringLiteral("3000"), QStringLiteral("10250.75"),
                                                                     QStringLiteral("1.25")));
    tradingAccounts.insert(QStringLiteral("100005"), tradingAccount(QStringLiteral("100005"), QStringLiteral("TA100005"),
                                                                     QStringLiteral("0"), QStringLiteral("0"), {}));
}

// Only the first field that is filled in decides, in the order swiftCode, ibanCode, name; the
// others are then ignored, even when the first finds nothing. The result keeps the directory's
// order.
QList<QJsonObject> WalletSandbox::searchBanks(const QJsonObject &query) const
{
    const QString swift = textOf(query, "swiftCode");
    const QString iban = textOf(query, "ibanCode");
    const QString name = textOf(query, "name");
    QList<QJsonObject> found;
    for (const QJsonObject &b : bankDirectory) {
        // An IBAN starts with its country's two letters, so "GB29..." finds both GB rows whatever
        // bank it belongs to. The name "chase" finds the JPMorgan row and the one without a code.
        // With all three fields empty nothing matches, so an empty search does not list the
        // directory.
        const bool match = !swift.isEmpty()   ? b.value(QStringLiteral("code")).toString().startsWith(swift, Qt::CaseInsensitive)
                           : !iban.isEmpty()  ? iban.left(2).compare(textOf(b, "countryCode"), Qt::CaseInsensitive) == 0
                           : !name.isEmpty()  ? textOf(b, "bankName").contains(name, Qt::CaseInsensitive)
                                              : false;
        if (match)
            found.append(b);
    }
    return found;
}

// Creates the address on first use and keeps it in `addresses`, so later calls return the same
// one. An address put there beforehand wins over the generated one.
QString WalletSandbox::addressFor(const QString &userId, const QString &chain)
{
    // Both lookups insert what is missing, and the reference points into the stored hash, so the
    // assignments below are what saves the address. Nothing may be added to `addresses` while it
    // is in use, since a growing hash can move its entries.
    QString &address = addresses[userId][chain];
    if (!address.isEmpty())
        return address;
    // Hashing user and chain together gives different users, and different chains of one user,
    // different addresses that stay the same from run to run, without any random source.
    const QByteArray digest = QCryptographicHash::hash((userId + QLatin1Char('/') + chain).toUtf8(), QCryptographicHash::Sha256);
    if (chain == QLatin1String("eth")) {
        // SHA-256 gives 32 bytes, or 64 hex digits; the first 40 after "0x" make a text of 42
        // characters.
        address = QStringLiteral("0x") + QString::fromLatin1(digest.toHex().left(40));
    } else {
        // "T" plus 33 characters makes 34. The digest has only 32 bytes, so the index wraps: the
        // last round, with i at 32, reads byte 0 again, and the final character equals the second
        // one.
        address = QStringLiteral("T");
        // The cast to quint8 keeps the index from going negative where char is signed: byte 200
        // would be -56 there, but as 200 it gives 200 % 58 = 26, the letter T.
        for (int i = 0; address.size() < 34; ++i)
            address += kBase58.at(quint8(digest.at(i % digest.size())) % kBase58.size());
    }
    return address;
}

// Credits the user first and returns the notice after, so a client that reloads its wallet on
// receiving the notice finds the money and the record already there. Nothing checks for repeats: a
// second call with the same `n` credits again, under the same record id.
QJsonObject bookIncomingFunds(Sandbox &sandbox, const QString &userId, int n)
{
    const QJsonObject notice = LedgerSandbox::incomingFunds(n);
    DemoUser *user = sandbox.state<AccountState>().userById(userId);
    // For an unknown user the notice is still returned, but no balance or record is touched.
    if (!user)
        return notice;
    // Balance and record both use this one value in cents, so they cannot differ by rounding.
    const qint64 cents = centsOf(notice.value(QStringLiteral("amount")));
    sandbox.state<TradingSandbox>().bookFor(sandbox, userId, true);
    user->moveWallet(0, cents, 0, 0);
    // Prepending keeps the newest record first. The id comes from the notice's number: 3 gives
    // "WR95003". The time is a string of milliseconds since the epoch.
    sandbox.state<LedgerSandbox>().records[userId].prepend(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("WR%1").arg(95000 + n)},
                    {QStringLiteral("walletType"), 0},
                    {QStringLiteral("coinType"), 0},
                    {QStringLiteral("type"), notice.value(QStringLiteral("type"))},
                    {QStringLiteral("amount"), textOfCents(cents)},
                    {QStringLiteral("gmtCreate"), QString::number(QDateTime::currentMSecsSinceEpoch())},
                    {QStringLiteral("sourceUserId"), notice.value(QStringLiteral("userId"))},
                    {QStringLiteral("sourceUserName"), notice.value(QStringLiteral("name"))}});
    return notice;
}

// The handlers capture nothing and reach their data through the sandbox they are called with, so
// several sandboxes can use the same routes without sharing cards or balances.
QUORVI_SANDBOX_ROUTES(walletRoutes)
{
    routes.get(appPath(QStringLiteral("/api/mob/trade/bank-card-info-entity/getBankCard")),
               forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &) {
                   const auto &cards = sb.state<WalletSandbox>().bankCards;
                   // Both must hold: the flag on the user and a stored card. Setting hasBindBank
                   // alone still gives the "no card" answer, as does a card whose user is not
                   // marked bound.
                   if (!u.hasBindBank || !cards.contains(u.id))
                       return Reply::legacy(QJsonObject{}, 500, QStringLiteral("No bank card is bound to this account"), false);
                   return Reply::legacy(cards.value(u.id));
               }));
    routes.get(appPath(QStringLiteral("/api/mob/trade/wallet-entity/getWalletHomePage")),
               forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &) {
                   const auto &accounts = sb.state<WalletSandbox>().tradingAccounts;
                   if (!accounts.contains(u.id))
                       return Reply::legacy(QJsonObject{}, 500, QStringLiteral("No trading account"), false);
                   // The trading account's balances and margins are the spot wallet's.
                   QJsonObject account = accounts.value(u.id);
                   // `account` is a copy, so the stored trading account keeps its seeded figures;
                   // the wallet's values go into this answer only. They are read after bookFor, so
                   // the answer includes what that call does to the wallet.
                   if (!u.spotWallet.isEmpty()) {
                       sb.state<TradingSandbox>().bookFor(sb, u.id, true);
                       const WalletKeys usd = walletKeys(0);
                       const WalletKeys usdt = walletKeys(100);
                       account.insert(QStringLiteral("amount"), u.spotWallet.value(usd.amount));
                       account.insert(QStringLiteral("marginUsd"), u.spotWallet.value(usd.margin));
                       account.insert(QStringLiteral("cryptoAmount"), u.spotWallet.value(usdt.amount));
                       account.insert(QStringLiteral("marginCrypto"), u.spotWallet.value(usdt.margin));
                   }
                   return Reply::legacy(account);
               }));
    routes.get(appPath(QStringLiteral("/api/mob/trade/wallet-entity/refreshElectronicWallet/{chain}")),
               forUser([](Sandbox &sb, const DemoUser &u, const RecordedRequest &req) {
                   WalletSandbox &w = sb.state<WalletSandbox>();
                   const QString chain = req.params.value(QStringLiteral("chain"));
                   Reply reply;
                   // The checks run from the request to the user to the scripted refusal, and the
                   // first that fails decides. addressFor is reached only when all pass, so a
                   // refused request leaves no address behind.
                   if (chain != QLatin1String("tron") && chain != QLatin1String("eth"))
                       reply = Reply::legacy(QJsonObject{}, 400, QStringLiteral("Unknown chain"), false);
                   else if (u.openStatus != 1)
                       reply = Reply::legacy(QJsonObject{}, 403, QStringLiteral("Open your account first"), false);
                   else if (w.addressRefused.value(chain))
                       reply = Reply::legacy(QJsonObject{}, 500, QStringLiteral("Address service unavailable"), false);
                   else
                       reply = Reply::legacy(QJsonObject{{QStringLiteral("address"), w.addressFor(u.id, chain)}});
                   // The delay also applies to refusals. value() gives 0 for a chain without an
                   // entry and, unlike operator[], adds none.
                   return reply.after(w.addressDelayMs.value(chain));
               }));
    routes.post(appPath(QStringLiteral("/app-api/v1/bank/get-list")),
                forUser([](Sandbox &sb, const DemoUser &, const RecordedRequest &req) {
                    WalletSandbox &w = sb.state<WalletSandbox>();
                    QJsonArray rows;
                    // An unreadable body becomes an empty object, which matches no bank: the
                    // answer is then an empty list, not an error.
                    for (const QJsonObject &b : w.searchBanks(QJsonDocument::fromJson(req.body).object()))
                        rows.append(b);
                    return Reply::ok(rows).after(w.searchDelayMs);
                }));
    routes.post(appPath(QStringLiteral("/app-api/v1/bank/bind")),
                forUser([](Sandbox &sb, DemoUser &u, const RecordedRequest &req) {
                    WalletSandbox &w = sb.state<WalletSandbox>();
                    const QJsonObject body = QJsonDocument::fromJson(req.body).object();
                    // Recorded before any check, so `bindings` also holds the refused ones; its
                    // length says how many requests came in, not how many cards were bound.
                    w.bindings.append({u.id, body});
                    Reply reply;
                    // The scripted refusal comes first, so it hides any fault in the details.
                    // Missing details come before the account number check, so an empty account
                    // answers 30020 and not 30022.
                    if (!w.bindRefusal.isEmpty()) {
                        reply = Reply::businessError(30021, w.bindRefusal);
                    } else if (textOf(body, "swiftCode").isEmpty() || textOf(body, "bankName").isEmpty()
                               || textOf(body, "account").isEmpty() || textOf(body, "holderName").isEmpty()
                               || textOf(body, "holderAddress").isEmpty()) {
                        reply = Reply::businessError(30020, QStringLiteral("Bank details are incomplete"));
                    } else if (!plausibleAccountNumber(textOf(body, "account"))) {
                        reply = Reply::businessError(30022, QStringLiteral("The bank account number is not valid"));
                    } else {
                        // Must be set before loginInfoJson() below, so that the userInfo answered
                        // is built from a user who is already bound.
                        u.hasBindBank = true;
                        QJsonObject c = card(u.id, textOf(body, "bankName"), textOf(body, "swiftCode"),
                                             textOf(body, "account"), textOf(body, "holderName"));
                        // Country, city and bank address are not among the checked fields. If they
                        // are missing, the card gets empty texts here instead of the fixed Tokyo
                        // values from card().
                        c.insert(QStringLiteral("bankCountry"), textOf(body, "countryText"));
                        c.insert(QStringLiteral("bankCity"), textOf(body, "cityText"));
                        c.insert(QStringLiteral("bankAddress"), textOf(body, "address"));
                        c.insert(QStringLiteral("holderAddress"), textOf(body, "holderAddress"));
                        // Replaces an earlier card of this user; there is one per user.
                        w.bankCards.insert(u.id, c);
                        reply = Reply::ok(u.loginInfoJson().value(QStringLiteral("userInfo")));
                    }
                    // When the reply is also held, the delay has no effect: the server looks at
                    // the hold first and writes at once on release.
                    reply.after(w.bindDelayMs);
                    return w.bindHeld ? reply.heldBack() : reply;
                }));
    routes.post(appPath(QStringLiteral("/api/mob/trade/wallet-entity/transfer")),
                forUser([](Sandbox &sb, DemoUser &u, const RecordedRequest &req) {
                    WalletSandbox &w = sb.state<WalletSandbox>();
                    // The raw bytes are kept, before any check, so refused transfers and bodies
                    // that are not JSON can be inspected too.
                    w.transfers.append({u.id, req.body});
                    const QJsonObject body = QJsonDocument::fromJson(req.body).object();
                    // Only the exact text "WITHDRAW" is a withdrawal; a missing or other type is
                    // handled as a deposit and skips the balance check.
                    const bool withdrawal = body.value(QStringLiteral("type")).toString() == QLatin1String("WITHDRAW");
                    sb.state<TradingSandbox>().bookFor(sb, u.id, true);
                    const QString availableKey = walletKeys(0).available;
                    Reply reply;
                    // Scripted failures come before the real checks, and all of these branches end
                    // before any money is moved or order opened. The balance test compares cents
                    // and refuses only what is above: with 100.00 available, 100.00 passes and
                    // 100.01 does not.
                    if (w.transferFailStatus != 0)
                        reply = Reply::html(w.transferFailStatus);
                    else if (!w.transferRefusal.isEmpty())
                        reply = Reply::legacy(QJsonObject{}, 500, w.transferRefusal, false);
                    else if (!amountAcceptable(req.body))
                        reply = Reply::legacy(QJsonObject{}, 400, QStringLiteral("The amount is not valid"), false);
                    else if (withdrawal && centsOf(body.value(QStringLiteral("amount"))) > centsOf(u.spotWallet.value(availableKey)))
                        reply = Reply::legacy(QJsonObject{}, 500, QStringLiteral("Insufficient balance"), false);
                    else {
                        const qint64 cents = centsOf(body.value(QStringLiteral("amount")));
                        if (withdrawal) {
                            // Held until it is paid out: off the available balance, into the frozen funds.
                            u.moveWallet(0, 0, 0, cents);
                        }
                        // 0 opens a withdrawal order and 1 a deposit order. This happens before
                        // the reply is chosen, so a dropped connection leaves a booked order whose
                        // id the client never received. Refused transfers are answered normally
                        // even when transferDropsConnection is set.
                        const QString orderId = sb.state<LedgerSandbox>().openFundOrder(u.id, withdrawal ? 0 : 1, textOfCents(cents));
                        reply = w.transferDropsConnection ? Reply::dropped()
                                                          : Reply::legacy(QJsonObject{{QStringLiteral("orderId"), orderId}});
                    }
                    reply.after(w.transferDelayMs);
                    return w.transferHeld ? reply.heldBack() : reply;
                }));
}

} // namespace quorvi::sandbox
