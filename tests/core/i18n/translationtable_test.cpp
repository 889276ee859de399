/*
 * Checks how a key becomes text: which language table answers for a locale, when en_US steps in,
 * and when the key itself comes back. The current locale is shared by the free functions under
 * test, so the fixture clears it around each test. Many expected values are read straight from the
 * tables, by a lookup that does not fall back, and so follow a change of wording. The same rules
 * are then checked through parameter replacement, through Qt's qtTrId with the table's translator
 * installed, and through QML bindings that must change with the locale.
 */
#include "translationtable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>

using namespace quorvi;

namespace {

// Every test starts without a translation locale and leaves none behind.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override { clearTranslationLocale(); }
    void TearDown() override { clearTranslationLocale(); }
};

// Reads one named table and does not depend on the current locale. A key the table lacks gives a
// null QString instead of the en_US text, which lets LookupChain prove a gap before it tests the
// fallback.
QString text(const char *locale, const char *key)
{
    return translationTableText(QString::fromLatin1(locale), QString::fromLatin1(key));
}

} // namespace

TEST_F(TranslationTest, NoLocaleAnswersTheKey)
{
    EXPECT_FALSE(translationLocale().has_value());
    EXPECT_EQ(translate("common_tip"), "common_tip");
    // The key holds no "@min", so the parameter finds nothing to replace and the bare key comes
    // back.
    EXPECT_EQ(translateWithParams("errorTip_amountBetween", {{"min", "1"}}), "errorTip_amountBetween");
}

TEST_F(TranslationTest, LookupChain)
{
    // These checks prove that the tables differ where the cases need it. If ja_JP and en_US shared
    // one api_500 text, a wrong fallback would still compare equal below.
    ASSERT_FALSE(text("ja_JP", "api_500").isEmpty());
    ASSERT_NE(text("ja_JP", "api_500"), text("en_US", "api_500"));
    ASSERT_TRUE(text("ko_KR", "common_tip").isNull()) << "ko_KR lacks common_tip";
    ASSERT_TRUE(text("en_US", "noticeCenter_tpl_depositFail_p7").isNull());
    ASSERT_FALSE(text("zh_CN", "noticeCenter_tpl_depositFail_p7").isNull());
    ASSERT_TRUE(text("zh_CN", "marketPage_changeRate").isNull());
    ASSERT_TRUE(text("ko_KR", "Indices").isNull());
    // The two keys differ only in case. Their texts must differ too, or a lookup that ignored case
    // would pass the "Indices" case unnoticed.
    ASSERT_NE(text("ko_KR", "indices"), text("en_US", "Indices"));

    struct Case {
        QLocale locale;
        const char *key;
        QString expected;
    };
    const Case cases[] = {
        // exact table
        {QLocale(QLocale::Japanese, QLocale::Japan), "api_500", text("ja_JP", "api_500")},
        // same language, other country or none
        {QLocale(QLocale::Japanese, QLocale::UnitedStates), "api_500", text("ja_JP", "api_500")},
        {QLocale(QStringLiteral("ja")), "api_500", text("ja_JP", "api_500")},
        // a zh_TW device reads the zh_CN table
        {QLocale(QLocale::Chinese, QLocale::Taiwan), "api_500", text("zh_CN", "api_500")},
        // names as the platform and the store write them
        {QLocale(QStringLiteral("zh-Hant-TW")), "api_500", text("zh_CN", "api_500")},
        {QLocale(QStringLiteral("ja-JP")), "api_500", text("ja_JP", "api_500")},
        {QLocale(QStringLiteral("ko_KR")), "api_500", text("ko_KR", "api_500")},
        // missing in the locale's language: en_US
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "common_tip", QStringLiteral("Tip")},
        // a language without a table: en_US
        {QLocale(QLocale::German, QLocale::Germany), "api_500", text("en_US", "api_500")},
        // missing from en_US as well: the key itself
        {QLocale(QLocale::English, QLocale::UnitedStates), "noticeCenter_tpl_depositFail_p7",
         QStringLiteral("noticeCenter_tpl_depositFail_p7")},
        // a text that is no key comes back unchanged
        {QLocale(QLocale::English, QLocale::UnitedStates), "Hello, my friend!", QStringLiteral("Hello, my friend!")},
        {QLocale(QLocale::Chinese, QLocale::China), "noticeCenter_tpl_depositFail_p7",
         text("zh_CN", "noticeCenter_tpl_depositFail_p7")},
        // zh_CN lacks this one: en_US
        {QLocale(QLocale::Chinese, QLocale::China), "marketPage_changeRate", text("en_US", "marketPage_changeRate")},
        // ko_KR has the lower-case key only; the upper-case one falls back
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "indices", text("ko_KR", "indices")},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "Indices", text("en_US", "Indices")},
        {QLocale(QLocale::English, QLocale::UnitedStates), "indices", QStringLiteral("indices")},
    };
    // The locale is replaced without clearing it in between, so a table kept from the round before
    // would show up as a wrong text.
    for (const Case &c : cases) {
        setTranslationLocale(c.locale);
        EXPECT_EQ(translate(QString::fromUtf8(c.key)), c.expected) << c.locale.name().toStdString() << " " << c.key;
    }
}

