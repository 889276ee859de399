#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace quorvi {

// One row of the built-in country table: what the phone field, the country
// dialog and the bank-card country sheet show and check.
struct CountryEntry {
    QString name; // English name, shown when no translation fits
    // The name in each language of countryNameLanguages(), in that order.
    std::vector<std::pair<QString, QString>> localizedNames;
    QString flag;       // the two regional-indicator symbols of isoCode
    QString isoCode;    // ISO 3166-1 alpha-2
    QString dialCode;   // digits, without "+"
    QString dialSuffix; // appended to dialCode; empty in every built-in row
    int minLength = 0;  // fewest digits of the national number
    int maxLength = 0;  // most digits of the national number

    // "+", the dial code and its suffix.
    QString dialPrefix() const { return QStringLiteral("+") + dialCode + dialSuffix; }

    // The name in a language ("ja", "zh_TW"; compared without regard to
    // case, "-" and "_" alike), or the English name when the row has none.
    QString nameIn(const QString &languageCode) const;
};

// The language codes of CountryEntry::localizedNames, in their order.
const QStringList &countryNameLanguages();

// The 243 rows of the country table, in their fixed order.
const QList<CountryEntry> &builtInCountries();

// The rows the phone field offers: the table with Taiwan's numbers at ten
// digits; every other row as built in.
const QList<CountryEntry> &phoneFieldCountries();

// Index of the first row with the code, or 0 (the first row) when none has it.
int countryIndexByIsoCode(const QList<CountryEntry> &rows, const QString &isoCode);

// The flag emoji of a two-letter code ("AF" gives the symbols A and F);
// empty for anything that is not two ASCII letters.
QString flagEmoji(const QString &isoCode);

// The answer of the phone number check under the field.
enum class PhoneNumberCheck {
    Valid,
    Required,      // empty, or not a number: "errorTip_required"
    InvalidLength, // a number whose length does not fit the row
};

// Checks the text typed into the phone field against a row. A number is
// ASCII digits, optionally with "+" signs, which are ignored ("1e5", "1.5"
// and "12a" are no numbers). The length counted is that of the text as
// typed, "+" included.
PhoneNumberCheck checkPhoneNumber(const QString &text, const CountryEntry &row);

} // namespace quorvi
