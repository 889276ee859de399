/*
 * Serves the country rows to a QML list as a filtered view that holds row numbers, not copies. A
 * change of table, language or query runs refilter, which rebuilds m_visible from the whole table
 * inside a model reset, before the property's own signal goes out. Reads then go from the list
 * position through m_visible to the table row, so m_table must not change without a refilter.
 */
#include "countrylistmodel.h"

namespace quorvi {

const QList<CountryEntry> &CountryTables::rows(Table table)
{
    return table == PhoneField ? phoneFieldCountries() : builtInCountries();
}

QVariantMap CountryTables::toVariant(const CountryEntry &e)
{
    // Keyed by the language code as the table spells it, so QML has to look up "sr-Latn", not
    // "sr_latn".
    QVariantMap names;
    for (const auto &[code, text] : e.localizedNames)
        names.insert(code, text);
    return {
        {QStringLiteral("name"), e.name},
        {QStringLiteral("localizedNames"), names},
        {QStringLiteral("flag"), e.flag},
        {QStringLiteral("isoCode"), e.isoCode},
        {QStringLiteral("dialCode"), e.dialCode},
        {QStringLiteral("dialSuffix"), e.dialSuffix},
        {QStringLiteral("dialPrefix"), e.dialPrefix()},
        {QStringLiteral("minLength"), e.minLength},
        {QStringLiteral("maxLength"), e.maxLength},
    };
}

CountryListModel::CountryListModel(QObject *parent) : QAbstractListModel(parent)
{
    // With no query yet, this makes the full table visible from the start.
    refilter();
}

void CountryListModel::setTable(CountryTables::Table table)
{
    if (m_table == table)
        return;
    m_table = table;
    refilter();
    emit tableChanged();
}

void CountryListModel::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    // Names change, and with them what the search text matches.
    refilter();
    emit languageCodeChanged();
}

void CountryListModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    refilter();
    emit queryChanged();
}

bool CountryListModel::matches(const CountryEntry &e, const QString &needle) const
{
    // The English name counts in every language, so "Germany" still finds DE in a French list. The
    // ISO code has to match in full, though in any case.
    if (e.nameIn(m_languageCode).contains(needle, Qt::CaseInsensitive)
        || e.name.contains(needle, Qt::CaseInsensitive)
        || e.isoCode.compare(needle, Qt::CaseInsensitive) == 0)
        return true;
    QString digits = needle;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // Dial codes match from their first digit: "+88" finds 880 and 886, but "86" does not find
    // 886. A lone "+" leaves no digits, and an empty prefix would match every row.
    return !digits.isEmpty() && (e.dialCode + e.dialSuffix).startsWith(digits);
}

void CountryListModel::refilter()
{
    const auto &rows = CountryTables::rows(m_table);
    const QString needle = m_query.trimmed();
    std::vector<int> visible;
    visible.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (needle.isEmpty() || matches(rows[i], needle))
            visible.push_back(i);
    }
    // Taken before the move replaces the old list; the signal waits until after the reset, so its
    // listeners read the new count.
    const bool countChanges = visible.size() != m_visible.size();
    beginResetModel();
    m_visible = std::move(visible);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int CountryListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant CountryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const CountryEntry &e = CountryTables::rows(m_table)[m_visible[index.row()]];
    switch (role) {
    case IsoCodeRole:
        return e.isoCode;
    case NameRole:
        return e.name;
    case LocalizedNameRole:
        return e.nameIn(m_languageCode);
    case FlagRole:
        return e.flag;
    case DialCodeRole:
        return e.dialCode;
    case DialPrefixRole:
        return e.dialPrefix();
    case MinLengthRole:
        return e.minLength;
    case MaxLengthRole:
        return e.maxLength;
    default:
        return {};
    }
}

QHash<int, QByteArray> CountryListModel::roleNames() const
{
    return {
        {IsoCodeRole, "isoCode"},     {NameRole, "name"},
        {LocalizedNameRole, "localizedName"}, {FlagRole, "flag"},
        {DialCodeRole, "dialCode"},   {DialPrefixRole, "dialPrefix"},
        {MinLengthRole, "minLength"}, {MaxLengthRole, "maxLength"},
    };
}

QVariantMap CountryListModel::get(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return CountryTables::toVariant(CountryTables::rows(m_table)[m_visible[row]]);
}

} // namespace quorvi
