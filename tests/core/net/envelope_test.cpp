// The two envelopes, their readers and the texts of transport failures.
#include "apiresponse.h"
#include "httpclient.h"
#include "redact.h"
#include "translationtable.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// Turns a JSON literal into the object the parsers take. It uses EXPECT because ASSERT cannot be
// used in a function that returns a value; a broken literal therefore marks the test as failed and
// goes on with an empty object.
QJsonObject obj(const char *json)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json));
    EXPECT_TRUE(d.isObject()) << json;
    return d.object();
}

// A small model for the envelope readers. A missing field falls back to its default, while a field
// of the wrong type makes the read fail, as the "size":"2" case below expects.
struct Item {
    QString name;
    int size = 0;
    static Item fromJson(const QJsonObject &o)
    {
        return Item{jsonText(o, u"name").value_or(QString()), jsonInt(o, u"size").value_or(0)};
    }
    QJsonObject toJson() const { return {{QStringLiteral("name"), name}, {QStringLiteral("size"), size}}; }
};

// Expects an unreadable envelope: ApiError -2 with its translated text.
template <typename F>
void expectUnreadable(F &&parse, const char *what)
{
    // Only ApiError is caught, so another exception type leaves the helper and fails the test. The
    // text is compared with translate() at run time and therefore holds with or without a locale.
    try {
        parse();
        ADD_FAILURE() << "parsed: " << what;
    } catch (const ApiError &e) {
        EXPECT_EQ(e.code, -2) << what;
        EXPECT_EQ(e.msg, translate(QStringLiteral("api_unknownResponse"))) << what;
    }
}

TEST(ApiEnvelope, ReadsCodeDataAndMsgWithTheirDefaults)
{
    const auto full = parseApiResponse<Item>(obj(R"({"code":0,"data":{"name":"a","size":2.9},"msg":"ok"})"));
    EXPECT_EQ(full.code, 0);
    ASSERT_TRUE(full.data);
    EXPECT_EQ(full.data->name, QStringLiteral("a"));
    EXPECT_EQ(full.data->size, 2); // ints cut their fraction
    EXPECT_EQ(full.msg, QStringLiteral("ok"));

    // An explicit null counts as no data and is no error. A missing msg reads as empty text;
    // QString's comparison treats null and empty alike.
    const auto bare = parseApiResponse<Item>(obj(R"({"data":null})"));
    EXPECT_EQ(bare.code, 100000); // a missing code is no success
    EXPECT_FALSE(bare.data);
    EXPECT_EQ(bare.msg, QString());

    const auto list = parseApiResponse<QList<Item>>(obj(R"({"code":0,"data":[{"name":"x"},{"name":"y"}]})"));
    ASSERT_EQ(list.data->size(), 2);
    EXPECT_EQ(list.data->at(1).name, QStringLiteral("y"));
    EXPECT_EQ(*parseApiResponse<QString>(obj(R"({"code":0,"data":"ticket-1"})")).data, QStringLiteral("ticket-1"));
    EXPECT_TRUE(*parseApiResponse<bool>(obj(R"({"code":0,"data":true})")).data);

    // The reader can also be passed in as a function. The non-zero code 7 does not make the parser
    // throw, and the data is still read, so callers must look at the code themselves.
    const auto viaFactory = parseApiResponse<Item>(obj(R"({"code":7,"data":{"name":"f"}})"),
                                                   std::function<Item(const QJsonObject &)>(&Item::fromJson));
    EXPECT_EQ(viaFactory.code, 7);
    EXPECT_EQ(viaFactory.data->name, QStringLiteral("f"));
    // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever order
    // toJson inserts them in.
    EXPECT_EQ(full.toJson().keys(), (QStringList{"code", "data", "msg"}));
}

TEST(ApiEnvelope, WrongTypesAreUnreadable)
{
    // Each literal breaks one rule. The envelope's code is stricter than a model's int: size 2.9
    // is cut to 2 above, but cutting a code of 0.5 would give 0 and make the reply look like an
    // ordinary one.
    const char *cases[] = {
        R"({"code":"0","data":{}})",        // code as text
        R"({"code":0.5,"data":{}})",        // code with a fraction
        R"({"code":0,"msg":5})",            // msg as a number
        R"({"code":0,"data":"text"})",      // a model needs an object
        R"({"code":0,"data":{"size":"2"}})", // a field of the wrong type
    };
    for (const char *c : cases)
        expectUnreadable([&] { parseApiResponse<Item>(obj(c)); }, c);
    // One element that is no object refuses the whole list; it is not skipped.
    expectUnreadable([&] { parseApiResponse<QList<Item>>(obj(R"({"code":0,"data":[1]})")); }, "list of numbers");
    expectUnreadable([&] { parseApiResponse<bool>(obj(R"({"code":0,"data":"true"})")); }, "bool as text");
}

