/*
 * Expands a compact constant table into the country entries the lists and the phone field use,
 * adding a flag computed from each region code and names read from ICU. The built-in list is made
 * on the first request and then handed out by const reference. The phone field's list is a copy of
 * it with one row changed, so asking for that one first builds both. Order and row count are the
 * same in the two lists, which makes an index found in one valid in the other. The lookups and the
 * number check only read these rows.
 */
#include "countrytable.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace quorvi {

namespace {

// Plain character pointers and integers let the whole table be a compile-time constant; buildTable
// makes the QStrings. Names are UTF-8, as "Åland Islands" needs, while the two codes are plain
// ASCII.
struct Row {
    const char *isoCode;
    const char *name;
    // Digits only, without a plus sign. A dial code does not identify a row: "44" stands for GG,
    // IM, JE and GB, and "1" for both CA and US. Some include further digits, such as "1684" for
    // AS.
    const char *dialCode;
    // Both limits are inclusive. Equal values allow exactly one length, while the 11 and 12 of CN
    // allow either.
    int minLength;
    int maxLength;
};

// ISO code, English name, dial code, shortest and longest national number.
// The order is the one every list shows (by English name, with the few
// exceptions the rows themselves make).
constexpr Row kRows[] = {
    {"AF", "Afghanistan", "93", 9, 9},
    {"AX", "Åland Islands", "358", 15, 15},
    {"AL", "Albania", "355", 9, 9},
    {"DZ", "Algeria", "213", 9, 9},
    {"AS", "American Samoa", "1684", 7, 7},
    {"AD", "Andorra", "376", 9, 9},
    {"AO", "Angola", "244", 9, 9},
    {"AI", "Anguilla", "1264", 7, 7},
    {"AQ", "Antarctica", "672", 6, 6},
    {"AG", "Antigua and Barbuda", "1268", 7, 7},
    {"AR", "Argentina", "54", 12, 12},
    {"AM", "Armenia", "374", 8, 8},
    {"AW", "Aruba", "297", 7, 7},
    {"AU", "Australia", "61", 9, 9},
    {"AT", "Austria", "43", 13, 13},
    {"AZ", "Azerbaijan", "994", 9, 9},
    {"BS", "Bahamas", "1242", 7, 7},
    {"BH", "Bahrain", "973", 8, 8},
    {"BD", "Bangladesh", "880", 10, 10},
    {"BB", "Barbados", "1246", 7, 7},
    {"BY", "Belarus", "375", 10, 10},
    {"BE", "Belgium", "32", 9, 9},
    {"BZ", "Belize", "501", 7, 7},
    {"BJ", "Benin", "229", 8, 8},
    {"BM", "Bermuda", "1441", 7, 7},
    {"BT", "Bhutan", "975", 8, 8},
    {"BO", "Bolivia, Plurinational State of bolivia", "591", 8, 8},
    {"BA", "Bosnia and Herzegovina", "387", 9, 9},
    {"BW", "Botswana", "267", 8, 8},
    {"BV", "Bouvet Island", "47", 15, 15},
    {"BR", "Brazil", "55", 11, 11},
    {"IO", "British Indian Ocean Territory", "246", 7, 7},
    {"BN", "Brunei Darussalam", "673", 7, 7},
    {"BG", "Bulgaria", "359", 9, 9},
    {"BF", "Burkina Faso", "226", 8, 8},
    {"BI", "Burundi", "257", 8, 8},
    {"KH", "Cambodia", "855", 9, 9},
    {"CM", "Cameroon", "237", 9, 9},
    {"CA", "Canada", "1", 10, 10},
    {"KY", "Cayman Islands", "345", 7, 7},
    {"CF", "Central African Republic", "236", 8, 8},
    {"TD", "Chad", "235", 7, 7},
    {"CL", "Chile", "56", 9, 9},
    {"CN", "China", "86", 11, 12},
    {"CX", "Christmas Island", "61", 15, 15},
    {"CC", "Cocos (Keeling) Islands", "61", 15, 15},
    {"CO", "Colombia", "57", 10, 10},
    {"KM", "Comoros", "269", 7, 7},
    {"CG", "Congo", "242", 7, 7},
    {"CD", "Congo, The Democratic Republic of the Congo", "243", 9, 9},
    {"CK", "Cook Islands", "682", 5, 5},
    {"CR", "Costa Rica", "506", 8, 8},
    {"CI", "Côte d'Ivoire", "225", 10, 10},
    {"HR", "Croatia", "385", 12, 12},
    {"CU", "Cuba", "53", 8, 8},
    {"CY", "Cyprus", "357", 8, 8},
    {"CZ", "Czech Republic", "420", 9, 9},
    {"DK", "Denmark", "45", 8, 8},
    {"DJ", "Djibouti", "253", 6, 6},
    {"DM", "Dominica", "1767", 7, 7},
    {"DO", "Dominican Republic", "1849", 12, 12},
    {"EC", "Ecuador", "593", 8, 9},
    {"EG", "Egypt", "20", 10, 10},
    {"SV", "El Salvador", "503", 11, 11},
    {"GQ", "Equatorial Guinea", "240", 6, 6},
    {"ER", "Eritrea", "291", 7, 7},
    {"EE", "Estonia", "372", 10, 10},
    {"ET", "Ethiopia", "251", 9, 9},
    {"FK", "Falkland Islands (Malvinas)", "500", 5, 5},
    {"FO", "Faroe Islands", "298", 6, 6},
    {"FJ", "Fiji", "679", 7, 7},
    {"FI", "Finland", "358", 12, 12},
    {"FR", "France", "33", 9, 9},
    {"GF", "French Guiana", "594", 15, 15},
    {"PF", "French Polynesia", "689", 6, 6},
    {"TF", "French Southern Territories", "262", 15, 15},
    {"GA", "Gabon", "241", 9, 9},
    {"GM", "Gambia", "220", 7, 7},
    {"GE", "Georgia", "995", 8, 9},
    {"DE", "Germany", "49", 9, 13},
    {"GH", "Ghana", "233", 10, 10},
    {"GI", "Gibraltar", "350", 8, 8},
    {"GR", "Greece", "30", 10, 10},
    {"GL", "Greenland", "299", 6, 6},
    {"GD", "Grenada", "1473", 7, 7},
    {"GP", "Guadeloupe", "590", 15, 15},
    {"GU", "Guam", "1671", 7, 7},
    {"GT", "Guatemala", "502", 8, 8},
    {"GG", "Guernsey", "44", 6, 6},
    {"GN", "Guinea", "224", 8, 9},
    {"GW", "Guinea-Bissau", "245", 7, 7},
    {"GY", "Guyana", "592", 7, 7},
    {"HT", "Haiti", "509", 8, 8},
    {"HM", "Heard Island and Mcdonald Islands", "672", 15, 15},
    {"VA", "Holy See (Vatican City State)", "379", 10, 10},
    {"HN", "Honduras", "504", 8, 8},
    {"HK", "Hong Kong", "852", 8, 8},
    {"HU", "Hungary", "36", 9, 9},
    {"IS", "Iceland", "354", 7, 9},
    {"IN", "India", "91", 10, 10},
    {"ID", "Indonesia", "62", 10, 13},
    {"IR", "Iran, Islamic Republic of Persian Gulf", "98", 10, 10},
    {"IQ", "Iraq", "964", 10, 10},
    {"IE", "Ireland", "353", 7, 9},
    {"IM", "Isle of Man", "44", 6, 6},
    {"IL", "Israel", "972", 9, 9},
    {"IT", "Campione d'Italia", "41", 13, 13},
    {"JM", "Jamaica", "1876", 7, 7},
    {"JP", "Japan", "81", 10, 10},
    {"JE", "Jersey", "44", 6, 6},
    {"JO", "Jordan", "962", 9, 9},
    {"KZ", "Kazakhstan", "7", 10, 10},
    {"KE", "Kenya", "254", 10, 10},
    {"KI", "Kiribati", "686", 5, 5},
    {"KP", "Korea, Democratic People's Republic of Korea", "850", 10, 10},
    {"KR", "Korea, Republic of South Korea", "82", 11, 11},
    {"KW", "Kuwait", "965", 8, 8},
    {"KG", "Kyrgyzstan", "996", 9, 9},
    {"LA", "Laos", "856", 10, 10},
    {"LV", "Latvia", "371", 8, 8},
    {"LB", "Lebanon", "961", 8, 8},
    {"LS", "Lesotho", "266", 8, 8},
    {"LR", "Liberia", "231", 8, 8},
    {"LY", "Libyan Arab Jamahiriya", "218", 9, 9},
    {"LI", "Liechtenstein", "423", 9, 9},
    {"LT", "Lithuania", "370", 8, 8},
    {"LU", "Luxembourg", "352", 11, 11},
    {"MO", "Macao", "853", 8, 8},
    {"MK", "Macedonia", "389", 8, 8},
    {"MG", "Madagascar", "261", 10, 10},
    {"MW", "Malawi", "265", 7, 9},
    {"MY", "Malaysia", "60", 11, 11},
    {"MV", "Maldives", "960", 7, 7},
    {"ML", "Mali", "223", 8, 8},
    {"MT", "Malta", "356", 8, 8},
    {"MH", "Marshall Islands", "692", 7, 7},
    {"MQ", "Martinique", "596", 15, 15},
    {"MR", "Mauritania", "222", 8, 8},
    {"MU", "Mauritius", "230", 7, 8},
    {"YT", "Mayotte", "262", 9, 9},
    {"MX", "Mexico", "52", 10, 10},
    {"FM", "Micronesia, Federated States of Micronesia", "691", 7, 7},
    {"MD", "Moldova", "373", 8, 8},
    {"MC", "Monaco", "377", 9, 9},
    {"MN", "Mongolia", "976", 8, 8},
    {"ME", "Montenegro", "382", 12, 12},
    {"MS", "Montserrat", "1664", 7, 7},
    {"MA", "Morocco", "212", 9, 9},
    {"MZ", "Mozambique", "258", 9, 9},
    {"MM", "Myanmar", "95", 9, 9},
    {"NA", "Namibia", "264", 10, 10},
    {"NR", "Nauru", "674", 7, 7},
    {"NP", "Nepal", "977", 10, 10},
    {"NL", "Netherlands", "31", 9, 9},
    {"NC", "New Caledonia", "687", 6, 6},
    {"NZ", "New Zealand", "64", 10, 10},
    {"NI", "Nicaragua", "505", 8, 8},
    {"NE", "Niger", "227", 8, 8},
    {"NG", "Nigeria", "234", 10, 11},
    {"NU", "Niue", "683", 4, 4},
    {"NF", "Norfolk Island", "672", 15, 15},
    {"MP", "Northern Mariana Islands", "1670", 7, 7},
    {"NO", "Norway", "47", 8, 8},
    {"OM", "Oman", "968", 8, 8},
    {"PK", "Pakistan", "92", 10, 10},
    {"PW", "Palau", "680", 7, 7},
    {"PS", "Palestinian Territory, Occupied", "970", 9, 9},
    {"PA", "Panama", "507", 8, 8},
    {"PG", "Papua New Guinea", "675", 11, 11},
    {"PY", "Paraguay", "595", 10, 10},
    {"PE", "Peru", "51", 9, 9},
    {"PH", "Philippines", "63", 10, 10},
    {"PN", "Pitcairn", "64", 10, 10},
    {"PL", "Poland", "48", 9, 9},
    {"PT", "Portugal", "351", 9, 9},
    {"PR", "Puerto Rico", "1939", 15, 15},
    {"QA", "Qatar", "974", 8, 8},
    {"RO", "Romania", "40", 9, 9},
    {"RU", "Russia", "7", 10, 10},
    {"RW", "Rwanda", "250", 9, 9},
    {"RE", "Reunion", "262", 9, 9},
    {"BL", "Saint Barthelemy", "590", 9, 9},
    {"SH", "Saint Helena, Ascension and Tristan Da Cunha", "290", 4, 4},
    {"KN", "Saint Kitts and Nevis", "1869", 7, 7},
    {"LC", "Saint Lucia", "1758", 7, 7},
    {"MF", "Saint Martin", "590", 9, 9},
    {"PM", "Saint Pierre and Miquelon", "508", 6, 6},
    {"VC", "Saint Vincent and the Grenadines", "1784", 7, 7},
    {"WS", "Samoa", "685", 7, 7},
    {"SM", "San Marino", "378", 10, 10},
    {"ST", "Sao Tome and Principe", "239", 7, 7},
    {"SA", "Saudi Arabia", "966", 9, 9},
    {"SN", "Senegal", "221", 9, 9},
    {"RS", "Serbia", "381", 12, 12},
    {"SC", "Seychelles", "248", 6, 6},
    {"SL", "Sierra Leone", "232", 8, 8},
    {"SG", "Singapore", "65", 8, 8},
    {"SK", "Slovakia", "421", 9, 9},
    {"SI", "Slovenia", "386", 8, 8},
    {"SB", "Solomon Islands", "677", 5, 5},
    {"SO", "Somalia", "252", 8, 8},
    {"ZA", "South Africa", "27", 9, 9},
    {"SS", "South Sudan", "211", 9, 9},
    {"GS", "South Georgia and the South Sandwich Islands", "500", 15, 15},
    {"ES", "Spain", "34", 9, 9},
    {"LK", "Sri Lanka", "94", 9, 9},
    {"SD", "Sudan", "249", 9, 9},
    {"SR", "Suriname", "597", 7, 7},
    {"SJ", "Svalbard and Jan Mayen", "47", 8, 8},
    {"SZ", "Eswatini", "268", 8, 8},
    {"SE", "Sweden", "46", 7, 13},
    {"CH", "Switzerland", "41", 12, 12},
    {"SY", "Syrian Arab Republic", "963", 10, 10},
    {"TW", "Taiwan", "886", 9, 9},
    {"TJ", "Tajikistan", "992", 9, 9},
    {"TZ", "Tanzania, United Republic of Tanzania", "255", 9, 9},
    {"TH", "Thailand", "66", 9, 9},
    {"TL", "Timor-Leste", "670", 7, 7},
    {"TG", "Togo", "228", 8, 8},
    {"TK", "Tokelau", "690", 4, 4},
    {"TO", "Tonga", "676", 7, 7},
    {"TT", "Trinidad and Tobago", "1868", 7, 7},
    {"TN", "Tunisia", "216", 8, 8},
    {"TR", "Turkey", "90", 10, 10},
    {"TM", "Turkmenistan", "993", 8, 8},
    {"TC", "Turks and Caicos Islands", "1649", 7, 7},
    {"TV", "Tuvalu", "688", 6, 6},
    {"UG", "Uganda", "256", 9, 9},
    {"UA", "Ukraine", "380", 9, 9},
    {"AE", "United Arab Emirates", "971", 9, 9},
    {"GB", "United Kingdom", "44", 10, 10},
    {"US", "United States", "1", 10, 10},
    {"UY", "Uruguay", "598", 9, 9},
    {"UZ", "Uzbekistan", "998", 9, 9},
    {"VU", "Vanuatu", "678", 7, 7},
    {"VE", "Venezuela, Bolivarian Republic of Venezuela", "58", 10, 10},
    {"VN", "Vietnam", "84", 11, 11},
    {"VG", "Virgin Islands, British", "1284", 7, 7},
    {"VI", "Virgin Islands, U.S.", "1340", 7, 7},
    {"WF", "Wallis and Futuna", "681", 6, 6},
    {"YE", "Yemen", "967", 9, 9},
    {"ZM", "Zambia", "260", 9, 9},
    {"ZW", "Zimbabwe", "263", 9, 9},
};

// The ICU locale each language code of the table reads its names from.
struct NameLanguage {
    // The key the name is stored under in localizedNames. Spelling is mixed ("pt_BR" but
    // "sr-Latn"), so comparisons go through canonicalLanguage.
    const char *code;
    // Differs from the key where ICU needs another language or a script: "no" reads from "nb",
    // "zh" from "zh_Hans" and "zh_TW" from "zh_Hant_TW".
    const char *icuLocale;
};

// This order is also the order of countryNameLanguages and of each entry's localizedNames. A
// language added here appears in both without further changes.
constexpr NameLanguage kNameLanguages[] = {
    {"sk", "sk"},         {"se", "se"},           {"pl", "pl"},           {"no", "nb"},
    {"ja", "ja"},         {"it", "it"},           {"zh", "zh_Hans"},      {"nl", "nl"},
    {"de", "de"},         {"fr", "fr"},           {"es", "es"},           {"en", "en"},
    {"pt_BR", "pt_BR"},   {"sr-Cyrl", "sr_Cyrl"}, {"sr-Latn", "sr_Latn"}, {"zh_TW", "zh_Hant_TW"},
    {"tr", "tr"},         {"ro", "ro"},           {"ar", "ar"},           {"fa", "fa"},
    {"yue", "yue"},
};

// Gives a form for comparing codes only, not one to show or pass to ICU: "zh-TW" and "zh_TW" both
// become "zh_tw", and "sr-Latn" becomes "sr_latn".
QString canonicalLanguage(const QString &code)
{
    QString c = code.toLower();
    c.replace(QLatin1Char('-'), QLatin1Char('_'));
    return c;
}

// The region's name in one language from ICU's locale data; empty when ICU
// knows no name for it (it then answers the code itself).
QString icuRegionName(const icu::Locale &language, const char *isoCode)
{
    icu::UnicodeString out;
    // The temporary locale carries the region being asked about; the language argument decides
    // which language the answer is in.
    icu::Locale("", isoCode).getDisplayCountry(language, out);
    // ICU and Qt both store UTF-16, so the buffer can be read as QChars. The length is passed
    // because the buffer need not end in a null, and QString copies the text before out goes away.
    const QString name(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
    return name == QLatin1String(isoCode) ? QString() : name;
}

// Makes one entry per row, in table order, with a name for every language. That is one ICU lookup
// for nearly every pairing of row and language, which is why callers go through the cached list.
// The dial suffix is not set here and keeps its default.
QList<CountryEntry> buildTable()
{
    // Made once for all rows. The position here has to equal the position in kNameLanguages, since
    // the inner loop uses one index for both.
    std::vector<icu::Locale> languages;
    for (const auto &l : kNameLanguages)
        languages.emplace_back(l.icuLocale);

    QList<CountryEntry> rows;
    rows.reserve(std::size(kRows));
    for (const Row &r : kRows) {
        CountryEntry e;
        e.isoCode = QString::fromLatin1(r.isoCode);
        e.name = QString::fromUtf8(r.name);
        e.flag = flagEmoji(e.isoCode);
        e.dialCode = QString::fromLatin1(r.dialCode);
        e.minLength = r.minLength;
        e.maxLength = r.maxLength;
        // The IT row stands for Campione d'Italia, not for Italy, so the
        // locale data's names of the code do not fit it.
        const bool ownName = e.isoCode == QLatin1String("IT");
        e.localizedNames.reserve(std::size(kNameLanguages));
        for (std::size_t i = 0; i < std::size(kNameLanguages); ++i) {
            const QString code = QString::fromLatin1(kNameLanguages[i].code);
            QString name;
            // English comes from the table instead of ICU, so the "en" name and e.name cannot
            // differ.
            if (!ownName && code != QLatin1String("en"))
                name = icuRegionName(languages[i], r.isoCode);
            // An empty name means the lookup was skipped or ICU had none. Falling back to the
            // English name gives each entry a pair for every language, so lists show no blank
            // rows.
            e.localizedNames.emplace_back(code, name.isEmpty() ? e.name : name);
        }
        rows.append(std::move(e));
    }
    return rows;
}

} // namespace

// Compares whole codes and does not shorten them: "PT-br" finds "pt_BR", but "de_AT" does not find
// "de" and ends at the English name, as any unknown language does.
QString CountryEntry::nameIn(const QString &languageCode) const
{
    const QString wanted = canonicalLanguage(languageCode);
    for (const auto &[code, text] : localizedNames) {
        if (canonicalLanguage(code) == wanted)
            return text;
    }
    return name;
}

const QStringList &countryNameLanguages()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList codes = [] {
        QStringList out;
        for (const auto &l : kNameLanguages)
            out << QString::fromLatin1(l.code);
        return out;
    }();
    return codes;
}

