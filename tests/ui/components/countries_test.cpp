/*
 * Checks the country data behind the phone field, from the plain table up to the classes that
 * serve it. builtInCountries() and phoneFieldCountries() hold the same rows in the same order,
 * with other lengths for Taiwan, and countryIndexByIsoCode() turns a code into a position in
 * either. checkPhoneNumber() judges a text by one row's lengths; PhoneNumberFieldState does so for
 * its selected country, and CountryListModel narrows the rows by a search text. The expected
 * values are written out here, so a change to the table's data has to be made here too.
 */
#include "countrylistmodel.h"
#include "countrytable.h"
#include "phonefieldstate.h"

#include <QSet>
#include <QSignalSpy>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// The reference points into rows and is good only while that list lives. An unknown code gives the
// first row instead of failing, so a mistyped iso would quietly test Afghanistan.
const CountryEntry &row(const QList<CountryEntry> &rows, const char *iso)
{
    return rows[countryIndexByIsoCode(rows, QString::fromLatin1(iso))];
}

} // namespace

TEST(CountryTable, HoldsEveryRowOnceInItsOrder)
{
    const auto &rows = builtInCountries();
    // An assert, because first() and last() below need a list that is not empty.
    ASSERT_EQ(rows.size(), 243);
    QSet<QString> codes;
    for (const CountryEntry &e : rows) {
        codes.insert(e.isoCode);
        EXPECT_TRUE(e.dialSuffix.isEmpty()) << e.isoCode.toStdString();
        EXPECT_LE(e.minLength, e.maxLength) << e.isoCode.toStdString();
        EXPECT_EQ(e.flag, flagEmoji(e.isoCode));
        // The size must hold before the loop, which pairs each name with the language at the same
        // index: names are stored in the order of countryNameLanguages().
        ASSERT_EQ(e.localizedNames.size(), std::size_t(21));
        for (std::size_t i = 0; i < e.localizedNames.size(); ++i) {
            EXPECT_EQ(e.localizedNames[i].first, countryNameLanguages()[int(i)]);
            EXPECT_FALSE(e.localizedNames[i].second.isEmpty());
        }
    }
    // A set drops repeats, so as many codes as rows means that no code occurs twice.
    EXPECT_EQ(codes.size(), 243);
    EXPECT_EQ(rows.first().isoCode, "AF");
    EXPECT_EQ(rows.last().isoCode, "ZW");
    EXPECT_EQ(countryNameLanguages().first(), "sk");
    EXPECT_EQ(countryNameLanguages().last(), "yue");
}

TEST(CountryTable, KnownRows)
{
    struct Case {
        const char *iso;
        const char *name;
        const char *dial;
        int min, max;
    };
    const Case cases[] = {
        {"AF", "Afghanistan", "93", 9, 9},
        {"AX", "Åland Islands", "358", 15, 15},
        {"JP", "Japan", "81", 10, 10},
        {"CN", "China", "86", 11, 12},
        {"DE", "Germany", "49", 9, 13},
        {"SE", "Sweden", "46", 7, 13},
        {"IT", "Campione d'Italia", "41", 13, 13},
        {"TW", "Taiwan", "886", 9, 9},
        {"US", "United States", "1", 10, 10},
        {"GB", "United Kingdom", "44", 10, 10},
        {"CI", "Côte d'Ivoire", "225", 10, 10},
        {"NU", "Niue", "683", 4, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iso);
        const CountryEntry &e = row(builtInCountries(), c.iso);
        // Guards against the lookup's fallback: a missing code would answer the AF row, and this
        // line would show it.
        EXPECT_EQ(e.isoCode, QLatin1String(c.iso));
        // Names such as "Åland Islands" are UTF-8 in this source, and reading them as Latin-1
        // would garble them. Codes and dial numbers are plain ASCII.
        EXPECT_EQ(e.name, QString::fromUtf8(c.name));
        EXPECT_EQ(e.dialCode, QLatin1String(c.dial));
        EXPECT_EQ(e.dialPrefix(), QStringLiteral("+") + QLatin1String(c.dial));
        EXPECT_EQ(e.minLength, c.min);
        EXPECT_EQ(e.maxLength, c.max);
    }
    // A flag is two regional indicator symbols, one per letter: A is U+1F1E6, and F, five letters
    // on, is U+1F1EB.
    EXPECT_EQ(row(builtInCountries(), "AF").flag, QString::fromUtf8("\U0001F1E6\U0001F1EB"));
}

