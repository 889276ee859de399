#include "chatconnection.h"

#include "applogger.h"
#include "chatschema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <type_traits>
#include <variant>
#include <unistd.h>

namespace quorvi::chatsql {

namespace {

// Prepared statements kept per connection; the IN-list statements vary with
// the list length, so the cache is bounded.
constexpr std::size_t kStatementCacheLimit = 64;

// Page cache of the connection, in KiB (SQLite's default is 2,000). A sync
// batch of 100,000 messages touches about 30 MB of table and index pages;
// with the default cache the open transaction spills dirty pages into the
// log and reads them back. The cache grows only as far as it is used.
constexpr int kPageCacheKiB = 32 * 1024;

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

// Creates the file with owner-only access when it does not exist yet, and
// tightens an existing one (and its journal files) that others could read,
// so that SQLite (which gives its journal files the database file's mode)
// never makes a file that others can read.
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
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        struct stat st {};
        const QByteArray name = QFile::encodeName(file);
        if (::stat(name.constData(), &st) == 0 && (st.st_mode & 077) != 0) {
            qCInfo(lcChatStore).noquote() << "chat database: tightened the mode of" << QFileInfo(file).fileName();
            ::chmod(name.constData(), 0600);
        }
    }
}

// Creates the folder and any missing parent owner-only (0700); a folder that
// exists already is left as it is (it may be the user's own).
bool makePrivateFolder(const QString &folder)
{
    QStringList missing;
    QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(at)) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &dir : missing) {
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && !QFileInfo(dir).isDir())
            return false;
    }
    return QFileInfo(folder).isDir();
}

// The schema version a file was written with; 0 for a new file.
int storedSchemaVersion(SQLite::Database &db)
{
    return db.execAndGet("PRAGMA user_version;").getInt();
}

// Moves a file of a newer schema (the app was downgraded) and its journal
// files aside, so that the newer build finds its data again; answers the
// name it now has.
QString moveAside(const QString &path, int version)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString aside = path + QStringLiteral(".v%1.%2").arg(version).arg(stamp);
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QString from = path + QLatin1String(suffix);
        if (QFileInfo::exists(from) && !QFile::rename(from, aside + QLatin1String(suffix)))
            throw ChatDbError(ChatDbError::Kind::OpenFailed,
                              QStringLiteral("cannot move the newer chat database %1 aside").arg(path));
    }
    return aside;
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

// The connection belongs to the worker thread alone (no other thread ever
// touches it), so SQLite's own lock around every call on it (serialized
// mode: a mutex taken and released for each step, bind and column read) is
// pure cost: the multi-thread mode leaves it out.
const int kOpenFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX;

void Connection::open(const QString &path)
{
    try {
        const QString folder = QFileInfo(path).absolutePath();
        if (!makePrivateFolder(folder))
            throw ChatDbError(ChatDbError::Kind::OpenFailed, QStringLiteral("cannot create the folder %1").arg(folder));
        createPrivateFile(path);
        m_db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), kOpenFlags);
        if (const int stored = storedSchemaVersion(*m_db); stored > kChatSchemaVersion) {
            // Written by a newer build: keep it whole, start a file of our own.
            m_db.reset();
            const QString aside = moveAside(path, stored);
            qCWarning(lcChatStore).noquote() << "chat database: schema version" << stored << "is newer than"
                                             << kChatSchemaVersion << "; the file is kept as" << QFileInfo(aside).fileName();
            createPrivateFile(path);
            m_db = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), kOpenFlags);
        }
        // Write-ahead log: a process killed in the middle of a transaction
        // leaves the file with its last committed contents. NORMAL syncing
        // keeps that guarantee for a crash of the app; only a power loss can
        // take back the last commits, never the file's consistency.
        m_db->exec("PRAGMA journal_mode = WAL");
        m_db->exec("PRAGMA synchronous = NORMAL");
        // This connection carries the sync's large batches: a page cache that
        // holds one, and sorts and index builds in memory, not in temporary
        // files.
        m_db->exec("PRAGMA cache_size = -" + std::to_string(kPageCacheKiB));
        m_db->exec("PRAGMA temp_store = MEMORY");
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

SQLite::Statement &Connection::statement(const std::string &sql)
{
    SQLite::Database &database = db();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto st = std::make_unique<SQLite::Statement>(database, sql);
        if (m_statements.size() >= kStatementCacheLimit)
            m_statements.clear();
        it = m_statements.emplace(sql, std::move(st)).first;
    }
    return *it->second;
}

SQLite::Statement &Connection::prepare(const std::string &sql, const std::vector<ChatSqlValue> &args)
{
    SQLite::Statement &st = statement(sql);
    bindAll(st, args); // every variable of our statements is bound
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

void Connection::bindText(SQLite::Statement &st, int index, const QString &text)
{
    if (m_text.size() <= std::size_t(index))
        m_text.resize(std::size_t(index) + 1);
    std::string &buffer = m_text[std::size_t(index)];
    QStringEncoder encoder(QStringEncoder::Utf8);
    buffer.resize(std::size_t(encoder.requiredSpace(text.size())));
    char *end = encoder.appendToBuffer(buffer.data(), text);
    buffer.resize(std::size_t(end - buffer.data()));
    st.bindNoCopy(index, buffer); // kept until the next statement binds this variable
}

void Connection::bindOp(SQLite::Statement &st, const ChatWriteOp &op)
{
    int i = 0;
    if (op.values) {
        std::visit(
            [&](const auto &values) {
                using C = std::remove_cvref_t<decltype(values)>;
                C::visitFields(values, [&](const auto &v) {
                    if (!v)
                        return;
                    using T = std::remove_cvref_t<decltype(*v)>;
                    ++i;
                    if constexpr (std::is_same_v<T, QString>)
                        bindText(st, i, *v);
                    else if constexpr (std::is_same_v<T, bool>)
                        st.bind(i, *v ? 1 : 0);
                    else if constexpr (std::is_same_v<T, QDateTime>)
                        st.bind(i, static_cast<int64_t>(chatSecondsOf(*v)));
                    else
                        st.bind(i, static_cast<int64_t>(*v));
                });
                if (values.rowid)
                    st.bind(++i, static_cast<int64_t>(*values.rowid));
            },
            *op.values);
    }
    for (const ChatSqlValue &a : op.args) {
        ++i;
        if (a.isText)
            st.bindNoCopy(i, a.text);
        else
            st.bind(i, static_cast<int64_t>(a.integer));
    }
}

qint64 Connection::write(const ChatWriteOp &op)
{
    if (!op.sql)
        return 0; // nothing to write
    SQLite::Statement &st = statement(*op.sql);
    bindOp(st, op);
    Reset reset{st};
    return st.exec();
}

void Connection::runBatch(const std::vector<ChatWriteOp> &ops)
{
    std::function<void(std::size_t)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_batchStepHook;
    }
    SQLite::Transaction transaction(db());
    // Consecutive statements of one shape share their text: look the
    // prepared statement up once per run of them.
    const std::string *lastText = nullptr;
    SQLite::Statement *st = nullptr;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const ChatWriteOp &op = ops[i];
        if (op.sql) {
            if (op.sql.get() != lastText) {
                st = &statement(*op.sql);
                lastText = op.sql.get();
            }
            bindOp(*st, op);
            Reset reset{*st};
            st->exec();
        }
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
