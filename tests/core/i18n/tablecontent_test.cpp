// Checks the shipped tables themselves: every locale holds exactly the
// expected keys, texts are not empty, translations keep the placeholders
// their callers fill in, and the Chinese table is written in traditional
// characters.
#include "translationtable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

using namespace quorvi;

namespace {

QStringList readLines(const QString &name)
{
    QFile file(QStringLiteral(QUORVI_I18N_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines << line;
    }
    return lines;
}

QSet<QString> expectedKeys()
{
    const QStringList keys = readLines(QStringLiteral("translation_keys.txt"));
    const QSet<QString> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size()) << "the key list repeats a key";
    return unique;
}

QMap<QString, QSet<QString>> missingKeys()
{
    QMap<QString, QSet<QString>> missing;
    for (const QString &line : readLines(QStringLiteral("missing_keys.txt"))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(parts.size(), 2) << line.toStdString();
        if (parts.size() == 2)
            missing[parts[0]].insert(parts[1]);
    }
    return missing;
}

std::string firstFew(QSet<QString> keys)
{
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    return sorted.mid(0, 10).join(QStringLiteral(", ")).toStdString();
}

// "@name" parameters and the "{days}" style placeholder some callers use.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("@[A-Za-z]+|\\{[a-z]+\\}"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

} // namespace

TEST(TranslationTableContent, EachLocaleHoldsTheListedKeysMinusItsGaps)
{
    const QSet<QString> all = expectedKeys();
    ASSERT_EQ(all.size(), 1477);
    const QMap<QString, QSet<QString>> missing = missingKeys();
    const QMap<QString, int> sizes = {{"ko_KR", 1459}, {"ja_JP", 1468}, {"zh_CN", 1474}, {"en_US", 1472}};

    ASSERT_EQ(translationTableLocales(), QStringList({"ko_KR", "ja_JP", "zh_CN", "en_US"}));
    for (const QString &locale : translationTableLocales()) {
        SCOPED_TRACE(locale.toStdString());
        ASSERT_TRUE(all.contains(missing.value(locale))) << "a listed gap is no key";
        const QSet<QString> expected = all - missing.value(locale);
        const QStringList keyList = translationTableKeys(locale);
        const QSet<QString> actual(keyList.begin(), keyList.end());
        EXPECT_TRUE((expected - actual).isEmpty()) << "lacks: " << firstFew(expected - actual);
        EXPECT_TRUE((actual - expected).isEmpty()) << "has extra: " << firstFew(actual - expected);
        EXPECT_EQ(actual.size(), sizes.value(locale));
    }
}

TEST(TranslationTableContent, TextsAreNotBlank)
{
    for (const QString &locale : translationTableLocales()) {
        for (const QString &key : translationTableKeys(locale)) {
            EXPECT_FALSE(translationTableText(locale, key).trimmed().isEmpty())
                << locale.toStdString() << " " << key.toStdString();
        }
    }
}

TEST(TranslationTableContent, TranslationsKeepTheirPlaceholders)
{
    // Every locale that has a key must carry the same placeholders, or a
    // caller's value would vanish or a raw "@name" would show.
    int withParameters = 0;
    for (const QString &key : expectedKeys()) {
        std::optional<QStringList> reference;
        QString referenceLocale;
        for (const QString &locale : translationTableLocales()) {
            const QString text = translationTableText(locale, key);
            if (text.isNull())
                continue;
            const QStringList found = placeholders(text);
            if (!reference) {
                reference = found;
                referenceLocale = locale;
                continue;
            }
            EXPECT_EQ(found, *reference) << key.toStdString() << ": " << locale.toStdString() << " vs "
                                         << referenceLocale.toStdString();
        }
        const QString english = translationTableText(QStringLiteral("en_US"), key);
        if (english.contains(QLatin1Char('@')))
            ++withParameters;
    }
    EXPECT_GT(withParameters, 40);

    // The ones the app fills in.
    struct Case {
        const char *key;
        QStringList names;
    };
    const Case cases[] = {
        {"errorTip_amountBetween", {"@max", "@min"}},
        {"marketPage_closedNotice", {"@end", "@start"}},
        {"marketPage_marketDataTip", {"@name"}},
        {"tradeOrder_depWD_formErr_min", {"@num", "@unit"}},
        {"noticeCenter_tpl_socialComments_title", {"@desc", "@name"}},
        {"noticeCenter_tpl_pilotOpen_sourceOrg", {"@name"}},
        {"kycAlert_days", {"{days}"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placeholders(translationTableText(QStringLiteral("en_US"), QString::fromLatin1(c.key))), c.names) << c.key;
}

TEST(TranslationTableContent, ChineseTableUsesTraditionalCharacters)
{
    // Characters that exist only in the simplified script; each has a
    // different traditional form (這, 們, 說, 時, 間, ...).
    const QString simplifiedOnly = QStringLiteral(
        "这们说时间为与个来对发开关户账号认证码设确请输择选网络错误资额现订单买卖价数费亏损从过还进页显录验务"
        "联项条图视频语动态丝评论赞转让给点击结东车长门问题应该际经历导护线闭启绑银汇仓风险杠币邮机帮离会国学"
        "实体书气边无专业权变适协议谢览产环状续绩标签钱钟锁阅读");
    for (const QString &key : translationTableKeys(QStringLiteral("zh_CN"))) {
        const QString text = translationTableText(QStringLiteral("zh_CN"), key);
        for (const QChar c : text)
            EXPECT_FALSE(simplifiedOnly.contains(c)) << key.toStdString() << ": " << text.toStdString();
    }
}