// The first call pays for all the ICU lookups; later ones return the same list. It never changes
// afterwards, so callers may keep row numbers instead of copies.
const QList<CountryEntry> &builtInCountries()
{
    static const QList<CountryEntry> table = buildTable();
    return table;
}

const QList<CountryEntry> &phoneFieldCountries()
{
    static const QList<CountryEntry> table = [] {
        // The copy shares its data with the built-in list until the loop below first touches it
        // for writing. QList then detaches, so the built-in rows keep their values.
        QList<CountryEntry> rows = builtInCountries();
        for (CountryEntry &e : rows) {
            if (e.isoCode == QLatin1String("TW")) {
                // The built-in row has 9 for both limits. Ten digits therefore pass with this list
                // and fail with the built-in one, and nine digits do the reverse.
                e.minLength = 10;
                e.maxLength = 10;
                e.dialSuffix.clear();
            }
        }
        return rows;
    }();
    return table;
}

// Finds the first row whose code is exactly equal, including case, so "tw" does not find TW. A
// miss gives 0, the same answer as a match on the first row, which is AF in both lists. An empty
// list also gives 0, so callers must know there are rows before using it as an index.
int countryIndexByIsoCode(const QList<CountryEntry> &rows, const QString &isoCode)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].isoCode == isoCode)
            return i;
    }
    return 0;
}

