/*
 * Holds the chosen country as an index into one of the country tables and answers the text check,
 * the value and the displayed row from that row. An index means a row only within its own table,
 * so a table switch carries the country over by its code.
 */
#include "phonefieldstate.h"

namespace quorvi {

PhoneNumberFieldState::PhoneNumberFieldState(QObject *parent) : QObject(parent) {}

void PhoneNumberFieldState::setTable(CountryTables::Table table)
{
    if (m_table == table)
        return;
    // Read before m_table changes, because isoCode() looks the index up in the current table.
    const QString code = isoCode();
    m_table = table;
    emit tableChanged();
    // Keep the country; its limits may differ in the other copy.
    m_selected = countryIndexByIsoCode(rows(), code);
    emit selectionChanged();
}

void PhoneNumberFieldState::setInitialIsoCode(const QString &code)
{
    if (m_initialIsoCode == code)
        return;
    m_initialIsoCode = code;
    emit initialIsoCodeChanged();
    selectIndex(countryIndexByIsoCode(rows(), code));
}

const CountryEntry &PhoneNumberFieldState::selected() const
{
    return rows()[m_selected];
}

PhoneNumberFieldState::Check PhoneNumberFieldState::check(const QString &text) const
{
    return static_cast<Check>(checkPhoneNumber(text, selected()));
}

PhoneValue PhoneNumberFieldState::value(const QString &text) const
{
    return PhoneValue{isoCode(), dialPrefix(), text};
}

QVariantMap PhoneNumberFieldState::selectedEntry() const
{
    return CountryTables::toVariant(selected());
}

// Searches by itself because countryIndexByIsoCode() answers 0 for an unknown code, the same as
// for the first row.
bool PhoneNumberFieldState::pick(const QString &code)
{
    const auto &all = rows();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].isoCode == code) {
            selectIndex(i);
            return true;
        }
    }
    return false;
}

void PhoneNumberFieldState::selectIndex(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    emit selectionChanged();
}

} // namespace quorvi
