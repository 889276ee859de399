/*
 * Gathers version, system and language facts as display texts for an about page. Loading fills all
 * six members first and then emits one signal, so bindings update together. Package and system
 * texts pass through a helper that turns blanks into "--", while both languages go through the
 * same label function, which reduces a locale tag to a language and an optional region.
 */
#include "aboutinfocontroller.h"

#include "appstatecontroller.h"
#include "packageinfo.h"
#include "servicelocator.h"

#include <QHash>
#include <QRegularExpression>

namespace quorvi {

namespace {

// Text of spaces alone counts as blank; other text is returned trimmed.
QString orDashes(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("--") : trimmed;
}

// Deprecated subtags of the language subtag registry and their current values.
QString currentLanguageCode(const QString &code)
{
    // Keys are lower case, so the caller lowers the code first. Codes not in the table come back
    // unchanged.
    static const QHash<QString, QString> replaced{
        {QStringLiteral("iw"), QStringLiteral("he")}, {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return replaced.value(code, code);
}

// Works like the language table, but expects upper case.
QString currentRegionCode(const QString &code)
{
    static const QHash<QString, QString> replaced{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return replaced.value(code, code);
}

} // namespace

QString formatLocaleLabel(const QString &localeTag)
{
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    static const QRegularExpression languagePattern(QStringLiteral("^[a-z]{2,3}$"));
    static const QRegularExpression regionPattern(QStringLiteral("^([A-Z]{2}|[0-9]{3})$"));
    // "ja_JP.UTF-8", "de_DE@euro": the tag before the encoding and the modifier.
    const QString tag = localeTag.trimmed().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QStringList parts = tag.split(separator); // "_US" has no language
    // Lowering comes before the lookup and the pattern check, so "IW" becomes "he". The locale
    // name "C" becomes "c", which is too short for a language and ends as "--".
    const QString language = parts.isEmpty() ? QString() : currentLanguageCode(parts.first().toLower());
    if (!languagePattern.match(language).hasMatch())
        return QStringLiteral("--");
    QString region;
    // Takes the first part that looks like a region and passes over the others. In "zh-Hant-TW"
    // the script has four letters and is skipped, giving "繁體中文 (zh_TW)"; "es-419" matches by its
    // three digits.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).toUpper();
        if (regionPattern.match(part).hasMatch()) {
            region = currentRegionCode(part);
            break;
        }
    }
    static const QHash<QString, QString> names{
        {QStringLiteral("zh"), QStringLiteral("繁體中文")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
        {QStringLiteral("ko"), QStringLiteral("한국어")},
    };
    const QString shownTag = region.isEmpty() ? language : language + QLatin1Char('_') + region;
    // A language without an entry is named by its code, so "fr-CA" gives "fr (fr_CA)".
    return names.value(language, language) + QStringLiteral(" (") + shownTag + QLatin1Char(')');
}

AboutInfoController::AboutInfoController(QObject *parent) : QObject(parent) {}

void AboutInfoController::loadAboutInfo()
{
    const PackageInfo &package = packageInfo();
    m_appVersion = orDashes(package.version);
    m_buildNumber = orDashes(package.buildNumber);
    const OperatingSystemInfo &system = operatingSystemInfo();
    m_deviceModel = orDashes(system.name);
    m_systemVersion = orDashes(system.version);
    // The languages once both readings are in; a later change of language
    // shows when the page is opened again.
    const auto *app = locator().find<AppStateController>();
    // The app's language depends on a service that may be absent, hence the null check; the
    // system's language is read without it.
    m_appLanguage = app ? formatLocaleLabel(app->locale().name()) : QStringLiteral("--");
    m_systemLanguage = formatLocaleLabel(preferredSystemLanguageTag());
    Q_EMIT infoChanged();
}

} // namespace quorvi
