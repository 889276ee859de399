#pragma once

// Write statements made from value sets, and batches of them.
//
// Table and column names in these statements come only from the tables' own
// column lists; a column a caller names is looked up there and refused when
// the table has no such column. Every value is a bound parameter.

#include "chatrows.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <variant>
#include <vector>

namespace quorvi {

// A value as it is bound: an integer (booleans 1 and 0, date-times in whole
// seconds) or UTF-8 text.
struct ChatSqlValue {
    qint64 integer = 0;
    std::string text;
    bool isText = false;
};

ChatSqlValue chatSqlValue(const QString &v);
inline ChatSqlValue chatSqlValue(qint64 v)
{
    return ChatSqlValue{v, {}, false};
}
inline ChatSqlValue chatSqlValue(bool v)
{
    return chatSqlValue(qint64(v ? 1 : 0));
}
inline ChatSqlValue chatSqlValue(const QDateTime &v)
{
    return chatSqlValue(chatSecondsOf(v));
}
inline ChatSqlValue chatSqlValue(int v)
{
    return chatSqlValue(qint64(v));
}

// Any table's value set.
using ChatAnyValueSet = std::variant<ChatRecordCompanion, ChatSnapInfoCompanion, FriendInfoCompanion,
                                     GroupAndUserCompanion, GroupBlackUserCompanion, GroupMemberInfoCompanion,
                                     SearchHistoryListCompanion>;

// One statement of fixed text with the values of its numbered variables:
// first the present columns of the value set, in column order, then args.
// The value set travels as it is and is turned into SQL values on the
// worker, so that a large batch costs the UI thread little.
struct ChatWriteOp {
    std::shared_ptr<const std::string> sql; // none: nothing to write
    std::optional<ChatAnyValueSet> values;
    std::vector<ChatSqlValue> args;
};

namespace chatwrite {

enum class Kind { Insert, Upsert, Update };

// The statement text for a table, a kind and the sets of present and
// updated columns (bit i = column i; bit columns.size() = rowid). The texts
// are made once per shape and shared.
std::shared_ptr<const std::string> statementText(const ChatTable &table, Kind kind, std::uint64_t present,
                                                 std::uint64_t updated);

[[noreturn]] void failMissingColumns(const char *valueSetName, const QStringList &missing);
[[noreturn]] void failInvalidTime(const char *valueSetName, const char *column);
// The columns to update on conflict; every present column when none are named.
std::uint64_t updateMask(const ChatTable &table, const char *valueSetName, std::uint64_t present,
                         const QStringList &columns);

// The present columns as a bit set; a date-time that is not valid is refused.
template <ChatValueSet C>
std::uint64_t presentMask(const C &values)
{
    std::uint64_t mask = 0;
    int i = 0;
    C::visitFields(values, [&](const auto &v) {
        if (v) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*v)>, QDateTime>) {
                if (!v->isValid())
                    failInvalidTime(C::typeName, C::table().columns[std::size_t(i)].name);
            }
            mask |= std::uint64_t(1) << i;
        }
        ++i;
    });
    if (values.rowid)
        mask |= std::uint64_t(1) << i;
    return mask;
}

template <ChatValueSet C>
void checkInsert(const C &values, std::uint64_t present)
{
    const std::uint64_t required = C::table().required;
    if ((present & required) != required)
        failMissingColumns(C::typeName, chatMissingColumns(values));
}

} // namespace chatwrite

// A plain insert of one row; it fails on an existing primary key. Every
// column but one with a default must be present (else InvalidData, before
// any SQL runs).
template <ChatValueSet C>
ChatWriteOp chatInsertOp(C values)
{
    const auto present = chatwrite::presentMask(values);
    chatwrite::checkInsert(values, present);
    return ChatWriteOp{chatwrite::statementText(C::table(), chatwrite::Kind::Insert, present, 0),
                       ChatAnyValueSet(std::move(values)),
                       {}};
}

// An insert that, when a row with the same primary key exists, updates that
// row's named columns to the incoming values instead (every present column
// when none are named) and keeps the others.
template <ChatValueSet C>
ChatWriteOp chatUpsertOp(C values, const QStringList &updateColumns = {})
{
    const auto present = chatwrite::presentMask(values);
    chatwrite::checkInsert(values, present);
    const auto updated = chatwrite::updateMask(C::table(), C::typeName, present, updateColumns);
    return ChatWriteOp{chatwrite::statementText(C::table(), chatwrite::Kind::Upsert, present, updated),
                       ChatAnyValueSet(std::move(values)),
                       {}};
}

// An update of the present columns of the row whose primary key is key (in
// primary-key order); absent columns keep their values, no row is created.
// Answers an op without text when nothing is present.
template <ChatValueSet C>
ChatWriteOp chatUpdateOp(C values, std::vector<ChatSqlValue> key)
{
    const auto present = chatwrite::presentMask(values);
    if (present == 0)
        return {};
    return ChatWriteOp{chatwrite::statementText(C::table(), chatwrite::Kind::Update, present, 0),
                       ChatAnyValueSet(std::move(values)),
                       std::move(key)};
}

// A list of inserts and upserts that the database runs in one transaction:
// all of them land or none does.
class ChatBatch {
public:
    template <ChatValueSet C>
    void insert(C values)
    {
        m_ops.push_back(chatInsertOp(std::move(values)));
    }
    template <ChatRow R>
    void insert(const R &row)
    {
        insert(typename R::CompanionType(row));
    }
    template <ChatValueSet C>
    void upsert(C values, const QStringList &updateColumns = {})
    {
        m_ops.push_back(chatUpsertOp(std::move(values), updateColumns));
    }
    template <ChatRow R>
    void upsert(const R &row, const QStringList &updateColumns = {})
    {
        upsert(typename R::CompanionType(row), updateColumns);
    }

    void reserve(std::size_t n) { m_ops.reserve(n); }
    std::size_t size() const { return m_ops.size(); }
    bool isEmpty() const { return m_ops.empty(); }
    const std::vector<ChatWriteOp> &ops() const { return m_ops; }

private:
    std::vector<ChatWriteOp> m_ops;
};

} // namespace quorvi