TEST(LegacyEnvelope, UnwrapsDataWithExactlyOneKey)
{
    // The single key's value replaces data before the reader runs, so the list reader gets the
    // array and not the object around it. The key's name does not matter: it is "list" here and
    // "item" further down.
    const auto list = parseLegacyApiResponse<QList<Item>>(
        obj(R"({"code":200,"data":{"list":[{"name":"a"}]},"message":"ok","success":true})"));
    ASSERT_TRUE(list.data);
    EXPECT_EQ(list.data->size(), 1);
    EXPECT_EQ(list.code, 200);
    EXPECT_EQ(list.message, QStringLiteral("ok"));
    EXPECT_TRUE(list.success);

    // Two keys: the whole object goes to the model's reader.
    const auto two = parseLegacyApiResponse<Item>(
        obj(R"({"code":200,"data":{"name":"b","size":3},"message":"","success":true})"));
    EXPECT_EQ(two.data->name, QStringLiteral("b"));
    EXPECT_EQ(two.data->size, 3);

    // No key: the empty object stays.
    const auto none = parseLegacyApiResponse<QJsonObject>(obj(R"({"code":0,"data":{},"message":"","success":false})"));
    // With nothing to unwrap, data is present but empty, unlike a null data in the other envelope.
    // The false success flag does not make the parser throw either.
    ASSERT_TRUE(none.data);
    EXPECT_TRUE(none.data->isEmpty());

    // One key holding an object is read by the model's reader.
    const auto inner = parseLegacyApiResponse<Item>(
        obj(R"({"code":0,"data":{"item":{"name":"c"}},"message":"","success":true})"));
    // The reader sees {"name":"c"}. Without the unwrapping it would look for "name" beside "item",
    // find none and quietly answer an empty name.
    EXPECT_EQ(inner.data->name, QStringLiteral("c"));
}

TEST(LegacyEnvelope, RequiresItsFourFields)
{
    // Unlike parseApiResponse, this reader fills in no defaults for a missing field. A bare array
    // as data is refused as well; a list has to sit under a key, as in the test above.
    const char *cases[] = {
        R"({"data":{},"message":"","success":true})",          // no code
        R"({"code":0,"data":{},"success":true})",              // no message
        R"({"code":0,"data":{},"message":""})",                // no success
        R"({"code":0,"data":[],"message":"","success":true})", // data not an object
        R"({"code":0,"message":"","success":true})",           // no data
    };
    for (const char *c : cases)
        expectUnreadable([&] { parseLegacyApiResponse<QJsonObject>(obj(c)); }, c);
}

// Every transport kind and status gets its own text; an envelope's msg wins.
TEST(NetworkErrorText, EachKindAndStatusHasItsMessage)
{
    // The fields kind, status and body are the input; code, text and unauthorized are what the
    // resulting error must show.
    struct Case {
        FailureKind kind;
        int status;
        QByteArray body;
        int code;
        QString text;
        bool unauthorized;
    };
    const auto t = [](const char *k) { return translate(QLatin1String(k)); };
    // Transport failures go in with status -2 and must come out with code -1, so the status is not
    // simply copied. For a 401 the body's code decides the subtype: 10010 and 10016 give
    // UnauthorizedError, 1 does not, yet the error's code stays 401 in all three. An empty msg
    // falls back to the status text, and 503 gets the general api_badResponse. A body that is no
    // JSON keeps the HTTP status, but JSON with an unreadable code, as in the 418 row, gives -2.
    const Case cases[] = {
        {FailureKind::connectionTimeout, -2, {}, -1, t("api_connectionTimeout"), false},
        {FailureKind::sendTimeout, -2, {}, -1, t("api_sendTimeout"), false},
        {FailureKind::receiveTimeout, -2, {}, -1, t("api_receiveTimeout"), false},
        {FailureKind::cancel, -2, {}, -1, t("api_cancel"), false},
        {FailureKind::connectionError, -2, {}, -1, t("api_connectionError"), false},
        {FailureKind::unknown, -2, {}, -1, t("api_unknownNetwork"), false},
        {FailureKind::badResponse, 400, "<html>400</html>", 400, t("api_400"), false},
        {FailureKind::badResponse, 401, R"({"code":10010})", 401, t("api_401"), true},
        {FailureKind::badResponse, 401, R"({"code":10016,"msg":"Signed in elsewhere"})", 401, "Signed in elsewhere", true},
        {FailureKind::badResponse, 401, R"({"code":1,"msg":""})", 401, t("api_401"), false},
        {FailureKind::badResponse, 403, {}, 403, t("api_403"), false},
        {FailureKind::badResponse, 404, "not json", 404, t("api_404"), false},
        {FailureKind::badResponse, 500, R"({"code":500,"msg":"db down"})", 500, "db down", false},
        {FailureKind::badResponse, 502, "<html><body>Bad Gateway</body></html>", 502, t("api_502"), false},
        {FailureKind::badResponse, 503, "<html/>", 503, t("api_badResponse"), false},
        {FailureKind::badResponse, 418, R"({"code":"x"})", -2, t("api_unknownResponse"), false},
    };
    for (const Case &c : cases) {
        HttpFailure f;
        f.kind = c.kind;
        f.status = c.status;
        f.body = c.body;
        const auto err = describeNetworkError(f);
        EXPECT_EQ(err->code, c.code) << c.status << " " << c.body.constData();
        EXPECT_EQ(err->msg, c.text) << c.status << " " << c.body.constData();
        // The error is returned through a pointer, so its real type survives and can be tested
        // with dynamic_cast.
        EXPECT_EQ(dynamic_cast<UnauthorizedError *>(err.get()) != nullptr, c.unauthorized) << c.body.constData();
        // Compares both directions: each -1 must be a NetworkError, and an answer from the server,
        // even an unreadable one with code -2, must not be.
        EXPECT_EQ(c.code == -1, dynamic_cast<NetworkError *>(err.get()) != nullptr);
    }

    // A certificate failure stands outside the table because its text is the transport's own
    // message and not a translated one.
    HttpFailure tls;
    tls.kind = FailureKind::badCertificate;
    tls.transportMessage = QStringLiteral("SSL handshake failed");
    EXPECT_EQ(describeNetworkError(tls)->msg, QStringLiteral("SSL handshake failed"));
}

