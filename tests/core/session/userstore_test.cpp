/*
 * Checks how a signed-in user's data is kept: login and token replies are parsed, saved through
 * UserStore into the key-value store and read back through UserStore or straight from the store by
 * key text. The fixture registers the stores and then looks UserStore up in the locator. Tests
 * about language or sign-out also add an AppStateController, because those paths act on it.
 * Credential checks run the flush task before they look at what was written.
 */
#include "sessionfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimeZone>

#include <set>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Malformed text or a non-object gives an empty object here, not an error, so a typo in a reply
// literal shows up as missing fields rather than as a parse failure.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

class UserStoreTest : public SessionFixture {
protected:
    // The base set-up comes first, then the stores, because the locator can't find UserStore until
    // it has been registered.
    void SetUp() override
    {
        SessionFixture::SetUp();
        store = registerStores();
        users = locator().find<UserStore>();
    }
    // An app state without its start hook, so that the test drives it.
    AppStateController *addAppState()
    {
        auto *app = new AppStateController(nullptr);
        // A fixed Korean device locale keeps the results independent of the machine that runs the
        // tests.
        app->setDeviceLocaleSource([] { return QLocale(QLocale::Korean, QLocale::SouthKorea); });
        locator().put(app);
        return app;
    }

    KeyValueStore *store = nullptr;
    UserStore *users = nullptr;
};

} // namespace

// The set folds equal texts together, so two keys that share one stored text lower the count.
// Adding or removing a key means changing the 53 as well.
TEST_F(UserStoreTest, KeyTableHas53DistinctKeys)
{
    std::set<QString> texts;
    for (const auto &k : userStoreKeys())
        texts.insert(QString::fromLatin1(k.text));
    EXPECT_EQ(texts.size(), 53u);
    EXPECT_EQ(userStoreKeyText(UserStoreKey::shortId), QStringLiteral("userInfo.userNumber"));
    EXPECT_EQ(userStoreKeyText(UserStoreKey::tokenExpiresIn), QStringLiteral("token.expiresIn"));
}

// Seeds three values, saves one reply and compares the store entry by entry. This covers
// conversions, such as id 10086 becoming text and exp 12.9 becoming 12, and the entries a save
// must leave alone.
TEST_F(UserStoreTest, SaveLoginInfoMapsTheReplyOntoTheSessionEntries)
{
    addAppState();
    users->writeUserValue(UserStoreKey::title, QStringLiteral("kept title"));
    users->writeUserValue(UserStoreKey::coinType, 100);
    users->writeUserValue(UserStoreKey::email, QStringLiteral("old@mail"));

    // The value types are mixed: tradeOrderBy holds a text, a number and a bool, which end up as
    // three texts, while birth arrives as text and is stored as a number.
    const LoginInfo info = LoginInfo::fromJson(parse(R"({
        "userInfo": {"id": 10086, "userNumber": 88001234, "nickName": "Ann", "role": 2, "language": "ja",
                     "exp": 12.9, "openStatus": 3, "kycStatus": 1, "openPilotStatus": 0, "hasBindBank": true},
        "securitySetting": {"twoStep": true, "ip": "10.0.0.1", "tradeOrderBy": ["Stock", 5, true],
                            "agree": true, "questionCompleted": true},
        "personalInfo": {"gender": 1, "birth": "946684800", "title": "Pilot", "titleIcon": "i.png",
                         "qrcode": "q", "fansNumber": 12, "countryText": null}
    })"));
    users->saveLoginInfo(info);

    struct Expect {
        UserStoreKey key;
        QJsonValue value; // undefined: absent
    };
    const Expect expected[] = {
        {UserStoreKey::id, QStringLiteral("10086")},
        {UserStoreKey::shortId, QStringLiteral("88001234")},
        {UserStoreKey::role, QStringLiteral("2")},
        {UserStoreKey::nickName, QStringLiteral("Ann")},
        {UserStoreKey::language, QStringLiteral("ja")},
        {UserStoreKey::exp, 12},
        {UserStoreKey::openStatus, 3},
        {UserStoreKey::hasBindBank, true},
        {UserStoreKey::twoStep, true},
        {UserStoreKey::ip, QStringLiteral("10.0.0.1")},
        {UserStoreKey::tradeOrderBy, QJsonArray{QStringLiteral("Stock"), QStringLiteral("5"), QStringLiteral("true")}},
        {UserStoreKey::gender, QStringLiteral("Male")},
        {UserStoreKey::birth, 946684800},
        {UserStoreKey::fansNumber, QStringLiteral("12")},
        // Not carried under these names by the reply's sections:
        {UserStoreKey::title, QStringLiteral("kept title")},
        {UserStoreKey::titleIcon, QJsonValue::Undefined},
        {UserStoreKey::agree, QJsonValue::Undefined},
        {UserStoreKey::qrcode, QJsonValue::Undefined},
        // Missing or null in the reply: the stored value stays.
        {UserStoreKey::email, QStringLiteral("old@mail")},
        {UserStoreKey::countryText, QJsonValue::Undefined},
        {UserStoreKey::coinType, 100},
        {UserStoreKey::token, QJsonValue::Undefined},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(userStoreKeyText(e.key).toStdString());
        // A missing entry becomes Undefined, so absent keys go through the same comparison as
        // present ones. A stored null would not pass as absent.
        EXPECT_EQ(store->value(userStoreKeyText(e.key)).value_or(QJsonValue::Undefined), e.value);
    }
    auto *app = locator().find<AppStateController>();
    // The bare language ja becomes the full locale ja_JP, which is both applied and stored under
    // the app's own key, while userInfo.language keeps the short form.
    EXPECT_EQ(app->locale().name(), QStringLiteral("ja_JP"));
    EXPECT_EQ(store->readText(QStringLiteral("AppStateStoreKey.locale")), QStringLiteral("ja_JP"));
}

