// The credential validators as tables: each row a value and the key of the
// text it must give ("" when it passes).
#include "accountinput.h"
#include "credentialvalidators.h"
#include "translationtable.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The value is a QVariant so that one table can hold texts, booleans, phone maps and an invalid
// QVariant, which stands for an absent value.
struct Row {
    const char *what;
    QVariant value;
    const char *expectedKey; // "" = passes
};

// Translates the key at the moment of the call, in the language then set, so the tables hold keys
// and do not depend on the wording. The key must not be null, as its first character is read.
QString expected(const char *key)
{
    return *key ? translate(QString::fromLatin1(key)) : QString();
}

// The translation locale is shared by the whole process and some tests change it. Each test
// therefore starts in US English and clears the setting afterwards, so the order of the tests does
// not matter.
class ValidatorsTest : public ::testing::Test {
protected:
    void SetUp() override { setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { clearTranslationLocale(); }
    const CredentialValidators &v = *CredentialValidators::instance();
};

// Uses EXPECT, so one bad row does not hide those after it, and prints the row's name. The
// function parameter lets validators with other signatures, such as the one with two passwords,
// use the same loop.
void check(const std::vector<Row> &rows, const std::function<QString(const QVariant &)> &validate)
{
    for (const Row &r : rows)
        EXPECT_EQ(validate(r.value), expected(r.expectedKey)) << r.what;
}

// The length, 8 to 16, is checked before the format: an empty value breaks both rules and gets the
// length text. Letters and digits count only if they are ASCII, so a test based on Unicode classes
// would wrongly accept the full-width digit.
TEST_F(ValidatorsTest, Password)
{
    check({
              {"8 characters, upper, lower, digit", QStringLiteral("Abcdefg1"), ""},
              {"16 characters", QStringLiteral("Abcdefgh12345678"), ""},
              {"7 characters", QStringLiteral("Abcdef1"), "errorTip_passwordLength"},
              {"17 characters", QStringLiteral("Abcdefgh123456789"), "errorTip_passwordLength"},
              {"empty", QString(), "errorTip_passwordLength"},
              {"absent", QVariant(), "errorTip_passwordLength"},
              {"no upper-case letter", QStringLiteral("abcdefg1"), "errorTip_passwordFormat"},
              {"no lower-case letter", QStringLiteral("ABCDEFG1"), "errorTip_passwordFormat"},
              {"no digit", QStringLiteral("Abcdefgh"), "errorTip_passwordFormat"},
              {"a symbol", QStringLiteral("Abcdef1!"), "errorTip_passwordFormat"},
              {"an inner space", QStringLiteral("Abcd efg1"), "errorTip_passwordFormat"},
              {"a non-ASCII letter", QStringLiteral("Äbcdefg1"), "errorTip_passwordFormat"},
              {"a full-width digit", QStringLiteral("Abcdefg１"), "errorTip_passwordFormat"},
              // Blanks around the value are removed before both checks.
              {"blanks around it", QStringLiteral(" Abcdefg1 "), ""},
              {"a trailing line break", QStringLiteral("Abcdefg1\n"), ""},
              {"17 long with its blanks, 13 without", QStringLiteral("  Abcdefgh12345  "), ""},
              {"7 long without its blanks", QStringLiteral("  Abcdef1  "), "errorTip_passwordLength"},
              {"17 long without its blanks", QStringLiteral(" Abcdefgh123456789 "), "errorTip_passwordLength"},
              {"blanks only", QStringLiteral("          "), "errorTip_passwordLength"},
          },
          [&](const QVariant &x) { return v.validatePassword(x); });
}

// Unlike a password, an e-mail is not trimmed, so a leading blank is a format error. A missing
// value gets the "required" text and not the format one. The last label may have 2 to 6 letters:
// "jp" and "museum" pass, 1 and 7 letters do not.
TEST_F(ValidatorsTest, Email)
{
    check({
              {"plain", QStringLiteral("demo@quorvi.test"), ""},
              {"several labels with hyphens", QStringLiteral("first.last-x_y@mail-1.sub-domain.co.jp"), ""},
              {"last label of 6", QStringLiteral("a@b.museum"), ""},
              {"empty", QString(), "errorTip_required"},
              {"absent", QVariant(), "errorTip_required"},
              {"last label of 1", QStringLiteral("a@b.c"), "errorTip_emailFormat"},
              {"last label of 7", QStringLiteral("a@b.abcdefg"), "errorTip_emailFormat"},
              {"plus in the local part", QStringLiteral("demo+x@quorvi.test"), "errorTip_emailFormat"},
              {"no at sign", QStringLiteral("demo.quorvi.test"), "errorTip_emailFormat"},
              {"two at signs", QStringLiteral("a@b@c.de"), "errorTip_emailFormat"},
              {"leading blank is not trimmed", QStringLiteral(" demo@quorvi.test"), "errorTip_emailFormat"},
              {"no domain label", QStringLiteral("demo@.test"), "errorTip_emailFormat"},
          },
          [&](const QVariant &x) { return v.validateEmail(x); });
}

TEST_F(ValidatorsTest, PhoneRequiredAndOtherChecks)
{
    // Builds the map a phone field delivers. The country is present in each of these, so only the
    // number decides the result.
    const auto phone = [](const QString &number) {
        return QVariant(QVariantMap{{QStringLiteral("isoCode"), QStringLiteral("JP")},
                                    {QStringLiteral("dialPrefix"), QStringLiteral("+81")},
                                    {QStringLiteral("number"), number}});
    };
    // This validator asks only whether there is a number, not whether it is a plausible one: "1"
    // passes.
    check({
              {"a country and digits", phone(QStringLiteral("9012345678")), ""},
              {"any non-empty number", phone(QStringLiteral("1")), ""},
              {"a country and no digits", phone(QString()), "errorTip_required"},
              {"absent", QVariant(), "errorTip_required"},
          },
          [&](const QVariant &x) { return v.validatePhoneRequired(x); });
    // The general check does not trim: two blanks count as a value, though a password of blanks is
    // refused.
    check({
              {"text", QStringLiteral("x"), ""},
              {"blanks only", QStringLiteral("  "), ""},
              {"empty", QString(), "errorTip_required"},
              {"absent", QVariant(), "errorTip_required"},
          },
          [&](const QVariant &x) { return v.validateRequired(x); });
    // Only a real boolean true is accepted. QVariant would convert the text "true" to true, so the
    // validator must look at the type and not just call toBool().
    check({
              {"true", true, ""},
              {"false", false, "errorTip_acceptCheck"},
              {"absent", QVariant(), "errorTip_acceptCheck"},
              {"the text true", QStringLiteral("true"), "errorTip_acceptCheck"},
          },
          [&](const QVariant &x) { return v.validateAccepted(x); });
}

TEST_F(ValidatorsTest, PasswordsEqual)
{
    const QString pw = QStringLiteral("Abcdefg1");
    // The comparison is exact: a trailing blank makes the repeated password a different one,
    // although validatePassword() would ignore it.
    check({
              {"the same", pw, ""},
              {"another", QStringLiteral("Abcdefg2"), "errorTip_passwordEqual"},
              {"the same with a blank", pw + QLatin1Char(' '), "errorTip_passwordEqual"},
              {"empty", QString(), "errorTip_passwordEqual"},
          },
          [&](const QVariant &x) { return v.validatePasswordsEqual(x, pw); });
    // Being equal is not enough. Two identical values that hold nothing but blanks are still
    // refused.
    EXPECT_EQ(v.validatePasswordsEqual(QStringLiteral("   "), QStringLiteral("   ")), expected("errorTip_passwordEqual"));
}

TEST_F(ValidatorsTest, TextsFollowTheLanguageAtEachValidation)
{
    // The first text is kept as a plain string, so the change of language cannot alter it. The
    // second call must look the text up again; a text cached by the validator would come back in
    // English.
    const QString english = v.validateEmail(QString());
    setTranslationLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString japanese = v.validateEmail(QString());
    EXPECT_EQ(english, QStringLiteral("This field is required"));
    EXPECT_NE(japanese, english);
    // An empty text would also differ from the English one, so the comparison above needs this
    // check beside it.
    EXPECT_FALSE(japanese.isEmpty());
}

// The format message names the rule applied: an upper-case letter, a
// lower-case letter and a digit, in every language.
TEST_F(ValidatorsTest, ThePasswordFormatMessageNamesEachRequirement)
{
    // The words are searched for as parts of the message, so the rest of the sentence may change.
    // The Chinese row is set up with China as its territory, yet the words expected are in
    // traditional characters.
    struct Case {
        QLocale locale;
        QStringList words;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), {"upper-case", "lower-case", "digit"}},
        {QLocale(QLocale::Japanese, QLocale::Japan), {"大文字", "小文字", "数字"}},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), {"대문자", "소문자", "숫자"}},
        {QLocale(QLocale::Chinese, QLocale::China), {"大寫", "小寫", "數字"}},
    };
    for (const Case &k : cases) {
        setTranslationLocale(k.locale);
        // "abcdefg1" has 8 characters and passes the length check, so the text returned is the
        // format message.
        const QString text = v.validatePassword(QStringLiteral("abcdefg1"));
        for (const QString &word : k.words)
            EXPECT_TRUE(text.contains(word)) << k.locale.name().toStdString() << ": " << text.toStdString();
    }
}

