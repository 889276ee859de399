#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quorvi {

// The languages a user can choose, in display order. system follows the
// device's language (en_US when the device's language is not supported).
enum class LocaleType { system, zh, en, ja, ko };

struct LocaleTypeInfo {
    LocaleType type;
    const char *name;   // key text: "system", "zh", "en", "ja", "ko"
    const char *label;  // shown through the translation table ("lang_followSystem", "English", ...)
    const char *locale; // "en_US", "zh_CN", ...
};

const std::array<LocaleTypeInfo, 5> &localeTypes();
QString localeTypeName(LocaleType type);
QString localeTypeLabel(LocaleType type);
QLocale localeTypeLocale(LocaleType type);

// "system", "zh", "en", "ja", "ko".
const QStringList &supportedLanguageList();
// The member of that name when its name is in the supported list.
std::optional<LocaleType> supportedLocaleTypesByName(const QString &name);

// The app's UI locales, in order; en_US is also the fallback.
const QList<QLocale> &supportedAppLocales();
QLocale fallbackAppLocale();

// "en_US": language code, "_", country code.
QString localeStoreText(const QLocale &locale);

} // namespace quorvi
