#include "localetype.h"

namespace quorvi {

namespace {
constexpr std::array<LocaleTypeInfo, 5> kTypes{{
    {LocaleType::system, "system", "lang_followSystem", "en_US"},
    {LocaleType::zh, "zh", "繁体中文", "zh_CN"},
    {LocaleType::en, "en", "English", "en_US"},
    {LocaleType::ja, "ja", "日本語", "ja_JP"},
    {LocaleType::ko, "ko", "한국어", "ko_KR"},
}};
} // namespace

const std::array<LocaleTypeInfo, 5> &localeTypes()
{
    return kTypes;
}

QString localeTypeName(LocaleType type)
{
    return QString::fromLatin1(kTypes[static_cast<std::size_t>(type)].name);
}

QString localeTypeLabel(LocaleType type)
{
    return QString::fromUtf8(kTypes[static_cast<std::size_t>(type)].label);
}

QLocale localeTypeLocale(LocaleType type)
{
    return QLocale(QString::fromLatin1(kTypes[static_cast<std::size_t>(type)].locale));
}

const QStringList &supportedLanguageList()
{
    static const QStringList list{QStringLiteral("system"), QStringLiteral("zh"), QStringLiteral("en"),
                                  QStringLiteral("ja"), QStringLiteral("ko")};
    return list;
}

std::optional<LocaleType> supportedLocaleTypesByName(const QString &name)
{
    if (!supportedLanguageList().contains(name))
        return std::nullopt;
    for (const auto &info : kTypes)
        if (name == QLatin1String(info.name))
            return info.type;
    return std::nullopt;
}

const QList<QLocale> &supportedAppLocales()
{
    static const QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::Chinese, QLocale::China),
                                        QLocale(QLocale::Japanese, QLocale::Japan)};
    return locales;
}

QLocale fallbackAppLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString localeStoreText(const QLocale &locale)
{
    // QLocale::name() is "language_TERRITORY" ("en_US"); a script, when
    // present, is not part of the stored form.
    return locale.name();
}

} // namespace quorvi
