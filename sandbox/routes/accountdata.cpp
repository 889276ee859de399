/*
 * Seeds the demo users of a sandbox, ties access tokens to them and turns their records into the
 * platform's status and login replies. The AccountState constructor fills the user list;
 * issueToken then maps a new token to a user id, and userFor leads a request back from its token
 * to that user, whose JSON methods build the reply from the current fields. Wallet amounts are
 * kept as decimal texts, and moveWallet does its sums in whole cents through centsOf and
 * textOfCents. The lookups hand out pointers into the one user list, so a change made through them
 * shows in later replies.
 */
#include "accountdata.h"

#include <QJsonArray>
#include <QUuid>

namespace quorvi::sandbox {

namespace {

// One review step. The seeds below use status 0 for pending, 1 for passed, 2 for rejected, 3 for
// returned and 4 for not submitted. Without a remark the key is still sent, with an empty text.
QJsonObject stage(int status, const QString &code, const QString &remark = {})
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("remark"), remark},
                       {QStringLiteral("errorData"), QString()}};
}

// USDT figures come first, then USD. The available funds start as the full amount: frozen and
// margin are not subtracted here, so non-zero ones need the available funds set afterwards.
QJsonObject wallet(const QString &usdt, const QString &usdtFreeze, const QString &usdtMargin, const QString &usdtPnl,
                   const QString &usd, const QString &usdFreeze, const QString &usdMargin, const QString &usdPnl)
{
    // The number is derived from the two amount texts, so wallets seeded with the same amounts
    // share it unless the caller replaces it.
    QJsonObject w{
        {QStringLiteral("walletNumber"), QStringLiteral("SW") + QString::number(qHash(usdt + usd) % 100000000)},
        {QStringLiteral("amount"), usdt},
        {QStringLiteral("freezeAmount"), usdtFreeze},
        {QStringLiteral("marginAmount"), usdtMargin},
        {QStringLiteral("availableBalance"), usdt},
        {QStringLiteral("usdAmount"), usd},
        {QStringLiteral("usdFreezeAmount"), usdFreeze},
        {QStringLiteral("usdMarginAmount"), usdMargin},
        {QStringLiteral("usdAvailableBalance"), usd},
    };
    // Without a figure of its own the wallet's floating profit is its
    // open positions' (the spot wallet route values them).
    if (!usdtPnl.isEmpty())
        w.insert(QStringLiteral("floatingPnl"), usdtPnl);
    // An empty text and "0" differ: "0" states a profit of zero, which the route then leaves
    // alone.
    if (!usdPnl.isEmpty())
        w.insert(QStringLiteral("usdFloatingPnl"), usdPnl);
    return w;
}

// A user with nothing opened: the stages and the wallet stay empty and the status codes zero, so
// each seed sets just what differs. The user number follows from the id, "100001" giving
// "Q100001".
DemoUser makeUser(const QString &id, const QString &name, const QString &email)
{
    DemoUser u;
    u.id = id;
    u.email = email;
    u.password = QString::fromLatin1(kDemoPassword);
    u.nickName = name;
    u.userNumber = QStringLiteral("Q") + id;
    return u;
}

} // namespace

QJsonObject DemoUser::userStatusJson() const
{
    // The reply still succeeds, with an empty object as its data.
    if (statusUnknown)
        return {};
    // The stage order depends on whether an account stage exists, not on its result: a rejected
    // review also gives 2 of 4.
    QJsonObject o{
        {QStringLiteral("stageOrder"), accountStage.isEmpty() ? 0 : 2},
        {QStringLiteral("totalOrder"), 4},
        {QStringLiteral("applicationStatus"), applicationStatus},
        {QStringLiteral("openStatus"), openStatus},
        {QStringLiteral("openPilotStatus"), openPilotStatus},
        {QStringLiteral("hasBindBank"), hasBindBank},
        {QStringLiteral("oldUser"), oldUser},
    };
    // The field defaults to 30, so users who are not old accounts send it too; a seed has to reset
    // it to leave the key out.
    if (oldExpireAt)
        o.insert(QStringLiteral("oldExpireAt"), *oldExpireAt);
    // An empty stage is left out altogether, so the client sees a missing key and not an empty
    // object.
    if (!kycStage.isEmpty())
        o.insert(QStringLiteral("kyc"), kycStage);
    if (!accountStage.isEmpty())
        o.insert(QStringLiteral("account"), accountStage);
    return o;
}

