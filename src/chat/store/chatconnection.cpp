#include "chatconnection.h"

#include "applogger.h"
#include "chatschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace quorvi::chatsql {

namespace {

// Prepared statements kept per connection; the IN-list statements vary with
// the list length, so the cache is bounded.
constexpr std::size_t kStatementCacheLimit = 64;

std::mutex g_hookMutex;
std::function<void(std::size_t)> g_batchStepHook;

void bindAll(SQLite::Statement &st, const std::vector<ChatSqlValue> &args)
{
    int i = 1;
    for (const ChatSqlValue &a : args) {
        if (a.isText)
            st.bindNoCopy(i, a.text); // the value outlives the step
        else
            st.bind(i, static_cast<int64_t>(a.integer));
        ++i;
    }
}

// Creates the file with owner-only access when it does not exist yet, so
// that SQLite (which gives its journal files the database file's mode) never
// makes a file that others can read.
void createPrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        throw ChatDbError(ChatDbError::Kind::OpenFailed,
                          QStringLiteral("cannot create the chat database file %1: %2")
                              .arg(path, QString::fromLocal8Bit(std::strerror(err))));
    }
    ::close(fd);
}

} // namespace

ChatDbError toChatDbError(const SQLite::Exception &e)
{
    const int code = e.getExtendedErrorCode();
    return ChatDbError(ChatDbError::Kind::Sql, QString::fromUtf8(e.what()), code > 0 ? code : 0);
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path)
{
    try {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            throw ChatDbError(ChatDbError::Kind::OpenFailed, QStringLiteral("cannot create the folder %1").arg(folder));
        createPrivateFile(path);
        m_db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Write-ahead log: a process killed in the middle of a transaction
        // leaves the file with its last committed contents. NORMAL syncing
        // keeps that guarantee for a crash of the app; only a power loss can
        // take back the last commits, never the file's consistency.
        m_db->exec("PRAGMA journal_mode = WAL");
        m_db->exec("PRAGMA synchronous = NORMAL");
        runChatSchemaCheck(*m_db);
    } catch (const ChatDbError &e) {
        m_db.reset();
        m_error = ChatDbError(ChatDbError::Kind::OpenFailed, e.message(), e.sqliteCode());
    } catch (const SQLite::Exception &e) {
        m_db.reset();
        const int code = e.getExtendedErrorCode();
        m_error = ChatDbError(ChatDbError::Kind::OpenFailed,
                              QStringLiteral("cannot open the chat database %1: %2").arg(path, QString::fromUtf8(e.what())),
                              code > 0 ? code : 0);
    }
    if (m_error)
        qCWarning(lcChatStore).noquote() << m_error->message();
}

void Connection::close() noexcept
{
    m_statements.clear();
    m_db.reset();
}

SQLite::Database &Connection::db()
{
    if (m_error)
        throw *m_error;
    if (!m_db)
        throw ChatDbError(ChatDbError::Kind::Closed, QStringLiteral("the chat database is closed"));
    return *m_db;
}

SQLite::Statement &Connection::prepare(const std::string &sql, const std::vector<ChatSqlValue> &args)
{
    SQLite::Database &database = db();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto st = std::make_unique<SQLite::Statement>(database, sql);
        if (m_statements.size() >= kStatementCacheLimit)
            m_statements.clear();
        it = m_statements.emplace(sql, std::move(st)).first;
    }
    SQLite::Statement &st = *it->second;
    st.clearBindings();
    bindAll(st, args);
    return st;
}

Connection::Reset::~Reset()
{
    st.tryReset();
}

qint64 Connection::write(const std::string &sql, const std::vector<ChatSqlValue> &args)
{
    SQLite::Statement &st = prepare(sql, args);
    Reset reset{st};
    return st.exec();
}

qint64 Connection::write(const ChatWriteOp &op)
{
    if (!op.sql)
        return 0; // nothing to write
    return write(*op.sql, op.args);
}

void Connection::runBatch(const std::vector<ChatWriteOp> &ops)
{
    std::function<void(std::size_t)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_batchStepHook;
    }
    SQLite::Transaction transaction(db());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        write(ops[i]);
        if (hook)
            hook(i + 1);
    }
    transaction.commit();
}

std::optional<qint64> readOptionalInteger(const SQLite::Statement &st, const char *label)
{
    int idx = 0;
    try {
        idx = st.getColumnIndex(label);
    } catch (const SQLite::Exception &) {
        throw ChatDbError(ChatDbError::Kind::BadValue, QStringLiteral("the result has no column %1").arg(QLatin1StringView(label)));
    }
    const SQLite::Column col = st.getColumn(idx);
    if (col.isNull())
        return std::nullopt;
    if (!col.isInteger())
        throw ChatDbError(ChatDbError::Kind::BadValue,
                          QStringLiteral("column %1 holds a value of another type").arg(QLatin1StringView(label)));
    return col.getInt64();
}

void setBatchStepHookForTesting(std::function<void(std::size_t)> hook)
{
    std::lock_guard lock(g_hookMutex);
    g_batchStepHook = std::move(hook);
}

} // namespace quorvi::chatsql
