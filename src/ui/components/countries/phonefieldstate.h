#pragma once

#include "countrylistmodel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// What the phone input reports to its owner. The forms store
// dialPrefix + number ("+8190..." without separators).
class PhoneValue {
    Q_GADGET
    QML_VALUE_TYPE(phoneValue)
    Q_PROPERTY(QString isoCode MEMBER isoCode)
    Q_PROPERTY(QString dialPrefix MEMBER dialPrefix)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString fullNumber READ fullNumber)
public:
    QString isoCode;    // the selected row's code
    QString dialPrefix; // "+", dial code and dial suffix
    QString number;     // the text as typed

    QString fullNumber() const { return dialPrefix + number; }
    friend bool operator==(const PhoneValue &, const PhoneValue &) = default;
};

// The selected country of a phone number field and the check of its text.
class PhoneNumberFieldState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::CountryTables::Table table READ table WRITE setTable NOTIFY tableChanged)
    // Code of the row selected at start; an unknown code selects the first row.
    Q_PROPERTY(QString initialIsoCode READ initialIsoCode WRITE setInitialIsoCode NOTIFY initialIsoCodeChanged)
    Q_PROPERTY(QString isoCode READ isoCode NOTIFY selectionChanged)
    Q_PROPERTY(QString flag READ flag NOTIFY selectionChanged)
    Q_PROPERTY(QString dialPrefix READ dialPrefix NOTIFY selectionChanged)
    Q_PROPERTY(int minLength READ minLength NOTIFY selectionChanged)
    Q_PROPERTY(int maxLength READ maxLength NOTIFY selectionChanged)
public:
    enum Check {
        Valid = static_cast<int>(PhoneNumberCheck::Valid),
        Required = static_cast<int>(PhoneNumberCheck::Required),
        InvalidLength = static_cast<int>(PhoneNumberCheck::InvalidLength),
    };
    Q_ENUM(Check)

    explicit PhoneNumberFieldState(QObject *parent = nullptr);

    CountryTables::Table table() const { return m_table; }
    void setTable(CountryTables::Table table);
    QString initialIsoCode() const { return m_initialIsoCode; }
    void setInitialIsoCode(const QString &code);

    const CountryEntry &selected() const;
    QString isoCode() const { return selected().isoCode; }
    QString flag() const { return selected().flag; }
    QString dialPrefix() const { return selected().dialPrefix(); }
    int minLength() const { return selected().minLength; }
    int maxLength() const { return selected().maxLength; }

    // The check of a text against the selected row.
    Q_INVOKABLE quorvi::PhoneNumberFieldState::Check check(const QString &text) const;
    // The value the owner receives for a text.
    Q_INVOKABLE quorvi::PhoneValue value(const QString &text) const;
    // The selected row as the country list shows it.
    Q_INVOKABLE QVariantMap selectedEntry() const;
    // The user picked a row: it becomes the selected one. An unknown code
    // changes nothing and answers false.
    Q_INVOKABLE bool pick(const QString &isoCode);

Q_SIGNALS:
    void tableChanged();
    void initialIsoCodeChanged();
    void selectionChanged();

private:
    const QList<CountryEntry> &rows() const { return CountryTables::rows(m_table); }
    void selectIndex(int index);

    CountryTables::Table m_table = CountryTables::PhoneField;
    QString m_initialIsoCode;
    int m_selected = 0;
};

} // namespace quorvi
