#pragma once

#include <QString>

#include <stdexcept>

namespace quorvi {

// The one error type of the chat database. Every failure of a statement
// reaches its caller as a ChatDbError, rethrown at the co_await of the call.
class ChatDbError : public std::runtime_error {
public:
    enum class Kind {
        InvalidData, // a value set lacks a required column or holds an unusable value; nothing was written
        OpenFailed,  // the database could not be opened; every later call of the same object fails alike
        Closed,      // the database is closing or closed
        RowCount,    // an exactly-one read found no row, or more than one
        BadValue,    // a stored value cannot be read as its column's type, or a column is missing
        Sql,         // SQLite refused the statement (constraint, I/O, too many variables ...)
    };

    ChatDbError(Kind kind, const QString &message, int sqliteCode = 0)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_sqliteCode(sqliteCode)
    {
    }

    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    // SQLite's extended result code, 0 when the error did not come from SQLite.
    int sqliteCode() const { return m_sqliteCode; }
    // A primary-key, UNIQUE or NOT NULL constraint refused the write.
    bool isConstraintViolation() const { return (m_sqliteCode & 0xff) == 19; }

private:
    Kind m_kind;
    int m_sqliteCode;
};

} // namespace quorvi
