/*
 * Resolves text keys to display text through JSON tables read from the application's resources.
 * Setting a locale builds, or reuses, a chain of tables and publishes it through an atomic
 * pointer; lookup() walks that chain without taking a lock. Both the free translate() functions
 * and the installed Qt translator end in lookup(), so C++ and QML texts follow the same locale.
 * Until a locale is set there is no chain, and translate() returns the key itself.
 */
#include "translationtable.h"

#include "applogger.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace quorvi {

namespace {

using Texts = QHash<QString, QString>;

// Table names in their order of lookup preference.
constexpr std::array<const char *, 4> kTableLocales = {"ko_KR", "ja_JP", "zh_CN", "en_US"};
// Index into kTableLocales, so it must follow en_US if that array is reordered.
constexpr int kFallbackTable = 3; // en_US

// A missing or malformed file yields an empty table. As table() calls this under call_once, the
// result stays for the rest of the run and lookups pass on to the next table in the chain.
Texts loadTable(const QString &localeName)
{
    Texts texts;
    const QString path = QStringLiteral(":/Quorvi/Core/i18n/%1.json").arg(localeName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "translation table missing:" << path;
        return texts;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) {
        qCWarning(lcCore) << "translation table unreadable:" << path << error.errorString();
        return texts;
    }
    const QJsonObject object = doc.object();
    texts.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            qCWarning(lcCore) << "translation table" << localeName << "skips non-text entry" << it.key();
            continue;
        }
        texts.insert(it.key(), it.value().toString());
    }
    return texts;
}

// Each table is read from the resources once, on first use, and never
// changes afterwards, so readers need no lock.
const Texts &table(int index)
{
    struct Slot {
        std::once_flag once;
        Texts texts;
    };
    static std::array<Slot, kTableLocales.size()> tables;
    Slot &slot = tables[size_t(index)];
    std::call_once(slot.once, [&] { slot.texts = loadTable(QString::fromLatin1(kTableLocales[size_t(index)])); });
    return slot.texts;
}

int tableIndex(const QString &localeName)
{
    for (size_t i = 0; i < kTableLocales.size(); ++i) {
        if (localeName == QLatin1String(kTableLocales[i]))
            return int(i);
    }
    return -1;
}

// The tables a locale consults, in order: exact, same language, en_US.
struct Chain {
    std::array<const Texts *, kTableLocales.size()> tables{};
    size_t count = 0;

    // Skipping duplicates keeps count within the array, since only as many distinct tables exist
    // as it has slots. For en_US the exact, language and fallback steps all offer the same table,
    // which is stored once.
    void add(int index)
    {
        const Texts *t = &table(index);
        for (size_t i = 0; i < count; ++i) {
            if (tables[i] == t)
                return;
        }
        tables[count++] = t;
    }
};

struct State {
    std::mutex mutex;
    std::optional<QLocale> locale;
    // One chain per language_COUNTRY name, kept for the life of the app, so a
    // reader holding a pointer never sees it freed.
    std::map<QString, std::unique_ptr<Chain>> chains;
    // Points into chains, or is null while no locale is set.
    std::atomic<const Chain *> current{nullptr};
};

State &state()
{
    static State s;
    return s;
}

// For zh_TW there is no exact table, the prefix "zh_" finds zh_CN, and en_US closes the chain. For
// fr_FR only en_US remains.
std::unique_ptr<Chain> buildChain(const QString &language, const QString &exactName)
{
    auto chain = std::make_unique<Chain>();
    const int exact = tableIndex(exactName);
    if (exact >= 0)
        chain->add(exact);
    const QString languagePrefix = language + QLatin1Char('_');
    for (size_t i = 0; i < kTableLocales.size(); ++i) {
        if (QLatin1String(kTableLocales[i]).startsWith(languagePrefix))
            chain->add(int(i));
    }
    chain->add(kFallbackTable);
    return chain;
}

// Null when no table of the locale's chain holds the key.
QString lookup(const QString &key)
{
    // Pairs with the release store in setTranslationLocale(), so the chain's contents are visible
    // with its pointer. Loading once keeps the whole lookup on one chain even if the locale
    // changes meanwhile.
    const Chain *chain = state().current.load(std::memory_order_acquire);
    if (!chain)
        return {};
    for (size_t i = 0; i < chain->count; ++i) {
        const auto it = chain->tables[i]->constFind(key);
        if (it != chain->tables[i]->constEnd())
            return *it;
    }
    return {};
}

QPointer<TranslationTableTranslator> &installedTranslator()
{
    static QPointer<TranslationTableTranslator> translator;
    return translator;
}

} // namespace

QString translate(const QString &key)
{
    const QString text = lookup(key);
    return text.isNull() ? key : text;
}

QString translateWithParams(const QString &key, const TranslationParams &params)
{
    QString text = translate(key);
    // Replaces every occurrence: with count given as "3", "@count items" becomes "3 items".
    // Placeholders without a parameter stay in the text.
    for (const auto &[name, value] : params)
        text.replace(QLatin1Char('@') + name, value);
    return text;
}

void setTranslationLocale(const QLocale &locale)
{
    // Canonical codes: QLocale maps deprecated language codes on parsing,
    // and languageToCode answers the current ISO code.
    const QString language = QLocale::languageToCode(locale.language());
    const QString exactName = language + QLatin1Char('_') + QLocale::territoryToCode(locale.territory());

    State &s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.chains.find(exactName);
    if (it == s.chains.end())
        it = s.chains.emplace(exactName, buildChain(language, exactName)).first;
    s.locale = locale;
    s.current.store(it->second.get(), std::memory_order_release);
}

void clearTranslationLocale()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.locale.reset();
    // Only the pointer is cleared; the chains stay for readers still using one.
    s.current.store(nullptr, std::memory_order_release);
}

std::optional<QLocale> translationLocale()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return s.locale;
}

bool installTranslationTable()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    QPointer<TranslationTableTranslator> &translator = installedTranslator();
    // The pointer turns null when the application deletes its child, so a later application object
    // gets a new translator, while repeated calls for the same one install nothing twice.
    if (translator && translator->parent() == app)
        return true;
    // Owned by the application, so it goes with it.
    translator = new TranslationTableTranslator(app);
    return QCoreApplication::installTranslator(translator);
}

void applyTranslationLocale(QQmlEngine *engine, const QLocale &locale)
{
    // The locale comes first, because retranslate() re-evaluates the bindings, which must already
    // find the new chain.
    setTranslationLocale(locale);
    installTranslationTable();
    if (engine)
        engine->retranslate();
}

QStringList translationTableLocales()
{
    QStringList names;
    for (const char *name : kTableLocales)
        names << QString::fromLatin1(name);
    return names;
}

QStringList translationTableKeys(const QString &localeName)
{
    const int index = tableIndex(localeName);
    return index < 0 ? QStringList() : table(index).keys();
}

// Reads this one table without any fallback; an unknown locale or key gives a null string.
QString translationTableText(const QString &localeName, const QString &key)
{
    const int index = tableIndex(localeName);
    return index < 0 ? QString() : table(index).value(key);
}

QString TranslationTableTranslator::translate(const char *context, const char *sourceText,
                                              const char *, int) const
{
    // Answers only requests without a context, such as qtTrId(), whose id arrives as the source
    // text. An empty result lets Qt go on to other translators.
    if ((context && *context) || !sourceText)
        return {};
    return lookup(QString::fromUtf8(sourceText));
}

// The base class would report empty, as no message file is loaded into it, and installTranslator()
// returns false for an empty translator.
bool TranslationTableTranslator::isEmpty() const
{
    return false;
}

} // namespace quorvi