// Each case saves a reply with at most one personalInfo field over a seeded gender. A field the
// reply lacks must leave its entry untouched, and a birth that can't be read must not create one.
TEST_F(UserStoreTest, GenderCodesAndBirthForms)
{
    struct Case {
        const char *personalInfo;
        QJsonValue gender; // expected stored value, undefined = left as before
        QJsonValue birth;
    };
    // 1.7 counts as 1 and gives Male; rounding it to 2 would give Female, so this case pins
    // truncation. 946684800999 is taken as milliseconds and stored as 946684800 seconds, while the
    // text -1 means one second before 1970.
    const Case cases[] = {
        {R"({"gender": 1})", QStringLiteral("Male"), QJsonValue::Undefined},
        {R"({"gender": 2})", QStringLiteral("Female"), QJsonValue::Undefined},
        {R"({"gender": 0})", QStringLiteral("Female"), QJsonValue::Undefined},
        {R"({"gender": 1.7})", QStringLiteral("Male"), QJsonValue::Undefined},
        {R"({})", QStringLiteral("before"), QJsonValue::Undefined},
        {R"({"birth": 946684800})", QStringLiteral("before"), 946684800},
        {R"({"birth": "946684800999"})", QStringLiteral("before"), 946684800},
        {R"({"birth": "-1"})", QStringLiteral("before"), -1},
        {R"({"birth": "not a time"})", QStringLiteral("before"), QJsonValue::Undefined},
        {R"({"birth": ""})", QStringLiteral("before"), QJsonValue::Undefined},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.personalInfo);
        // Without this, a birth stored by an earlier case would still be there in later cases that
        // expect none.
        users->clearUserValues();
        users->writeUserValue(UserStoreKey::gender, QStringLiteral("before"));
        const QByteArray json = QByteArray(R"({"personalInfo": )") + c.personalInfo + "}";
        users->saveLoginInfo(LoginInfo::fromJson(QJsonDocument::fromJson(json).object()));
        EXPECT_EQ(store->value(QStringLiteral("personalInfo.gender")).value_or(QJsonValue::Undefined), c.gender);
        EXPECT_EQ(store->value(QStringLiteral("personalInfo.birth")).value_or(QJsonValue::Undefined), c.birth);
    }
}

// The login info's JSON form writes the birth as whole epoch seconds; dates
// before 1938-04-24 need a sign and 10 digits and must not read back as
// milliseconds of late 1969, nor far dates (11 digits of seconds) as
// milliseconds at all.
TEST(LoginInfoJson, BirthDatesReadBackThroughTheJsonForm)
{
    // The dates sit around the digit limits: 1938-04-23 is -1000166400 seconds, a sign and 10
    // digits, while 1600-01-01 and 2300-01-01 are -11676096000 and 10413792000, with 11 digits.
    // 1969-12-31 is just -86400.
    const QDate dates[] = {QDate(1600, 1, 1), QDate(1900, 1, 1), QDate(1930, 1, 1), QDate(1938, 4, 23),
                           QDate(1969, 12, 31), QDate(1990, 1, 1), QDate(2300, 1, 1)};
    for (const QDate &date : dates) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const QDateTime birth(date, QTime(0, 0), QTimeZone::utc());
        LoginInfo info;
        info.personalInfo = LoginPersonalInfo{};
        info.personalInfo->birth = birth;
        const LoginInfo back = LoginInfo::fromJson(info.toJson());
        // Stops the test if either optional is empty, because the next line dereferences both.
        ASSERT_TRUE(back.personalInfo && back.personalInfo->birth);
        EXPECT_EQ(back.personalInfo->birth->toMSecsSinceEpoch(), birth.toMSecsSinceEpoch());
    }
    // What the server sends reads the same: 1930-01-01 as seconds text and
    // number, and as milliseconds.
    for (const char *json : {R"({"birth": "-1262304000"})", R"({"birth": -1262304000})",
                             R"({"birth": "-1262304000000"})"}) {
        SCOPED_TRACE(json);
        const QByteArray reply = QByteArray(R"({"personalInfo": )") + json + "}";
        const LoginInfo info = LoginInfo::fromJson(QJsonDocument::fromJson(reply).object());
        ASSERT_TRUE(info.personalInfo && info.personalInfo->birth);
        // The three spellings must give the same instant: -1262304000 seconds times 1000 is the
        // millisecond value sent in the third.
        EXPECT_EQ(info.personalInfo->birth->toMSecsSinceEpoch(), -1'262'304'000'000LL);
    }
}