QJsonObject DemoUser::loginInfoJson() const
{
    const QJsonObject userInfo{
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("nickName"), nickName},
        {QStringLiteral("userNumber"), userNumber},
        {QStringLiteral("role"), QStringLiteral("user")},
        {QStringLiteral("exp"), 120},
        {QStringLiteral("id"), id},
        {QStringLiteral("language"), language},
        {QStringLiteral("openStatus"), openStatus},
        {QStringLiteral("kycStatus"), kycStatus},
        {QStringLiteral("openPilotStatus"), openPilotStatus},
        {QStringLiteral("hasBindBank"), hasBindBank},
    };
    // Starting values of the switches, the same for all users; what a user changed is kept apart
    // in "switches".
    QJsonObject security{
        {QStringLiteral("twoStep"), false},
        {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("hostName"), QStringLiteral("localhost")},
        {QStringLiteral("acceptAdvertising"), true},
        {QStringLiteral("acceptWaveWarning"), true},
        {QStringLiteral("acceptBillNotice"), true},
        {QStringLiteral("loginNotice"), true},
        {QStringLiteral("focusPriceNotice"), true},
        {QStringLiteral("tradingNotice"), true},
        {QStringLiteral("exceptionLogin"), true},
        {QStringLiteral("publicEmail"), false},
        {QStringLiteral("publicInfo"), true},
        {QStringLiteral("publicTradingHistory"), true},
        {QStringLiteral("publicTrading"), true},
        {QStringLiteral("isQuestionCompleted"), false},
        {QStringLiteral("friendSearch"), true},
        {QStringLiteral("addFriend"), true},
        {QStringLiteral("verificationFriend"), true},
        {QStringLiteral("tradeOrderBy"), QJsonArray{QStringLiteral("Stock"), QStringLiteral("Forex"),
                                                    QStringLiteral("Spot"), QStringLiteral("Crypto"),
                                                    QStringLiteral("Indices")}},
        {QStringLiteral("questionCompleted"), false},
    };
    // Runs after the defaults because insert replaces an existing key, so the user's own value
    // wins. A key that is not among the defaults is added to the reply.
    for (auto it = switches.begin(); it != switches.end(); ++it)
        security.insert(it.key(), it.value());
    const QJsonObject personal{
        {QStringLiteral("email"), email},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("gender"), gender},
        {QStringLiteral("description"), description},
        {QStringLiteral("birth"), 631152000},
        {QStringLiteral("backgroundImg"), backgroundImg},
        {QStringLiteral("country"), QStringLiteral("JP")},
        {QStringLiteral("countryText"), QStringLiteral("Japan")},
        {QStringLiteral("city"), QStringLiteral("13")},
        {QStringLiteral("cityText"), QStringLiteral("Tokyo")},
        {QStringLiteral("fansNumber"), QStringLiteral("12")},
        {QStringLiteral("focusNumber"), QStringLiteral("8")},
        {QStringLiteral("articleNumber"), QStringLiteral("3")},
    };
    return QJsonObject{{QStringLiteral("userInfo"), userInfo},
                       {QStringLiteral("securitySetting"), security},
                       {QStringLiteral("personalInfo"), personal}};
}

QJsonObject DemoUser::loginInfoJson(const QUrl &origin) const
{
    QJsonObject info = loginInfoJson();
    // A picture of the user's own goes before the seeded one.
    if (avatar.isEmpty() && !avatarPath.isEmpty()) {
        QJsonObject userInfo = info.value(QStringLiteral("userInfo")).toObject();
        // The path brings its own leading slash ("/static/avatar/DT.svg"), so the origin should
        // not end in one.
        userInfo.insert(QStringLiteral("avatar"), origin.toString() + avatarPath);
        // toObject gave a copy, so the changed part has to be put back or the reply would keep the
        // empty avatar.
        info.insert(QStringLiteral("userInfo"), userInfo);
    }
    return info;
}