TEST(NetworkErrorText, RaiseKeepsTheSubtype)
{
    HttpFailure f;
    f.kind = FailureKind::badResponse;
    f.status = 401;
    f.body = R"({"code":10010})";
    // raise() must throw the object's real type. A plain throw of the dereferenced pointer would
    // copy only the static type, and handlers for the subtype would no longer match.
    EXPECT_THROW(describeNetworkError(f)->raise(), UnauthorizedError);
    // Status 401 and the body with 10010 are still set, yet the result is a NetworkError: the kind
    // is decisive, and the leftover fields are not consulted for the type.
    f.kind = FailureKind::connectionError;
    EXPECT_THROW(describeNetworkError(f)->raise(), NetworkError);
}

TEST(LogRedaction, MasksSecretsButKeepsTheShape)
{
    // The key "code" occurs twice: the envelope's number 0 must stay readable, while the text
    // "123456" inside data must go. The password sits in an object within a list, so masking has
    // to descend through both.
    const QString json = redactedBody(
        R"({"code":0,"data":{"access_token":"A1","token_type":"Bearer","list":[{"password":"p","name":"n"}],"otpCode":"1","code":"123456"}})");
    // The password is searched for with its quotes because a bare p also occurs in key names.
    for (const char *secret : {"A1", "Bearer", "\"p\"", "123456"})
        EXPECT_FALSE(json.contains(QLatin1String(secret))) << secret << " in " << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String("\"name\":\"n\"")));
    EXPECT_TRUE(json.contains(QLatin1String("\"code\":0")));

    const QString form = redactedBody("username=a%40b.c&password=S3cret%21&grant_type=password&captchaCode=77");
    EXPECT_FALSE(form.contains(QLatin1String("S3cret")));
    EXPECT_FALSE(form.contains(QLatin1String("77")));
    EXPECT_FALSE(form.contains(QLatin1String("a@b.c"))) << form.toStdString();
    // Here "password" is the value of grant_type and not a key, so it stays.
    EXPECT_TRUE(form.contains(QLatin1String("grant_type=password")));
    // The body contains an "=" but is not taken for a form. Nothing of it is shown except its
    // length: 6 + 13 + 7 = 26 bytes.
    EXPECT_EQ(redactedBody("<html>token=abc def</html>"), QStringLiteral("(26 bytes, not JSON)"));
}

// Personal data is masked wherever it stands: e-mail addresses, mobile
// numbers and account numbers, under any key and inside longer texts.
TEST(LogRedaction, MasksEmailAddressesMobileNumbersAndAccountNumbers)
{
    // The addresses and numbers stand under telling keys, under neutral ones such as "contact",
    // within a sentence and in a list. The mobile value is a JSON number, so masking only strings
    // would miss it.
    const QString json = redactedBody(R"({"code":0,"data":{"email":"ann@mail.example","contact":"+81 90-1234-5678",)"
                                      R"("note":"paid by bob.smith@bank.example from 1234567890123","bankAccount":"DE89370400440532013000",)"
                                      R"("mobile":9012345678,"amount":"12.50","ticker":"AAPL","orderId":42,"list":["carol@x.example"]}})");
    // Several entries are fragments, such as "ann@" and "mail.example", so a value that is masked
    // only in part fails too.
    for (const char *secret : {"ann@", "mail.example", "1234-5678", "bob.smith", "bank.example", "1234567890123",
                               "DE89370400440532013000", "9012345678", "carol"})
        EXPECT_FALSE(json.contains(QLatin1String(secret))) << secret << " in " << json.toStdString();
    // The other side of the rule: amounts, tickers, short ids and the words around a masked value
    // must survive, or the log would no longer tell what happened.
    for (const char *kept : {"\"amount\":\"12.50\"", "\"ticker\":\"AAPL\"", "\"orderId\":42", "paid by"})
        EXPECT_TRUE(json.contains(QLatin1String(kept))) << kept << " in " << json.toStdString();
    // Plain text takes the same masking without any JSON. Each hit becomes three asterisks
    // whatever its length, and the comma after the address is not swallowed.
    EXPECT_EQ(redactedText(QStringLiteral("Deposit for ann@mail.example, call +819012345678")),
              QStringLiteral("Deposit for ***, call ***"));
}

} // namespace