// fr is not a supported language, so the locale falls back to the device's. No locale is stored,
// which leaves the app following the device, yet the user's language entry still takes the reply's
// text.
TEST_F(UserStoreTest, UnknownLanguageFollowsTheDevice)
{
    auto *app = addAppState();
    users->saveLoginInfo(LoginInfo::fromJson(parse(R"({"userInfo": {"language": "fr"}})")));
    EXPECT_TRUE(app->followsDeviceLocale());
    EXPECT_EQ(app->locale().name(), QStringLiteral("ko_KR")) << "the device is Korean, a supported language";
    EXPECT_FALSE(store->contains(QStringLiteral("AppStateStoreKey.locale")));
    EXPECT_EQ(store->readText(QStringLiteral("userInfo.language")), QStringLiteral("fr")) << "the reply's text is written last";
}

TEST_F(UserStoreTest, RecordsWithWrongTypesFailToRead)
{
    // One wrong field makes the whole read throw instead of being skipped. gender must be a
    // number, although birth may also come as text, and twoStep doesn't take 1 for true.
    const char *badLoginInfo[] = {
        R"({"userInfo": {"exp": "12"}})",
        R"({"userInfo": {"hasBindBank": "yes"}})",
        R"({"userInfo": "text"})",
        R"({"securitySetting": {"tradeOrderBy": "Stock"}})",
        R"({"securitySetting": {"twoStep": 1}})",
        R"({"personalInfo": {"gender": "1"}})",
    };
    for (const char *json : badLoginInfo) {
        SCOPED_TRACE(json);
        EXPECT_THROW(LoginInfo::fromJson(parse(json)), std::invalid_argument);
    }
    EXPECT_NO_THROW(LoginInfo::fromJson(parse(R"({"userInfo": null, "personalInfo": {}})")));

    const char *badTokens[] = {
        R"({"refresh_token": "r", "token_type": "bearer", "expires_in": 3600})",
        R"({"access_token": 1, "refresh_token": "r", "token_type": "bearer", "expires_in": 3600})",
        R"({"access_token": "a", "refresh_token": "r", "token_type": "bearer", "expires_in": "3600"})",
        R"({"access_token": "a", "refresh_token": "r", "token_type": "bearer"})",
    };
    for (const char *json : badTokens) {
        SCOPED_TRACE(json);
        EXPECT_THROW(OAuthToken::fromJson(parse(json)), std::invalid_argument);
    }
}

TEST_F(UserStoreTest, SaveTokenAndTheShortcuts)
{
    const OAuthToken token = OAuthToken::fromJson(
        parse(R"({"access_token": "acc", "refresh_token": "ref", "token_type": "bearer", "expires_in": 3600})"));
    users->saveToken(token);
    EXPECT_EQ(users->accessToken(), QStringLiteral("acc"));
    EXPECT_EQ(users->refreshToken(), QStringLiteral("ref"));
    EXPECT_EQ(users->tokenType(), QStringLiteral("bearer"));
    EXPECT_EQ(users->readUserValue<int>(UserStoreKey::tokenExpiresIn), 3600);
    // Tokens alone are not a session: the answer turns true once the user id is stored as well.
    EXPECT_FALSE(users->hasStoredSession()) << "no user id yet";
    users->writeUserValue(UserStoreKey::id, QStringLiteral("7"));
    EXPECT_TRUE(users->hasStoredSession());
    // Credentials are written by a task, which has to finish before the record is compared. The
    // record holds the user id and both tokens, but not the token type or the expiry.
    runTask(store->flushCredentials());
    EXPECT_EQ(credentialSession(), (QJsonObject{{"userId", "7"}, {"accessToken", "acc"}, {"refreshToken", "ref"}}));
}

