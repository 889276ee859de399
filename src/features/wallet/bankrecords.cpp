/*
 * Turns bank records to and from JSON and into maps for the pages. One table pairs each key of a
 * directory entry with its member; reading, writing and mapping an entry loop over it, so the
 * three agree on the keys. The search and binding bodies are written out with fixed keys instead,
 * null where there is no value.
 */
#include "bankrecords.h"

#include "jsonread.h"

namespace quorvi {

namespace {

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

struct EntryField {
    const char *key;
    std::optional<QString> BankDirectoryEntry::*member;
};

// A field added to the struct needs a row here too, or it is neither read, written nor shown to
// pages.
constexpr EntryField kEntryFields[] = {
    {"flag", &BankDirectoryEntry::flag},       {"code", &BankDirectoryEntry::code},
    {"address", &BankDirectoryEntry::address}, {"bankName", &BankDirectoryEntry::bankName},
    {"country", &BankDirectoryEntry::country}, {"countryCode", &BankDirectoryEntry::countryCode},
    {"city", &BankDirectoryEntry::city},
};

} // namespace

std::optional<BankSearchType> bankSearchTypeFromIndex(int index)
{
    // The bounds mirror the enumerators; the cast alone would accept a number that names none of
    // them.
    if (index < 0 || index > 2)
        return std::nullopt;
    return BankSearchType(index);
}

QJsonObject BankSearchQuery::toJson() const
{
    // For ibanCode and the keyword "X1" the body is {"swiftCode": null, "ibanCode": "X1", "name":
    // null}.
    const auto under = [&](BankSearchType t) { return t == type ? QJsonValue(keyword) : QJsonValue(QJsonValue::Null); };
    return QJsonObject{{QStringLiteral("swiftCode"), under(BankSearchType::swiftCode)},
                       {QStringLiteral("ibanCode"), under(BankSearchType::ibanCode)},
                       {QStringLiteral("name"), under(BankSearchType::name)}};
}

BankDirectoryEntry BankDirectoryEntry::fromJson(const QJsonObject &o)
{
    BankDirectoryEntry e;
    for (const EntryField &f : kEntryFields)
        e.*f.member = jsonText(o, QString::fromLatin1(f.key));
    return e;
}

QJsonObject BankDirectoryEntry::toJson() const
{
    QJsonObject o;
    for (const EntryField &f : kEntryFields)
        putIfPresent(o, QString::fromLatin1(f.key), this->*f.member);
    return o;
}

bool BankDirectoryEntry::pickable() const
{
    // A code of blanks alone counts as none. True also means that code holds a value, which
    // BankSearchController::pickBank relies on when it dereferences it.
    return code && !code->trimmed().isEmpty();
}

QVariantMap BankDirectoryEntry::toVariantMap() const
{
    QVariantMap m;
    for (const EntryField &f : kEntryFields)
        m.insert(QLatin1String(f.key), (this->*f.member).value_or(QString()));
    m.insert(QStringLiteral("pickable"), pickable());
    return m;
}

QJsonObject BankBindRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("country"), QJsonValue::Null},
                       {QStringLiteral("countryText"), textOrNull(bank.country)},
                       {QStringLiteral("countryCode"), textOrNull(bank.countryCode)},
                       {QStringLiteral("city"), QJsonValue::Null},
                       {QStringLiteral("cityText"), textOrNull(bank.city)},
                       {QStringLiteral("bankName"), textOrNull(bank.bankName)},
                       {QStringLiteral("address"), textOrNull(bank.address)},
                       {QStringLiteral("swiftCode"), textOrNull(bank.code)},
                       {QStringLiteral("account"), account},
                       {QStringLiteral("holderName"), holderName},
                       {QStringLiteral("holderAddress"), holderAddress},
                       {QStringLiteral("user"), QJsonValue::Null}};
}

} // namespace quorvi