WalletKeys walletKeys(int coinType)
{
    // Only 0 selects the USD keys; any other coin type, unknown ones included, falls to the
    // unprefixed USDT keys.
    if (coinType == 0)
        return {QStringLiteral("usdAmount"), QStringLiteral("usdFreezeAmount"), QStringLiteral("usdMarginAmount"),
                QStringLiteral("usdAvailableBalance")};
    return {QStringLiteral("amount"), QStringLiteral("freezeAmount"), QStringLiteral("marginAmount"),
            QStringLiteral("availableBalance")};
}

qint64 centsOf(const QJsonValue &v)
{
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 as a double and would lose a cent.
    // A missing value or a text that is no number counts as 0.
    return qRound64((v.isString() ? v.toString().toDouble() : v.toDouble()) * 100);
}

QString textOfCents(qint64 cents)
{
    // The sign is taken off first, because -5 / 100 is 0 and would lose it: -5 gives "-0.05". The
    // remainder is padded to two digits, so -1205 gives "-12.05" and not "-12.5".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    cents = qAbs(cents);
    return sign + QString::number(cents / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

void DemoUser::moveWallet(int coinType, qint64 amountCents, qint64 marginCents, qint64 frozenCents)
{
    // An empty object means no wallet; inserting a key would make one appear in the wallet route.
    if (spotWallet.isEmpty())
        return;
    const WalletKeys k = walletKeys(coinType);
    const auto add = [&](const QString &key, qint64 cents) {
        // A change of zero leaves the key as it is, so "3000" is not rewritten as "3000.00" and a
        // sparse wallet gains no keys. A missing key counts as zero and is created by the first
        // real change.
        if (cents != 0)
            spotWallet.insert(key, textOfCents(centsOf(spotWallet.value(key)) + cents));
    };
    add(k.amount, amountCents);
    add(k.margin, marginCents);
    add(k.frozen, frozenCents);
    // Opening a position with a fee of 20 and a margin of 500 cents passes -20, 500 and 0:
    // available falls by 520. Releasing 12000 frozen cents passes -12000 as the last argument, and
    // available rises by 12000.
    add(k.available, amountCents - marginCents - frozenCents);
}

AccountState::AccountState()
{
    // Ids, e-mails and mobiles must stay unique among the seeds, since the lookups stop at the
    // first match.
    DemoUser demo = makeUser(QStringLiteral("100001"), QStringLiteral("Demo Trader"), QStringLiteral("demo@quorvi.test"));
    demo.mobile = QStringLiteral("+819012345678");
    demo.openStatus = 1;
    demo.kycStatus = 1;
    demo.applicationStatus = 6;
    demo.hasBindBank = true;
    demo.kycStage = stage(1, QStringLiteral("KYC"));
    demo.accountStage = stage(1, QStringLiteral("SECOND_REVIEW"));
    // The floating profit is the demo positions' at the current quotes; the
    // margin they hold, the waiting order's frozen part and what is left
    // available are set when the book is seeded (demoBook).
    demo.spotWallet = wallet(QStringLiteral("10250.75"), QStringLiteral("120.00"), QStringLiteral("0"), {},
                             QStringLiteral("3000"), QStringLiteral("0"), QStringLiteral("0"), {});
    // Replaces the derived number, so it stays the same when the seeded amounts change.
    demo.spotWallet.insert(QStringLiteral("walletNumber"), QStringLiteral("QV8001234567"));
    demo.demoBook = true;
    demo.avatarPath = QStringLiteral("/static/avatar/DT.svg");
    users.append(demo);

    // The plain defaults: with no stages set, the status reply carries neither "kyc" nor
    // "account".
    users.append(makeUser(QStringLiteral("100002"), QStringLiteral("New Visitor"), QStringLiteral("new@quorvi.test")));

    DemoUser pending = makeUser(QStringLiteral("100003"), QStringLiteral("Pending Review"), QStringLiteral("pending@quorvi.test"));
    pending.kycStatus = 1;
    pending.applicationStatus = 2;
    pending.kycStage = stage(1, QStringLiteral("KYC"));
    pending.accountStage = stage(0, QStringLiteral("FIRST_REVIEW"));
    users.append(pending);

    DemoUser failed = makeUser(QStringLiteral("100004"), QStringLiteral("Review Failed"), QStringLiteral("failed@quorvi.test"));
    failed.kycStatus = 1;
    failed.applicationStatus = 5;
    failed.kycStage = stage(1, QStringLiteral("KYC"));
    failed.accountStage = stage(2, QStringLiteral("FIRST_REVIEW"), QStringLiteral("Proof of address is older than three months"));
    users.append(failed);

    DemoUser nobank = makeUser(QStringLiteral("100005"), QStringLiteral("No Bank Card"), QStringLiteral("nobank@quorvi.test"));
    nobank.openStatus = 1;
    nobank.kycStatus = 1;
    nobank.applicationStatus = 6;
    nobank.kycStage = stage(1, QStringLiteral("KYC"));
    nobank.accountStage = stage(1, QStringLiteral("SECOND_REVIEW"));
    // The profits are stated as "0", so the wallet route does not fill them in from positions.
    nobank.spotWallet = wallet(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    users.append(nobank);

    // Open without any stage: the status reply gives stage order 0 although the account is opened.
    DemoUser legacy = makeUser(QStringLiteral("100006"), QStringLiteral("Legacy Account"), QStringLiteral("legacy@quorvi.test"));
    legacy.openStatus = 1;
    legacy.hasBindBank = true;
    legacy.oldUser = true;
    legacy.oldExpireAt = 12;
    legacy.spotWallet = wallet(QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    users.append(legacy);

    DemoUser legacyNoDays = makeUser(QStringLiteral("100013"), QStringLiteral("Legacy Open End"), QStringLiteral("legacynodays@quorvi.test"));
    legacyNoDays.openStatus = 1;
    legacyNoDays.hasBindBank = true;
    legacyNoDays.oldUser = true;
    // Has to be reset, as the default of 30 would otherwise be sent.
    legacyNoDays.oldExpireAt = std::nullopt;
    // A copy, wallet number included; later moves in one wallet do not touch the other.
    legacyNoDays.spotWallet = legacy.spotWallet;
    users.append(legacyNoDays);

    DemoUser unknown = makeUser(QStringLiteral("100007"), QStringLiteral("Status Unknown"), QStringLiteral("unknown@quorvi.test"));
    unknown.statusUnknown = true;
    users.append(unknown);

    DemoUser unopen = makeUser(QStringLiteral("100008"), QStringLiteral("Not Started"), QStringLiteral("unopen@quorvi.test"));
    // Stages that exist but are not submitted: unlike for the new visitor, both keys are sent and
    // the stage order is 2.
    unopen.kycStage = stage(4, QStringLiteral("KYC"));
    unopen.accountStage = stage(4, QStringLiteral("FIRST_REVIEW"));
    users.append(unopen);

    DemoUser returned = makeUser(QStringLiteral("100009"), QStringLiteral("Review Returned"), QStringLiteral("returned@quorvi.test"));
    returned.kycStatus = 1;
    returned.applicationStatus = 3;
    returned.kycStage = stage(1, QStringLiteral("KYC"));
    returned.accountStage = stage(3, QStringLiteral("FIRST_REVIEW"), QStringLiteral("Please upload a bank statement from the last three months"));
    users.append(returned);

    DemoUser noRemark = makeUser(QStringLiteral("100014"), QStringLiteral("Returned Quietly"), QStringLiteral("noremark@quorvi.test"));
    noRemark.kycStatus = 1;
    noRemark.applicationStatus = 3;
    noRemark.kycStage = stage(1, QStringLiteral("KYC"));
    noRemark.accountStage = stage(3, QStringLiteral("FIRST_REVIEW"));
    users.append(noRemark);

    // An opened account whose wallet reply lacks its number and most amounts.
    DemoUser sparse = makeUser(QStringLiteral("100011"), QStringLiteral("Sparse Wallet"), QStringLiteral("sparse@quorvi.test"));
    sparse.openStatus = 1;
    sparse.kycStatus = 1;
    sparse.applicationStatus = 6;
    sparse.kycStage = stage(1, QStringLiteral("KYC"));
    sparse.accountStage = stage(1, QStringLiteral("SECOND_REVIEW"));
    // Built by hand, because wallet() would fill in the keys that are meant to be missing. The USD
    // profit is stated and stays; the USDT one may still be added by the wallet route.
    sparse.spotWallet = QJsonObject{{QStringLiteral("usdAmount"), QStringLiteral("1234.5")},
                                    {QStringLiteral("usdFloatingPnl"), QStringLiteral("-12.5")}};
    users.append(sparse);

    DemoUser kycReturned = makeUser(QStringLiteral("100010"), QStringLiteral("KYC Returned"), QStringLiteral("kycreturned@quorvi.test"));
    kycReturned.applicationStatus = 3;
    kycReturned.kycStage = stage(3, QStringLiteral("KYC"), QStringLiteral("The ID photo is blurred"));
    kycReturned.accountStage = stage(4, QStringLiteral("FIRST_REVIEW"));
    users.append(kycReturned);

    // An opened pilot: ranked in the pilot rankings, with a rank of its own.
    DemoUser pilot = makeUser(QStringLiteral("100012"), QStringLiteral("Aiko Pilot"), QStringLiteral("pilot@quorvi.test"));
    pilot.openStatus = 1;
    pilot.kycStatus = 1;
    pilot.applicationStatus = 6;
    // The pilot stage stays empty, so the pilot status route answers application status 0 and no
    // "pilot" object.
    pilot.openPilotStatus = 2;
    pilot.kycStage = stage(1, QStringLiteral("KYC"));
    pilot.accountStage = stage(1, QStringLiteral("SECOND_REVIEW"));
    users.append(pilot);

    // Pilot applications: one under review, one returned with a remark, one
    // returned with a remark of blanks only.
    const auto applicant = [&](const char *id, const char *name, const char *email, int pilotStatus, QJsonObject pilotStage) {
        DemoUser u = makeUser(QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(email));
        u.openStatus = 1;
        u.kycStatus = 1;
        u.applicationStatus = 6;
        u.hasBindBank = true;
        u.openPilotStatus = pilotStatus;
        u.kycStage = stage(1, QStringLiteral("KYC"));
        u.accountStage = stage(1, QStringLiteral("SECOND_REVIEW"));
        // A stage that is not empty makes the pilot status route answer application status 2 and
        // include the stage.
        u.pilotStage = pilotStage;
        users.append(u);
    };
    applicant("100021", "Pilot Applicant", "pilotreview@quorvi.test", 1, stage(0, QStringLiteral("PILOT")));
    // The blanks around the remark are deliberate data and are sent unchanged.
    applicant("100022", "Pilot Returned", "pilotreturned@quorvi.test", 3,
              stage(3, QStringLiteral("PILOT"), QStringLiteral("  The introduction is too short.  ")));
    applicant("100023", "Pilot Declined", "pilotdeclined@quorvi.test", 3, stage(3, QStringLiteral("PILOT"), QStringLiteral("   ")));
}

DemoUser *AccountState::userById(const QString &id)
{
    // The pointer leads into the list itself. Appending a user may move the elements, so look the
    // user up again instead of keeping it.
    for (DemoUser &u : users)
        if (u.id == id)
            return &u;
    return nullptr;
}

DemoUser *AccountState::userByEmail(const QString &email)
{
    for (DemoUser &u : users)
        if (u.email.compare(email, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

DemoUser *AccountState::userByAccount(const QString &username, int type)
{
    if (type == 0)
        return userByEmail(username);
    for (DemoUser &u : users)
        if (!u.mobile.isEmpty() && u.mobile == username)
            return &u;
    return nullptr;
}

QString AccountState::issueToken(const QString &userId)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Earlier tokens of the user stay valid, so several sessions can exist side by side. The id is
    // not checked here; a token for an unknown id finds nobody in userFor.
    tokens.insert(token, userId);
    return token;
}

DemoUser *AccountState::userFor(const RecordedRequest &request)
{
    const QString token = request.accessToken();
    // An absent credential, an unknown token and a token whose user does not exist all end in
    // nullptr, and the account routes answer each with sessionExpired.
    if (token.isEmpty() || !tokens.contains(token))
        return nullptr;
    return userById(tokens.value(token));
}

Reply sessionExpired()
{
    return Reply::businessError(10010, QStringLiteral("Session expired, please sign in again"), 401);
}

} // namespace quorvi::sandbox