// Builds the flag from two regional indicator symbols, which fonts with flag emoji draw as one
// picture. For "TW", T is 19 letters after A and gives U+1F1F9, and W is 22 after and gives
// U+1F1FC.
QString flagEmoji(const QString &isoCode)
{
    if (isoCode.size() != 2)
        return {};
    QString out;
    for (const QChar c : isoCode) {
        const char16_t u = c.toUpper().unicode();
        // One unfit character drops the whole result, so "T1" gives an empty string and not half a
        // flag. Lower case is fine, as the letter has been raised already.
        if (u < u'A' || u > u'Z')
            return {};
        const char32_t symbol = 0x1F1E6 + (u - u'A');
        // These symbols lie above U+FFFF, so each takes two QChars and a complete flag has a size
        // of 4.
        out += QString::fromUcs4(&symbol, 1);
    }
    return out;
}

// Characters are checked before length, so text with a letter in it is reported as Required
// however long it is. With the CN row, ten digits give InvalidLength, and eleven or twelve give
// Valid.
PhoneNumberCheck checkPhoneNumber(const QString &text, const CountryEntry &row)
{
    // Counted only to tell a number from text that is empty or holds nothing but plus signs; both
    // of those give Required.
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('+'))
            continue;
        // Only the ASCII digits pass. Spaces, hyphens and digits of other scripts end the check
        // here, so the caller has to strip separators first.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return PhoneNumberCheck::Required;
        ++digits;
    }
    if (digits == 0)
        return PhoneNumberCheck::Required;
    const auto length = text.size();
    if (length < row.minLength || length > row.maxLength)
        return PhoneNumberCheck::InvalidLength;
    return PhoneNumberCheck::Valid;
}

} // namespace quorvi