TEST_F(UserStoreTest, WrongTypesReadAsTheDefault)
{
    // These values go straight to the store, because UserStore refuses a value whose type differs
    // from the key's.
    store->setValue(QStringLiteral("userInfo.hasBindBank"), QStringLiteral("yes"));
    store->setValue(QStringLiteral("userInfo.openStatus"), QStringLiteral("3"));
    store->setValue(QStringLiteral("AppStateStoreKey.soundEffects"), 0);
    store->setValue(QStringLiteral("AppStateStoreKey.marketFlashIntensity"), QStringLiteral("0.9"));
    EXPECT_FALSE(users->readUserValueOr<bool>(UserStoreKey::hasBindBank, [] { return false; }));
    // The text 3 is not converted to the number 3; the fallback is called instead and supplies -1.
    EXPECT_EQ(users->readUserValueOr<int>(UserStoreKey::openStatus, [] { return -1; }), -1);
    // The stored 0 is not a bool, so it doesn't count as off and sound effects read as enabled.
    EXPECT_TRUE(readSoundEffectsEnabled(*store));
    EXPECT_DOUBLE_EQ(readMarketFlashIntensity(*store), 0.38);
    writeMarketFlashIntensity(*store, 7.5);
    EXPECT_DOUBLE_EQ(readMarketFlashIntensity(*store), 1.0);
    // A write of another type than the key's is refused.
    users->writeUserValue(UserStoreKey::openStatus, QStringLiteral("3"));
    EXPECT_EQ(store->readText(QStringLiteral("userInfo.openStatus")), QStringLiteral("3")) << "left as it was";
    users->writeUserValue(UserStoreKey::openStatus, 4);
    EXPECT_EQ(users->readUserValue<int>(UserStoreKey::openStatus), 4);
}

TEST_F(UserStoreTest, ClearRemovesTheSessionEntriesOnly)
{
    for (const auto &k : userStoreKeys())
        store->setValue(QString::fromLatin1(k.text), QStringLiteral("x"));
    // These four entries lie outside the key table and must outlive the clearing. Any further
    // survivor would break the count of 4 below.
    store->setValue(QStringLiteral("AppStateStoreKey.locale"), QStringLiteral("ja_JP"));
    store->setValue(QStringLiteral("debug.openDevApi"), true);
    store->setValue(QStringLiteral("pilot_search_history"), QJsonArray{QStringLiteral("a")});
    store->setValue(loginLaunchMarkerKey(QStringLiteral("7")), QStringLiteral("2024-01-01"));
    users->clearUserValues();
    for (const auto &k : userStoreKeys())
        EXPECT_FALSE(store->contains(QString::fromLatin1(k.text))) << k.text;
    EXPECT_EQ(store->keys().size(), 4);
    runTask(store->flushCredentials());
    EXPECT_TRUE(credentials->entries().empty());
}

TEST_F(UserStoreTest, ReadOrSignOutSignsOutOnce)
{
    auto *app = addAppState();
    // The user is signed in before the spy is attached, so it counts just the changes caused by
    // the reads.
    app->setUserId(QStringLiteral("7"));
    app->setIsSignedIn(true);
    QSignalSpy signedIn(app, &AppStateController::isSignedInChanged);
    EXPECT_EQ(users->readUserValueOrSignOut(QStringLiteral("userInfo.id")), QString());
    EXPECT_FALSE(app->isSignedIn());
    // The first read already signed the user out, so this one must not emit the change again.
    EXPECT_EQ(users->readUserValueOrSignOut(QStringLiteral("userInfo.id")), QString());
    EXPECT_EQ(signedIn.count(), 1);
}

TEST_F(UserStoreTest, DailyMarkersArePerUser)
{
    // The user id is part of the key and the date is the value, so a user has one entry and the
    // marker counts as set just for the date it holds.
    writeDeviceInfoMarker(*store, QStringLiteral("7"), QStringLiteral("2024-05-01"));
    EXPECT_TRUE(isDeviceInfoMarkerSet(*store, QStringLiteral("7"), QStringLiteral("2024-05-01")));
    EXPECT_FALSE(isDeviceInfoMarkerSet(*store, QStringLiteral("8"), QStringLiteral("2024-05-01")));
    EXPECT_FALSE(isDeviceInfoMarkerSet(*store, QStringLiteral("7"), QStringLiteral("2024-05-02")));
    EXPECT_EQ(store->readText(QStringLiteral("page.deviceInfoSentDate.7")), QStringLiteral("2024-05-01"));
    // 23:30 at UTC-5 is already the next day in UTC.
    const QDateTime late(QDate(2024, 5, 1), QTime(23, 30), QTimeZone(-5 * 3600));
    EXPECT_EQ(serverDateMarkerText(late), QStringLiteral("2024-05-02"));
    // Without a server time there is no marker text, rather than one made from the local clock.
    EXPECT_EQ(serverDateMarkerText(std::nullopt), std::nullopt);
}