TEST_F(TranslationTest, LocaleIsKeptAndCleared)
{
    setTranslationLocale(QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_TRUE(translationLocale().has_value());
    EXPECT_EQ(translationLocale()->name(), "zh_CN");
    EXPECT_EQ(translate("common_tip"), text("zh_CN", "common_tip"));
    clearTranslationLocale();
    // Clearing leads back to the key, not to en_US: the en_US fallback applies only while some
    // locale is set.
    EXPECT_EQ(translate("common_tip"), "common_tip");
}

// Parameters are applied one after another to the running result. With a = "@b" and then b = "1",
// "@a and @a" becomes "@b and @b" and then "1 and 1"; in the opposite order "@b and @b" would
// remain, so the order of the list matters.
TEST_F(TranslationTest, ParametersAreReplacedInOrder)
{
    setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString pattern = text("en_US", "errorTip_amountBetween");
    // Without both markers in the pattern the replacement would do nothing, and the comparison
    // below would hold without testing it.
    ASSERT_TRUE(pattern.contains("@min") && pattern.contains("@max")) << pattern.toStdString();

    const QString filled = translateWithParams("errorTip_amountBetween", {{"min", "10"}, {"max", "5,000"}});
    // QString::replace edits in place, so it works on a copy; the untouched pattern is compared
    // again further down.
    EXPECT_EQ(filled, QString(pattern).replace("@min", "10").replace("@max", "5,000"));
    EXPECT_FALSE(filled.contains('@'));

    // A name the text does not use changes nothing; an unknown key keeps its own "@" words.
    EXPECT_EQ(translateWithParams("errorTip_amountBetween", {{"other", "x"}}), pattern);
    EXPECT_EQ(translateWithParams("pay @name now", {{"name", "Ann"}}), "pay Ann now");
    // Every occurrence is replaced, and an earlier value is seen by later names.
    EXPECT_EQ(translateWithParams("@a and @a", {{"a", "@b"}, {"b", "1"}}), "1 and 1");
}

TEST_F(TranslationTest, TranslatorAnswersContextFreeIdsOnly)
{
    ASSERT_TRUE(installTranslationTable());
    ASSERT_TRUE(installTranslationTable()) << "a second call is harmless";
    setTranslationLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));

    // ko_KR lacks this key, so the en_US fallback reaches qtTrId as well.
    EXPECT_EQ(qtTrId("common_tip"), "Tip");
    EXPECT_EQ(qtTrId("OK"), text("ko_KR", "OK"));
    EXPECT_EQ(qtTrId("no_such_key"), "no_such_key");
    // The toolkit's own texts carry a context and keep their translations.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "OK");

    // The translator is called directly because qtTrId hides the difference between no answer and
    // the key: it returns the id when no translator has a text. A null result is how a translator
    // tells Qt that it has none.
    TranslationTableTranslator translator;
    EXPECT_TRUE(translator.translate(nullptr, "no_such_key").isNull());
    clearTranslationLocale();
    // The same object now has no answer, so it follows the current locale at the time of the call
    // rather than one taken at construction.
    EXPECT_TRUE(translator.translate(nullptr, "OK").isNull()) << "no locale, no text";
    EXPECT_EQ(qtTrId("OK"), "OK");
}

TEST_F(TranslationTest, BoundQmlTextFollowsTheLocale)
{
    // The engine is declared first so that it is destroyed last, after the component and the
    // object created from it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Item {
            property string tip: qsTrId("common_tip")
            property string ok: qsTrId("OK")
            Text { objectName: "label"; text: qsTrId("api_500") }
        }
    )", QUrl(QStringLiteral("qrc:/test/Bound.qml")));
    // The locale is set before create(), so the bindings are first evaluated in English.
    applyTranslationLocale(&engine, QLocale(QLocale::English, QLocale::UnitedStates));
    QScopedPointer<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QObject *label = root->findChild<QObject *>("label");
    ASSERT_TRUE(label);

    EXPECT_EQ(root->property("tip").toString(), "Tip");
    EXPECT_EQ(label->property("text").toString(), text("en_US", "api_500"));

    // No property is assigned here. The texts can change only because the qsTrId bindings are
    // evaluated again; a text computed once would stay English.
    applyTranslationLocale(&engine, QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(root->property("tip").toString(), text("ja_JP", "common_tip"));
    EXPECT_EQ(root->property("ok").toString(), text("ja_JP", "OK"));
    EXPECT_EQ(label->property("text").toString(), text("ja_JP", "api_500"));

    applyTranslationLocale(&engine, QLocale(QLocale::Korean, QLocale::SouthKorea));
    EXPECT_EQ(root->property("tip").toString(), "Tip") << "ko_KR falls back to en_US";
    EXPECT_EQ(label->property("text").toString(), text("ko_KR", "api_500"));
}
