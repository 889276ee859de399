#pragma once

#include "countrytable.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Which copy of the country table a list or field offers.
class CountryTables : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("only the enum is used")
public:
    enum Table {
        BuiltIn,    // the table as built in (country pickers)
        PhoneField, // the phone field's copy (Taiwan with ten digits)
    };
    Q_ENUM(Table)

    static const QList<CountryEntry> &rows(Table table);
    // A row as the QML side sees it: name, localizedNames, flag, isoCode,
    // dialCode, dialSuffix, dialPrefix, minLength, maxLength.
    static QVariantMap toVariant(const CountryEntry &entry);
};

// The rows of the country table for a list view, named in one language and
// narrowed by a search text.
class CountryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::CountryTables::Table table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        IsoCodeRole = Qt::UserRole + 1,
        NameRole,          // English name
        LocalizedNameRole, // the name in languageCode, else the English name
        FlagRole,
        DialCodeRole,
        DialPrefixRole,
        MinLengthRole,
        MaxLengthRole,
    };
    Q_ENUM(Role)

    explicit CountryListModel(QObject *parent = nullptr);

    CountryTables::Table table() const { return m_table; }
    void setTable(CountryTables::Table table);
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int count() const { return static_cast<int>(m_visible.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row at a position of the narrowed list (empty map when out of range).
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void tableChanged();
    void languageCodeChanged();
    void queryChanged();
    void countChanged();

private:
    void refilter();
    bool matches(const CountryEntry &entry, const QString &needle) const;

    CountryTables::Table m_table = CountryTables::BuiltIn;
    QString m_languageCode = QStringLiteral("en");
    QString m_query;
    std::vector<int> m_visible; // indexes into the table
};

} // namespace quorvi
