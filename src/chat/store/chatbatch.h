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
#include <string>
#include <vector>

namespace quorvi {

// A value as it is bound: an integer (booleans 1 and 0, date-times in whole
// seconds) or UTF-8 text.
struct ChatSqlValue {
    qint64 integer = 0;
    std::string text;
    bool isText = false;
};

inline ChatSqlValue chatSqlValue(const QString &v)
{
    return ChatSqlValue{0, v.toStdString(), true};
}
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

// One statement of fixed text with the values of its numbered variables.
struct ChatWriteOp {
    std::shared_ptr<const std::string> sql;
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
// The columns to update on conflict; every present column when none are named.
std::uint64_t updateMask(const ChatTable &table, const char *valueSetName, std::uint64_t present,
                         const QStringList &columns);

template <ChatValueSet C>
std::uint64_t collect(const C &values, std::vector<ChatSqlValue> &args)
{
    std::uint64_t mask = 0;
    int i = 0;
    C::visitFields(values, [&](const auto &v) {
        if (v) {
            mask |= std::uint64_t(1) << i;
            args.push_back(chatSqlValue(*v));
        }
        ++i;
    });
    if (values.rowid) {
        mask |= std::uint64_t(1) << i;
        args.push_back(chatSqlValue(*values.rowid));
    }
    return mask;
}

template <ChatValueSet C>
void checkInsert(const C &values)
{
    const QStringList missing = chatMissingColumns(values);
    if (!missing.isEmpty())
        failMissingColumns(C::typeName, missing);
}

} // namespace chatwrite

// A plain insert of one row; it fails on an existing primary key. Every
// column but one with a default must be present (else InvalidData, before
// any SQL runs).
template <ChatValueSet C>
ChatWriteOp chatInsertOp(const C &values)
{
    chatwrite::checkInsert(values);
    ChatWriteOp op;
    const auto present = chatwrite::collect(values, op.args);
    op.sql = chatwrite::statementText(C::table(), chatwrite::Kind::Insert, present, 0);
    return op;
}

// An insert that, when a row with the same primary key exists, updates that
// row's named columns to the incoming values instead (every present column
// when none are named) and keeps the others.
template <ChatValueSet C>
ChatWriteOp chatUpsertOp(const C &values, const QStringList &updateColumns = {})
{
    chatwrite::checkInsert(values);
    ChatWriteOp op;
    const auto present = chatwrite::collect(values, op.args);
    const auto updated = chatwrite::updateMask(C::table(), C::typeName, present, updateColumns);
    op.sql = chatwrite::statementText(C::table(), chatwrite::Kind::Upsert, present, updated);
    return op;
}

// An update of the present columns of the row whose primary key is key (in
// primary-key order); absent columns keep their values, no row is created.
// Answers an op without text when nothing is present.
template <ChatValueSet C>
ChatWriteOp chatUpdateOp(const C &values, const std::vector<ChatSqlValue> &key)
{
    ChatWriteOp op;
    const auto present = chatwrite::collect(values, op.args);
    if (present == 0)
        return op;
    op.args.insert(op.args.end(), key.begin(), key.end());
    op.sql = chatwrite::statementText(C::table(), chatwrite::Kind::Update, present, 0);
    return op;
}

// A list of inserts and upserts that the database runs in one transaction:
// all of them land or none does.
class ChatBatch {
public:
    template <ChatValueSet C>
    void insert(const C &values)
    {
        m_ops.push_back(chatInsertOp(values));
    }
    template <ChatRow R>
    void insert(const R &row)
    {
        insert(typename R::CompanionType(row));
    }
    template <ChatValueSet C>
    void upsert(const C &values, const QStringList &updateColumns = {})
    {
        m_ops.push_back(chatUpsertOp(values, updateColumns));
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