// The account input that login, registration and recovery share: its
// errors are properties a page binds, so each change must be announced.
TEST_F(ValidatorsTest, TheSharedAccountInputAnnouncesEveryChangeOfItsErrors)
{
    // A new field is in e-mail mode and empty, so it has the "required" error from the start,
    // before any signal.
    AccountField account;
    // The spies are attached before the first change, and their counts run on through the whole
    // test.
    QSignalSpy errors(&account, &AccountField::errorChanged);
    QSignalSpy kinds(&account, &AccountField::loginTypeChanged);
    QSignalSpy countries(&account, &AccountField::countryCodeChanged);
    EXPECT_EQ(account.error(), expected("errorTip_required"));
    // Reads through the property system as a page binding does, so the declared property is tested
    // along with the getter.
    EXPECT_EQ(account.property("mobileError").toString(), account.mobileError());

    account.setProperty("email", QStringLiteral("demo@quorvi.test"));
    EXPECT_EQ(account.property("error").toString(), QString());
    EXPECT_EQ(errors.count(), 1);
    account.setEmail(QStringLiteral("demo@quorvi.test")); // the same text: nothing new
    EXPECT_EQ(errors.count(), 1);

    // The toggle moves the error to the other mode's field; an index that
    // is not a mode changes nothing.
    account.setProperty("loginType", 1);
    EXPECT_EQ(kinds.count(), 1);
    // Switching to the mobile mode shows that mode's error. No number is entered yet, so the error
    // goes from empty to "required", the second change.
    EXPECT_EQ(account.error(), account.mobileError());
    EXPECT_FALSE(account.error().isEmpty());
    // Only 0 and 1 are modes. Index 2 must neither change the mode nor emit a signal.
    account.select(2);
    EXPECT_EQ(kinds.count(), 1);
    EXPECT_EQ(account.property("loginTypeFlags").toList(), (QVariantList{false, true}));

    // A phone of another country moves the country along.
    account.setProperty("phone", QVariantMap{{QStringLiteral("isoCode"), QStringLiteral("US")},
                                             {QStringLiteral("dialPrefix"), QStringLiteral("+1")},
                                             {QStringLiteral("number"), QStringLiteral("2025550123")}});
    // The country starts as something other than "US", so the American number moves it once.
    EXPECT_EQ(countries.count(), 1);
    EXPECT_EQ(account.countryCode(), QStringLiteral("US"));
    EXPECT_TRUE(account.error().isEmpty());
    EXPECT_EQ(account.account(), account.mobile());
    // The three changes are the e-mail filled in, the switch to the empty mobile field, and the
    // number filled in. The repeated e-mail and the invalid index add none.
    EXPECT_EQ(errors.count(), 3);
}

} // namespace
} // namespace quorvi
