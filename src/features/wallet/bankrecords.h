#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// What a bank directory search looks by: 0 the SWIFT code, 1 the IBAN
// code, 2 the bank's name (the search type the pages show as an index).
enum class BankSearchType { swiftCode = 0, ibanCode = 1, name = 2 };
// The type of an index; none for anything but 0, 1 and 2.
std::optional<BankSearchType> bankSearchTypeFromIndex(int index);

// The body of a bank directory search: the keyword under the key of its
// type, the other two keys null: {"swiftCode", "ibanCode", "name"}.
struct BankSearchQuery {
    BankSearchType type = BankSearchType::swiftCode;
    QString keyword;

    QJsonObject toJson() const;
};

// One bank of the directory. Every value is read as its text (a number
// becomes its digits); absent and null read as none.
struct BankDirectoryEntry {
    std::optional<QString> flag, code, address, bankName, country, countryCode, city;

    static BankDirectoryEntry fromJson(const QJsonObject &o);
    // The same seven keys; absent values are left out.
    QJsonObject toJson() const;
    // Only a bank with a code can be bound: the code is what the binding
    // sends as the SWIFT code.
    bool pickable() const;
    // For pages: the seven texts ("" for none) and "pickable".
    QVariantMap toVariantMap() const;
    bool operator==(const BankDirectoryEntry &) const = default;
};

// The body of the binding, made from the picked bank alone and the
// holder's three values:
// {"country": null, "countryText": bank.country, "countryCode": bank.countryCode,
//  "city": null, "cityText": bank.city, "bankName", "address", "swiftCode": bank.code,
//  "account", "holderName", "holderAddress", "user": null}.
// A value the bank lacks is sent as null.
struct BankBindRequest {
    BankDirectoryEntry bank;
    QString account;
    QString holderName;
    QString holderAddress;

    QJsonObject toJson() const;
};

} // namespace quorvi
