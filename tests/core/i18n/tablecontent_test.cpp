// Checks the shipped tables themselves: every locale holds exactly the
// expected keys, every key the app's sources look up is there, texts are
// not empty, translations keep the placeholders their callers fill in, and
// the Chinese table is written in traditional characters.
#include "translationtable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <algorithm>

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

// The text of a call's first argument, from just after its "(" to the first
// comma or closing bracket outside brackets and string literals, without
// what nested calls hold (a literal there is another function's argument,
// a key part or a field name), except a literal's own wrapper
// (QStringLiteral, QLatin1String, fromLatin1, ...).
QString firstArgument(const QString &text, qsizetype from)
{
    static const QRegularExpression wrapper(QStringLiteral("(?:QStringLiteral|QLatin1String|QLatin1StringView|fromLatin1|fromUtf8)\\s*$"));
    QList<bool> kept; // per open bracket: its content counts
    const auto counting = [&] { return std::all_of(kept.begin(), kept.end(), [](bool k) { return k; }); };
    QString out;
    bool inString = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                if (counting())
                    out += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                inString = false;
            }
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (QStringLiteral("([{").contains(c)) {
            const QString before = text.mid(std::max<qsizetype>(from, i - 40), i - std::max<qsizetype>(from, i - 40));
            kept.append(c == QLatin1Char('(') && wrapper.match(before).hasMatch());
        } else if (QStringLiteral(")]}").contains(c)) {
            if (kept.isEmpty())
                return out;
            kept.removeLast();
        } else if (c == QLatin1Char(',') && kept.isEmpty()) {
            return out;
        }
        if (counting())
            out += c;
    }
    return out;
}

// A choice between keys (cond ? "a" : "b") asks for its branches only: the
// text after the first "?" outside string literals, or all of it.
QString branchesOf(const QString &argument)
{
    bool inString = false;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('?')) {
            return argument.mid(i + 1);
        }
    }
    return argument;
}

// A key the app asks the table for, and where.
struct AskedKey {
    QString key;
    QString file;
    bool prefix = false; // the start of a key made at run time ("x_" + n)
};

// Every key written as a literal in a lookup of the app's sources: the
// first argument of qsTrId in QML, of translate, translateWithParams and
// qtTrId in C++ (each literal of a choice between keys counts; a literal
// followed by "+" is the start of a composed key).
QList<AskedKey> keysTheAppAsksFor()
{
    static const QRegularExpression qmlCall(QStringLiteral("\\bqsTrId\\("));
    static const QRegularExpression cppCall(QStringLiteral("\\b(?:translate|translateWithParams|qtTrId)\\("));
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"\\)?\\s*(\\+)?"));
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QList<AskedKey> found;
    QDirIterator it(QStringLiteral(QUORVI_SOURCE_DIR), {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << path.toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression &call = path.endsWith(QLatin1String(".qml")) ? qmlCall : cppCall;
        for (auto calls = call.globalMatch(text); calls.hasNext();) {
            const QString argument = branchesOf(firstArgument(text, calls.next().capturedEnd()));
            for (auto lits = literal.globalMatch(argument); lits.hasNext();) {
                const auto m = lits.next();
                if (keyShape.match(m.captured(1)).hasMatch())
                    found.append({m.captured(1), path.mid(qsizetype(sizeof(QUORVI_SOURCE_DIR))), m.hasCaptured(2)});
            }
        }
    }
    return found;
}

} // namespace

TEST(TranslationTableContent, EveryKeyTheAppAsksForIsInEachTable)
{
    // A key no table holds shows as itself, raw, in every language; one that
    // a table lacks without being one of its listed gaps falls back to
    // another language there.
    const QList<AskedKey> asked = keysTheAppAsksFor();
    ASSERT_GT(asked.size(), 400) << "the sources were not found";
    const QMap<QString, QSet<QString>> missing = missingKeys();
    QMap<QString, QSet<QString>> keysOf;
    for (const QString &locale : translationTableLocales()) {
        const QStringList keys = translationTableKeys(locale);
        keysOf[locale] = QSet<QString>(keys.begin(), keys.end());
    }
    for (const AskedKey &a : asked) {
        for (const QString &locale : translationTableLocales()) {
            const QSet<QString> &keys = keysOf[locale];
            if (a.prefix) {
                EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const QString &k) { return k.startsWith(a.key); }))
                    << locale.toStdString() << ": no key begins with " << a.key.toStdString() << " (" << a.file.toStdString() << ")";
            } else {
                EXPECT_TRUE(keys.contains(a.key) || missing.value(locale).contains(a.key))
                    << locale.toStdString() << " lacks " << a.key.toStdString() << " (" << a.file.toStdString() << ")";
            }
        }
    }
}

TEST(TranslationTableContent, EachLocaleHoldsTheListedKeysMinusItsGaps)
{
    const QSet<QString> all = expectedKeys();
    ASSERT_EQ(all.size(), 1481);
    const QMap<QString, QSet<QString>> missing = missingKeys();
    const QMap<QString, int> sizes = {{"ko_KR", 1463}, {"ja_JP", 1472}, {"zh_CN", 1478}, {"en_US", 1476}};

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
