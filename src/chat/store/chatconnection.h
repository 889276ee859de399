#pragma once

// The SQLite connection of one chat database and the reading of rows into
// row records. Everything here runs on the database's worker thread only.

#include "chatbatch.h"
#include "chatrows.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvi::chatsql {

ChatDbError toChatDbError(const SQLite::Exception &e);

class Connection {
public:
    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    // Creates the file (mode 0600) when missing, opens it and runs the
    // schema check. A failure is remembered: every later use of the
    // connection fails with the same error.
    void open(const QString &path);
    void close() noexcept;

    // The open database; throws the remembered opening error.
    SQLite::Database &db();

    // A prepared statement for the text, kept for reuse, reset.
    SQLite::Statement &statement(const std::string &sql);
    // The same with the values bound.
    SQLite::Statement &prepare(const std::string &sql, const std::vector<ChatSqlValue> &args);

    // Runs a write and answers the number of rows changed.
    qint64 write(const std::string &sql, const std::vector<ChatSqlValue> &args);
    qint64 write(const ChatWriteOp &op);

    // Runs a select and calls onRow(statement) for each row.
    template <typename F>
    void select(const std::string &sql, const std::vector<ChatSqlValue> &args, F &&onRow)
    {
        SQLite::Statement &st = prepare(sql, args);
        Reset reset{st};
        while (st.executeStep())
            onRow(static_cast<const SQLite::Statement &>(st));
    }

    // Runs every statement of the list in one transaction; the first failure
    // rolls all of them back.
    void runBatch(const std::vector<ChatWriteOp> &ops);

private:
    struct Reset {
        SQLite::Statement &st;
        ~Reset();
    };

    // Binds the op's value set and arguments; texts are encoded into
    // buffers kept for the next statements.
    void bindOp(SQLite::Statement &st, const ChatWriteOp &op);
    void bindText(SQLite::Statement &st, int index, const QString &text);

    std::unique_ptr<SQLite::Database> m_db;
    std::optional<ChatDbError> m_error;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> m_statements;
    // By variable number. A deque: growing it keeps the earlier buffers in
    // place, which statements bound without a copy still point into (a
    // vector moved them, and short texts with them).
    std::deque<std::string> m_text;
};

// Reads one row record out of a result row, the columns looked up by their
// names or, with a prefix, by prefix + "." + name. A reader serves the rows
// of one statement; it resolves the labels at its first row. A missing
// label fails the read.
template <ChatRow R>
class RecordReader {
public:
    explicit RecordReader(std::string prefix = {}) : m_prefix(std::move(prefix)) {}

    R read(const SQLite::Statement &st) const
    {
        resolve(st);
        R row;
        std::size_t i = 0;
        R::visitFields(row, [&](auto &field) {
            field = readField<std::remove_cvref_t<decltype(field)>>(st, m_index[i], R::table().columns[i].name);
            ++i;
        });
        return row;
    }

    // None when every column of the group is NULL (an outer join without match).
    std::optional<R> readOptional(const SQLite::Statement &st) const
    {
        resolve(st);
        for (int idx : m_index) {
            if (!st.isColumnNull(idx))
                return read(st);
        }
        return std::nullopt;
    }

private:
    void resolve(const SQLite::Statement &st) const
    {
        if (!m_index.empty())
            return;
        std::vector<int> index;
        for (const ChatColumn &c : R::table().columns) {
            const std::string label = m_prefix.empty() ? std::string(c.name) : m_prefix + "." + c.name;
            try {
                index.push_back(st.getColumnIndex(label.c_str()));
            } catch (const SQLite::Exception &) {
                throw ChatDbError(ChatDbError::Kind::BadValue,
                                  QStringLiteral("the result has no column %1").arg(QString::fromStdString(label)));
            }
        }
        m_index = std::move(index);
    }

    template <typename T>
    static T readField(const SQLite::Statement &st, int idx, const char *name)
    {
        const SQLite::Column col = st.getColumn(idx);
        const int type = col.getType();
        if (type == SQLite::Null)
            throw ChatDbError(ChatDbError::Kind::BadValue, QStringLiteral("NULL in column %1").arg(QLatin1StringView(name)));
        if constexpr (std::is_same_v<T, QString>) {
            if (type != SQLite::TEXT)
                throw badType(name);
            return QString::fromUtf8(col.getText(), col.getBytes());
        } else {
            if (type != SQLite::INTEGER)
                throw badType(name);
            const qint64 v = col.getInt64();
            if constexpr (std::is_same_v<T, bool>)
                return v != 0;
            else if constexpr (std::is_same_v<T, QDateTime>)
                return chatDateTimeFromSeconds(v);
            else
                return v;
        }
    }
    static ChatDbError badType(const char *name)
    {
        return ChatDbError(ChatDbError::Kind::BadValue,
                           QStringLiteral("column %1 holds a value of another type").arg(QLatin1StringView(name)));
    }

    std::string m_prefix;
    mutable std::vector<int> m_index;
};

// Reads an integer column that may be NULL.
std::optional<qint64> readOptionalInteger(const SQLite::Statement &st, const char *label);

// Tests only: called on the worker after each statement of a batch with the
// number of statements done, inside the open transaction.
void setBatchStepHookForTesting(std::function<void(std::size_t)> hook);

} // namespace quorvi::chatsql