TEST(CountryTable, PhoneFieldCopyOnlyChangesTaiwan)
{
    const auto &field = phoneFieldCountries();
    const auto &table = builtInCountries();
    ASSERT_EQ(field.size(), table.size());
    // Rows are compared by index, so this also proves that both lists keep the same order.
    for (int i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].isoCode.toStdString());
        EXPECT_EQ(field[i].isoCode, table[i].isoCode);
        if (table[i].isoCode == "TW") {
            EXPECT_EQ(field[i].minLength, 10);
            EXPECT_EQ(field[i].maxLength, 10);
            // The table itself must still say 9; the ten digits belong to the copy.
            EXPECT_EQ(table[i].maxLength, 9);
        } else {
            EXPECT_EQ(field[i].minLength, table[i].minLength);
            EXPECT_EQ(field[i].maxLength, table[i].maxLength);
        }
    }
}

TEST(CountryTable, NamesInTheAppLanguages)
{
    const auto &rows = builtInCountries();
    EXPECT_EQ(row(rows, "JP").nameIn("ja"), QString::fromUtf8("日本"));
    EXPECT_EQ(row(rows, "CN").nameIn("zh"), QString::fromUtf8("中国"));
    EXPECT_EQ(row(rows, "DE").nameIn("de"), "Deutschland");
    // The codes mix two forms, an underscore in zh_tw and a hyphen in sr-Latn, and nameIn() must
    // find the name for each as written.
    EXPECT_EQ(row(rows, "TW").nameIn("zh_tw"), QString::fromUtf8("台灣"));
    EXPECT_EQ(row(rows, "RS").nameIn("sr-Latn"), "Srbija");
    // English is the table's own name; a language the table lacks falls back to it.
    EXPECT_EQ(row(rows, "BO").nameIn("en"), "Bolivia, Plurinational State of bolivia");
    EXPECT_EQ(row(rows, "JP").nameIn("xx"), "Japan");
    // The IT row is Campione d'Italia, whatever the language.
    EXPECT_EQ(row(rows, "IT").nameIn("ja"), "Campione d'Italia");
}

TEST(CountryTable, UnknownCodeSelectsTheFirstRow)
{
    // Index 0 is a usable row, so a caller cannot tell from the result that a code was unknown; it
    // has to compare the row's isoCode.
    EXPECT_EQ(countryIndexByIsoCode(builtInCountries(), "XX"), 0);
    EXPECT_EQ(countryIndexByIsoCode(builtInCountries(), ""), 0);
    // A flag needs exactly two letters; a digit or a third letter gives an empty string.
    EXPECT_EQ(flagEmoji("A1"), "");
    EXPECT_EQ(flagEmoji("ABC"), "");
}

TEST(PhoneNumberCheck, DigitsWithinTheRowsLengths)
{
    struct Case {
        const char *iso;
        const char *text;
        PhoneNumberCheck expected;
    };
    using C = PhoneNumberCheck;
    // The kind of character is judged before the length: "-123456789" has Japan's ten characters
    // and is still Required. With "+" the length counts the whole text, so for CK "+8190" (5)
    // passes and "8190" (4) does not, while a lone "+" leaves no digits and is Required.
    const Case cases[] = {
        {"JP", "0901234567", C::Valid},
        {"JP", "090123456", C::InvalidLength},
        {"JP", "09012345678", C::InvalidLength},
        {"JP", "", C::Required},
        {"JP", "12a", C::Required},
        // Not numbers, although a floating-point parser would take them.
        {"JP", "1e5", C::Required},
        {"JP", "1.5", C::Required},
        {"JP", "-123456789", C::Required},
        {"JP", "090 1234 567", C::Required},
        {"JP", "٠١٢٣٤٥٦٧٨٩", C::Required}, // Arabic-Indic digits
        {"JP", "+", C::Required},
        // "+" signs are ignored as characters but count towards the length.
        {"CK", "+8190", C::Valid},
        {"CK", "8190", C::InvalidLength},
        {"CN", "13800138000", C::Valid},
        {"CN", "138001380001", C::Valid},
        {"CN", "1380013800", C::InvalidLength},
        {"DE", "123456789", C::Valid},
        {"DE", "1234567890123", C::Valid},
        {"DE", "12345678901234", C::InvalidLength},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.iso) + " " + c.text);
        // fromUtf8() keeps the Arabic-Indic digits intact. QChar::isDigit() accepts those, so a
        // check built on it would let them through.
        EXPECT_EQ(checkPhoneNumber(QString::fromUtf8(c.text), row(builtInCountries(), c.iso)), c.expected);
    }
    // Taiwan: nine digits in the table, ten in the phone field's copy.
    EXPECT_EQ(checkPhoneNumber("912345678", row(builtInCountries(), "TW")), C::Valid);
    EXPECT_EQ(checkPhoneNumber("912345678", row(phoneFieldCountries(), "TW")), C::InvalidLength);
    EXPECT_EQ(checkPhoneNumber("0912345678", row(phoneFieldCountries(), "TW")), C::Valid);
}

