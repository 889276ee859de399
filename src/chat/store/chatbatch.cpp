/*
 * Turns values and column sets into what the SQLite connection binds and runs. A write op's checks
 * come first: updateMask narrows the columns an upsert may overwrite, and the two fail functions
 * raise InvalidData for value sets that cannot be written. statementText then builds the SQL for
 * that shape, or hands out the text it built before. Values never enter the text; they are bound
 * later by number, so the numbering here and the binding order in Connection::bindOp must agree.
 */
#include "chatbatch.h"

#include <QStringEncoder>

#include <map>
#include <mutex>
#include <tuple>

namespace quorvi {

ChatSqlValue chatSqlValue(const QString &v)
{
    // Straight into the std::string: one allocation for a long text.
    ChatSqlValue out;
    out.isText = true;
    QStringEncoder encoder(QStringEncoder::Utf8);
    // requiredSpace is an upper bound, so the buffer starts too long and is cut to the bytes
    // really written.
    out.text.resize(std::size_t(encoder.requiredSpace(v.size())));
    char *end = encoder.appendToBuffer(out.text.data(), v);
    out.text.resize(std::size_t(end - out.text.data()));
    return out;
}

} // namespace quorvi

namespace quorvi::chatwrite {

namespace {

std::string quoted(const char *name)
{
    return std::string("\"") + name + "\"";
}

// The name of bit i: a column of the table, or rowid after the last column.
std::string columnName(const ChatTable &table, std::size_t i)
{
    return i < table.columns.size() ? quoted(table.columns[i].name) : std::string("rowid");
}

// Numbers the variables by counting set bits, not by column index, because bindOp skips absent
// values in the same way. With columns a, b, c, key a and present 0b110, an update gives SET "b" =
// ?1, "c" = ?2 WHERE "a" = ?3.
std::string buildText(const ChatTable &table, Kind kind, std::uint64_t present, std::uint64_t updated)
{
    // The extra bit is rowid, so a table can have at most 63 columns before the shifts leave the
    // 64-bit mask.
    const std::size_t bits = table.columns.size() + 1;
    std::string sql;
    int var = 0;
    if (kind == Kind::Update) {
        sql = "UPDATE " + quoted(table.name) + " SET ";
        for (std::size_t i = 0; i < bits; ++i) {
            if (present & (std::uint64_t(1) << i)) {
                if (var > 0)
                    sql += ", ";
                sql += columnName(table, i) + " = ?" + std::to_string(++var);
            }
        }
        sql += " WHERE ";
        // The numbers continue after the SET list, since the key values are bound from args once
        // the value set is done.
        for (std::size_t k = 0; k < table.primaryKey.size(); ++k) {
            if (k > 0)
                sql += " AND ";
            sql += quoted(table.columns[std::size_t(table.primaryKey[k])].name) + " = ?" + std::to_string(++var);
        }
        return sql;
    }

    std::string names;
    std::string vars;
    for (std::size_t i = 0; i < bits; ++i) {
        if (present & (std::uint64_t(1) << i)) {
            if (var > 0) {
                names += ", ";
                vars += ", ";
            }
            names += columnName(table, i);
            vars += '?'; // appended apart: GCC 12 warns falsely (-Wrestrict) on "?" + std::string
            vars += std::to_string(++var);
        }
    }
    sql = "INSERT INTO " + quoted(table.name) + " (" + names + ") VALUES (" + vars + ")";
    // In the DO UPDATE part, excluded names the row that failed to insert, so the incoming values
    // are reused without further variables.
    if (kind == Kind::Upsert) {
        std::string key;
        for (std::size_t k = 0; k < table.primaryKey.size(); ++k) {
            if (k > 0)
                key += ", ";
            key += quoted(table.columns[std::size_t(table.primaryKey[k])].name);
        }
        std::string sets;
        for (std::size_t i = 0; i < bits; ++i) {
            if (updated & (std::uint64_t(1) << i)) {
                if (!sets.empty())
                    sets += ", ";
                sets += columnName(table, i) + " = excluded." + columnName(table, i);
            }
        }
        sql += " ON CONFLICT(" + key + ")" + (sets.empty() ? std::string(" DO NOTHING") : " DO UPDATE SET " + sets);
    }
    return sql;
}

} // namespace

// The table's address is part of the key, so callers must pass the same long-lived object each
// time. Entries are not removed, and equal shapes get the same pointer, which Connection::runBatch
// compares to skip a statement lookup.
std::shared_ptr<const std::string> statementText(const ChatTable &table, Kind kind, std::uint64_t present,
                                                 std::uint64_t updated)
{
    using Key = std::tuple<const ChatTable *, Kind, std::uint64_t, std::uint64_t>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const std::string>> texts;
    const Key key{&table, kind, present, updated};
    // Held while the text is built too, so two threads asking for a new shape cannot both fill the
    // slot.
    std::lock_guard lock(mutex);
    auto &slot = texts[key];
    if (!slot)
        slot = std::make_shared<const std::string>(buildText(table, kind, present, updated));
    return slot;
}

void failMissingColumns(const char *valueSetName, const QStringList &missing)
{
    QStringList parts;
    for (const QString &c : missing)
        parts << c + QStringLiteral(": a required value is not present");
    throw ChatDbError(ChatDbError::Kind::InvalidData,
                      QStringLiteral("invalid data in %1: %2").arg(QLatin1StringView(valueSetName), parts.join(QStringLiteral("; "))));
}

void failInvalidTime(const char *valueSetName, const char *column)
{
    throw ChatDbError(ChatDbError::Kind::InvalidData, QStringLiteral("invalid data in %1: %2 is not a valid date-time")
                                                          .arg(QLatin1StringView(valueSetName), QLatin1StringView(column)));
}

std::uint64_t updateMask(const ChatTable &table, const char *valueSetName, std::uint64_t present,
                         const QStringList &columns)
{
    if (columns.isEmpty())
        return present;
    std::uint64_t mask = 0;
    for (const QString &name : columns) {
        const int i = table.indexOf(name);
        if (i < 0)
            throw ChatDbError(ChatDbError::Kind::InvalidData,
                              QStringLiteral("%1 has no column %2").arg(QLatin1StringView(table.name), name));
        // For a column left out of the insert, excluded holds its default, which would overwrite
        // the stored value.
        if (!(present & (std::uint64_t(1) << i)))
            throw ChatDbError(ChatDbError::Kind::InvalidData,
                              QStringLiteral("invalid data in %1: %2 is to be updated but not present")
                                  .arg(QLatin1StringView(valueSetName), name));
        mask |= std::uint64_t(1) << i;
    }
    return mask;
}

} // namespace quorvi::chatwrite