TEST(PhoneNumberFieldState, SelectsAndReportsTheCountry)
{
    PhoneNumberFieldState state;
    QSignalSpy selection(&state, &PhoneNumberFieldState::selectionChanged);
    EXPECT_EQ(state.isoCode(), "AF");

    state.setInitialIsoCode("JP");
    EXPECT_EQ(state.isoCode(), "JP");
    EXPECT_EQ(state.flag(), flagEmoji("JP"));
    EXPECT_EQ(state.dialPrefix(), "+81");
    EXPECT_EQ(state.check("0901234567"), PhoneNumberFieldState::Valid);
    EXPECT_EQ(state.check("090123456"), PhoneNumberFieldState::InvalidLength);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(state.value("0901234567"), (PhoneValue{"JP", "+81", "0901234567"}));
    EXPECT_EQ(state.value("0901234567").fullNumber(), "+810901234567");

    EXPECT_TRUE(state.pick("DE"));
    EXPECT_EQ(state.maxLength(), 13);
    EXPECT_EQ(state.check("1234567890123"), PhoneNumberFieldState::Valid);
    // A failed pick() leaves the selection alone, unlike setInitialIsoCode(), which falls back to
    // the first row for an unknown code, as "ZZ" shows below.
    EXPECT_FALSE(state.pick("XX"));
    EXPECT_EQ(state.isoCode(), "DE");
    // One signal for JP and one for DE; the refused XX adds none.
    EXPECT_EQ(selection.count(), 2);

    state.setInitialIsoCode("ZZ");
    EXPECT_EQ(state.isoCode(), "AF");

    state.setInitialIsoCode("TW");
    EXPECT_EQ(state.maxLength(), 10);
    // Changing the table keeps the country but takes its lengths from the new rows, so Taiwan's
    // limit drops from 10 to 9.
    state.setTable(CountryTables::BuiltIn);
    EXPECT_EQ(state.isoCode(), "TW");
    EXPECT_EQ(state.maxLength(), 9);
}

TEST(CountryListModel, NarrowsBySearchText)
{
    CountryListModel model;
    EXPECT_EQ(model.count(), 243);
    QSignalSpy counts(&model, &CountryListModel::countChanged);

    // Lists the codes of the rows left, in model order, so comparing with a single code also
    // proves that nothing else matched.
    auto codes = [&] {
        QStringList out;
        for (int i = 0; i < model.rowCount(); ++i)
            out << model.data(model.index(i), CountryListModel::IsoCodeRole).toString();
        return out;
    };
    // The three queries reach the same row by different fields: the name in another case, the dial
    // prefix and the ISO code.
    model.setQuery("japan");
    EXPECT_EQ(codes(), QStringList{"JP"});
    model.setQuery("+81");
    EXPECT_EQ(codes(), QStringList{"JP"});
    model.setQuery("jp");
    EXPECT_EQ(codes(), QStringList{"JP"});
    // The language is set first, so that the Japanese name is there to be matched and shown.
    model.setLanguageCode("ja");
    model.setQuery(QString::fromUtf8("日本"));
    EXPECT_EQ(codes(), QStringList{"JP"});
    EXPECT_EQ(model.data(model.index(0), CountryListModel::LocalizedNameRole).toString(), QString::fromUtf8("日本"));
    EXPECT_EQ(model.get(0).value("dialPrefix").toString(), "+81");
    // One row is left, so index 5 is out of range and gives an empty map.
    EXPECT_TRUE(model.get(5).isEmpty());
    model.setQuery("no such place");
    EXPECT_EQ(model.count(), 0);
    // A query of blanks counts as no query and brings all rows back.
    model.setQuery("  ");
    EXPECT_EQ(model.count(), 243);
    // The count goes from 243 to 1, to 0 and back to 243. A lower bound leaves open whether
    // queries that keep it at 1 signal as well.
    EXPECT_GE(counts.count(), 2);
}
