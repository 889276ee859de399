/*
 * Turns each call of the store into a job that one worker runs against SQLite, then brings the
 * answer back to the UI thread. A method binds its arguments as ?1, ?2 and so on, and hands a
 * lambda or a finished write to run() or write(). There, post() starts the worker on first use and
 * queues the job, and a shared JobResult carries the value or exception to the waiting coroutine.
 * The Reader types turn the columns of a joined select into row objects. Closing sets m_closing
 * first, so new calls are refused while queued ones still finish.
 */
#include "chatdatabase.h"

#include "applogger.h"
#include "chatconnection.h"
#include "chatqueries.h"
#include "chatworker.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <coroutine>
#include <exception>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvi {

namespace {

using chatsql::Connection;
using chatsql::RecordReader;
using Args = std::vector<ChatSqlValue>;

// Longest user id that may name a file.
constexpr int kMaxUserIdLength = 32;
// Items per page of a chat room and of a media gallery.
constexpr qint64 kPageSize = 20;

// Called on the worker thread from JobResult::finish, so it must not resume the coroutine itself:
// the code after the caller's co_await would then run on the worker.
void resumeOnUiThread(std::coroutine_handle<> waiter)
{
    // Without an application object there is no event loop to resume on; the coroutine stays
    // suspended and its caller gets no answer.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qCWarning(lcChatStore) << "no application left to answer a chat database call on";
        return;
    }
    // The queued connection defers the resume to the event loop of the application object's
    // thread, whichever thread calls this.
    QMetaObject::invokeMethod(app, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

// The outcome of one job, handed from the worker to the coroutine that
// waits for it on the UI thread.
template <typename T>
struct JobResult {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    // Guards the fields below while worker and coroutine may both touch them. Once done has been
    // seen, or the resume has been queued, only the coroutine uses them, so await_resume takes no
    // lock.
    std::mutex mutex;
    // Empty until the job ends, and still empty when it failed. A job without a result stores a
    // monostate, so void and other types share one path.
    std::optional<Stored> value;
    std::exception_ptr error;
    bool done = false;
    // Null until the coroutine really suspends. A job that ends before that finds null here and
    // resumes nobody; the coroutine then sees done for itself.
    std::coroutine_handle<> waiter;

    // Called once a job, on the worker, with either a value or an error.
    void finish(std::optional<Stored> v, std::exception_ptr e)
    {
        // The handle is copied under the lock but used after it is released, so the UI thread can
        // go on at once without meeting a mutex that is still held.
        std::coroutine_handle<> h;
        {
            std::lock_guard lock(mutex);
            value = std::move(v);
            error = std::move(e);
            done = true;
            h = waiter;
        }
        if (h)
            resumeOnUiThread(h);
    }
};

// GCC 12 destroys a brace-initialised aggregate awaiter of a co_await
// expression twice; hence a constructor, and a plain pointer (the awaiting
// coroutine keeps the result alive).
template <typename T>
struct JobAwaiter {
    explicit JobAwaiter(JobResult<T> *r) : result(r) {}
    JobResult<T> *result;

    // A job that ended before the co_await is answered without suspending, and so without a trip
    // through the event loop.
    bool await_ready() const
    {
        std::lock_guard lock(result->mutex);
        return result->done;
    }
    // Checks done a second time, because the job may end between await_ready and this call. Check
    // and storing of the handle share one lock: either finish() ran first and this returns false,
    // or finish() runs later and finds the waiter. Splitting them could lose the wake-up and leave
    // the coroutine suspended for good.
    bool await_suspend(std::coroutine_handle<> h)
    {
        std::lock_guard lock(result->mutex);
        if (result->done)
            return false; // finished in the meantime: go on at once
        result->waiter = h;
        return true;
    }
    // Runs once per result, since it moves the value out. The error is looked at first, because
    // value is empty after a failure and must not be dereferenced then.
    T await_resume()
    {
        if (result->error)
            std::rethrow_exception(result->error);
        if constexpr (std::is_void_v<T>)
            return;
        else
            return std::move(*result->value);
    }
};

// Brings whatever a job threw to the one type callers catch, ChatDbError. Call it only inside a
// catch block: the bare throw below rethrows the exception being handled, and with none active it
// ends the program.
std::exception_ptr currentAsChatDbError()
{
    try {
        throw;
    } catch (const ChatDbError &) {
        // Already the right type: passed on as it is, so its kind survives, for instance RowCount
        // from exactlyOne.
        return std::current_exception();
    } catch (const SQLite::Exception &e) {
        // Must stand before the std::exception handler, because SQLite::Exception derives from it
        // and would otherwise be caught there and lose its own conversion.
        return std::make_exception_ptr(chatsql::toChatDbError(e));
    } catch (const std::exception &e) {
        return std::make_exception_ptr(ChatDbError(ChatDbError::Kind::Sql, QString::fromUtf8(e.what())));
    } catch (...) {
        return std::make_exception_ptr(ChatDbError(ChatDbError::Kind::Sql, QStringLiteral("unknown failure")));
    }
}

// Position decides the variable: the first value is ?1, the second ?2. The comma fold pushes them
// from left to right, so argsOf(channelId, limit, offset) fills ?1, ?2 and ?3.
template <typename... V>
Args argsOf(const V &...v)
{
    Args args;
    args.reserve(sizeof...(V));
    (args.push_back(chatSqlValue(v)), ...);
    return args;
}

// Appends a list behind the arguments bound so far. After three of them, a list of two strings
// becomes ?4 and ?5, and the SQL has to number its IN list from 4 to match.
Args &operator<<(Args &args, const QStringList &list)
{
    for (const QString &s : list)
        args.push_back(chatSqlValue(s));
    return args;
}

// The SQL text sits behind a shared pointer, so copying the operation on its way to the worker
// does not copy the text.
ChatWriteOp fixedWrite(const std::string &sql, Args args)
{
    return ChatWriteOp{std::make_shared<const std::string>(sql), std::nullopt, std::move(args)};
}

// `expected`: rows to make room for at once (a list as long as the last
// one: no growing a thousand large rows step by step).
template <typename Reader>
auto selectAll(Connection &c, const std::string &sql, const Args &args, const Reader &reader, qsizetype expected = 0)
{
    // The row type follows from what reader.read returns, so a new reader needs no change here.
    QList<decltype(reader.read(std::declval<const SQLite::Statement &>()))> rows;
    rows.reserve(expected);
    // Each row is converted while the statement stands on it; nothing of the statement is kept
    // once the list is returned.
    c.select(sql, args, [&](const SQLite::Statement &st) { rows.append(reader.read(st)); });
    return rows;
}

template <ChatRow R>
QList<R> selectRows(Connection &c, const std::string &sql, const Args &args)
{
    return selectAll(c, sql, args, RecordReader<R>());
}

// Takes the list by value so the row can be moved out of it. Further rows are dropped without an
// error; use exactlyOne where their number matters.
template <typename T>
std::optional<T> firstOrNone(QList<T> rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return std::move(rows.first());
}

// Zero rows are an error here, unlike in firstOrNone. The label names the calling method, so an
// unknown id gives "getChatRecordById: expected exactly one row, found 0".
template <typename T>
T exactlyOne(QList<T> rows, const char *what)
{
    if (rows.size() != 1)
        throw ChatDbError(ChatDbError::Kind::RowCount,
                          QStringLiteral("%1: expected exactly one row, found %2").arg(QLatin1StringView(what)).arg(rows.size()));
    return std::move(rows.first());
}

// Reads a single integer column by name; label has to equal the alias in the select, such as
// "total" or "_c0". NULL is refused as BadValue instead of being taken for 0.
struct CountReader {
    const char *label;
    qint64 read(const SQLite::Statement &st) const
    {
        const auto v = chatsql::readOptionalInteger(st, label);
        if (!v)
            throw ChatDbError(ChatDbError::Kind::BadValue, QStringLiteral("NULL in column %1").arg(QLatin1StringView(label)));
        return *v;
    }
};

// A count without GROUP BY gives one row even when nothing matches, so no match answers 0 and does
// not trip exactlyOne.
qint64 selectCount(Connection &c, const std::string &sql, const Args &args, const char *label, const char *what)
{
    return exactlyOne(selectAll(c, sql, args, CountReader{label}), what);
}

// Splits one joined row into its four records by column prefix. The prefixes must agree with the
// selects that use this reader. Only the message itself is required; the reply, the sender's
// profile and the membership may be missing from a row.
struct MessageItemReader {
    RecordReader<ChatRecordData> message{"nested_0"};
    RecordReader<ChatRecordData> reply{"nested_1"};
    RecordReader<GroupMemberInfoData> profile{"nested_2"};
    RecordReader<GroupAndUserData> membership{"nested_3"};

    ChatMessageItem read(const SQLite::Statement &st) const
    {
        return ChatMessageItem{message.read(st), reply.readOptional(st), profile.readOptional(st),
                               membership.readOptional(st)};
    }
};

// One row a channel: the count beside one record and its conversation, which may be missing.
struct UnreadReader {
    CountReader count{"unReadCount"};
    RecordReader<ChatRecordData> record{"nested_0"};
    RecordReader<ChatSnapInfoData> conversation{"nested_1"};

    UnreadChannelRow read(const SQLite::Statement &st) const
    {
        return UnreadChannelRow{count.read(st), record.read(st), conversation.readOptional(st)};
    }
};

// Conversation and contact must be in the row, while the latest message and the profile may be
// missing, as in a conversation without messages.
struct ConversationReader {
    RecordReader<ChatSnapInfoData> conversation{"nested_0"};
    RecordReader<FriendInfoData> contact{"nested_1"};
    RecordReader<ChatRecordData> latest{"nested_2"};
    RecordReader<GroupMemberInfoData> profile{"nested_3"};

    ConversationRow read(const SQLite::Statement &st) const
    {
        // The last member, maxChatRecordCreateTime, starts empty and is filled below. It stays
        // empty when there is no latest message and the column is NULL too.
        ConversationRow row{conversation.read(st), contact.read(st), latest.readOptional(st), profile.readOptional(st),
                            std::nullopt};
        // The latest message's own createTime (the select names it twice): a
        // copy, not a second conversion to local time.
        if (row.latestMessage)
            row.maxChatRecordCreateTime = row.latestMessage->createTime;
        else if (const auto seconds = chatsql::readOptionalInteger(st, "maxChatRecordCreateTime"))
            row.maxChatRecordCreateTime = chatDateTimeFromSeconds(*seconds);
        return row;
    }
};

// A member is listed even without a stored profile: the membership is required, the profile is
// not.
struct RosterReader {
    RecordReader<GroupAndUserData> membership{"nested_0"};
    RecordReader<GroupMemberInfoData> profile{"nested_1"};

    GroupMemberRow read(const SQLite::Statement &st) const
    {
        return GroupMemberRow{membership.read(st), profile.readOptional(st)};
    }
};

// Builds the media selects with ?1 as the channel and the types from firstListVar on. That number
// must be one more than the count of arguments bound before the types; both callers bind three and
// pass 4. The tail goes behind the closed IN list, so it may add conditions as well as order and
// limit. Messages whose serverId is still empty are left out.
std::string mediaSelect(const char *tail, std::size_t typeCount, int firstListVar)
{
    return "SELECT * FROM chatRecord WHERE serverId <> '' AND channelId = ?1 AND type IN ("
        + chatsql::variableList(firstListVar, typeCount) + ")" + tail;
}

} // namespace

ChatDatabase::ChatDatabase(QString userId, QString folder, QObject *parent)
    : QObject(parent), m_userId(std::move(userId)), m_folder(std::move(folder))
{
}

// Answers may still arrive after this object is gone: a coroutine of run() uses only its own
// JobResult once it resumes, not the members.
ChatDatabase::~ChatDatabase()
{
    m_closing = true;
    if (m_worker)
        m_worker->stop(); // the last owner of the worker waits for its thread
}

// The id is checked before it becomes part of a path, so it cannot bring in separators or dots.
QString ChatDatabase::filePath() const
{
    if (!isAcceptableUserId(m_userId))
        return {};
    const QString folder =
        m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : m_folder;
    return folder.isEmpty() ? QString() : QDir(folder).filePath(m_userId + QStringLiteral(".sqlite"));
}

// Compares with '0' to '9' directly, which also refuses digits of other scripts. "00123" passes;
// "-5", "12a" and the empty id do not, nor does an id of 33 digits.
bool ChatDatabase::isAcceptableUserId(const QString &userId)
{
    if (userId.isEmpty() || userId.size() > kMaxUserIdLength)
        return false;
    for (QChar c : userId) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Uses m_closing, m_refusal and m_worker without a lock, so it belongs on the one thread that owns
// this object. It throws at once instead of queueing; because run() calls it inside a coroutine,
// the exception still reaches the caller at co_await.
void ChatDatabase::post(std::function<void(Connection &)> job)
{
    // Checked before the remembered refusal, so a closed object answers Closed even if it had also
    // refused to open.
    if (m_closing)
        throw ChatDbError(ChatDbError::Kind::Closed, QStringLiteral("the chat database is closed"));
    if (m_refusal)
        throw *m_refusal;
    // Reached with no worker only until the first accepted statement. A refusal below is stored,
    // so later calls throw the same error without checking or logging again.
    if (!m_worker) {
        if (!isAcceptableUserId(m_userId)) {
            // The logged id is cut to 40 characters, enough to show that it passes the limit of 32
            // without flooding the log.
            qCWarning(lcChatStore) << "refusing to open a chat database: the user id is not a plain decimal number:"
                                   << m_userId.left(kMaxUserIdLength + 8);
            m_refusal = ChatDbError(ChatDbError::Kind::OpenFailed,
                                    QStringLiteral("the user id is not a plain decimal number"));
            throw *m_refusal;
        }
        const QString path = filePath();
        // The id has passed the check above, so an empty path can only mean a missing folder here.
        if (path.isEmpty()) {
            qCWarning(lcChatStore) << "no data folder for the chat database";
            m_refusal = ChatDbError(ChatDbError::Kind::OpenFailed, QStringLiteral("the app has no data folder"));
            throw *m_refusal;
        }
        qCDebug(lcChatStore).noquote() << "opening the chat database" << path;
        m_worker = std::make_shared<ChatWorker>(path);
    }
    m_worker->post(std::move(job));
}

// A QCoro task starts running at the call, so the job is queued before run() returns, even if the
// caller awaits later or not at all; this gives statements their call order. The job runs on the
// worker thread and must therefore own what it uses: the callers capture values, not this or
// references.
template <typename T, typename Job>
QCoro::Task<T> ChatDatabase::run(Job job)
{
    // Shared by the coroutine and the queued lambda, so it lives until both are done with it. A
    // shared pointer also keeps the lambda copyable, which std::function requires.
    auto result = std::make_shared<JobResult<T>>();
    post([result, job = std::move(job)](Connection &c) {
        try {
            if constexpr (std::is_void_v<T>) {
                job(c);
                result->finish(std::monostate{}, nullptr);
            } else {
                result->finish(job(c), nullptr);
            }
        } catch (...) {
            result->finish(std::nullopt, currentAsChatDbError());
        }
    });
    if constexpr (std::is_void_v<T>)
        co_await JobAwaiter<T>(result.get()); // unguarded: the job's result only
    else
        co_return co_await JobAwaiter<T>(result.get()); // unguarded: the job's result only
}

// The write counterpart of the select lambdas: one operation, answered with the number of rows
// changed.
QCoro::Task<qint64> ChatDatabase::write(ChatWriteOp op)
{
    return run<qint64>([op = std::move(op)](Connection &c) { return c.write(op); });
}

QCoro::Task<> ChatDatabase::closeChatDatabase()
{
    // Set before the first suspension, so isClosed() is true and post() refuses as soon as the
    // call returns.
    m_closing = true;
    // A reference of its own keeps the worker alive across the co_await, even if this object is
    // destroyed meanwhile. Nothing after the wait touches a member.
    const std::shared_ptr<ChatWorker> worker = m_worker;
    if (!worker)
        co_return; // never opened
    auto stopped = std::make_shared<JobResult<void>>();
    // The callback is how the worker reports that it has stopped. Waiting for it by co_await keeps
    // the UI thread free while queued statements finish.
    worker->stop([stopped] { stopped->finish(std::monostate{}, nullptr); });
    co_await JobAwaiter<void>(stopped.get()); // unguarded: the worker held here only
    // Comes after the wait, so the UI thread does not sit in join() while the remaining statements
    // run.
    worker->join();
}

// ---- Messages ----

QCoro::Task<ChatRecordData> ChatDatabase::getChatRecordById(const QString &id)
{
    return run<ChatRecordData>([args = argsOf(id)](Connection &c) {
        return exactlyOne(selectRows<ChatRecordData>(c, "SELECT * FROM chatRecord WHERE id = ?1 LIMIT 1", args),
                          "getChatRecordById");
    });
}

QCoro::Task<std::optional<ChatRecordData>> ChatDatabase::getLatestChannelRecord(const QString &channelId)
{
    return run<std::optional<ChatRecordData>>([args = argsOf(channelId)](Connection &c) {
        return firstOrNone(selectRows<ChatRecordData>(
            c, "SELECT * FROM chatRecord WHERE channelId = ?1 ORDER BY serverId DESC LIMIT 1", args));
    });
}

// Example with the ids '', '007', '12' and 'a1': 'a1' wins as kind 2. Without it '12' wins, since
// its two digits beat the one digit left of '007'. Digits are compared only between equal lengths,
// so '12' beats '10', and no id is turned into an integer, so long ones cannot overflow. The whole
// text decides last, between '7' and '07', where '7' wins.
QCoro::Task<std::optional<ChatRecordData>> ChatDatabase::getNewestChannelRecord(const QString &channelId)
{
    // The id's kind (0 empty, 1 digits only, 2 any other text), then for
    // digits the number without its leading zeros by length and digits,
    // then the whole text (UTF-8 bytes: code point order).
    return run<std::optional<ChatRecordData>>([args = argsOf(channelId)](Connection &c) {
        return firstOrNone(selectRows<ChatRecordData>(
            c,
            "SELECT * FROM chatRecord WHERE channelId = ?1 ORDER BY "
            "CASE WHEN serverId = '' THEN 0 WHEN serverId GLOB '*[^0-9]*' THEN 2 ELSE 1 END DESC, "
            "CASE WHEN serverId GLOB '*[^0-9]*' THEN 0 ELSE length(ltrim(serverId, '0')) END DESC, "
            "CASE WHEN serverId GLOB '*[^0-9]*' THEN '' ELSE ltrim(serverId, '0') END DESC, "
            "serverId DESC LIMIT 1",
            args));
    });
}

QCoro::Task<QList<ChatRecordData>> ChatDatabase::selectChannelMediaPage(const QString &channelId, qint64 limit,
                                                                        const QStringList &types)
{
    return selectChannelMediaPage(channelId, limit, 0, types);
}

// The fixed arguments fill ?1 to ?3 and the types follow from ?4, as mediaSelect is told.
QCoro::Task<QList<ChatRecordData>> ChatDatabase::selectChannelMediaPage(const QString &channelId, qint64 limit,
                                                                        qint64 offset, const QStringList &types)
{
    Args args = argsOf(channelId, limit, offset);
    args << types;
    return run<QList<ChatRecordData>>(
        [sql = mediaSelect(" ORDER BY createTime DESC LIMIT ?2 OFFSET ?3", std::size_t(types.size()), 4),
         args = std::move(args)](Connection &c) { return selectRows<ChatRecordData>(c, sql, args); });
}

// Keeps the same conditions as mediaSelect, so that the total fits the pages; change both
// together. Only one argument precedes the types here, so the list starts at 2.
QCoro::Task<qint64> ChatDatabase::countChannelMedia(const QString &channelId, const QStringList &types)
{
    Args args = argsOf(channelId);
    args << types;
    const std::string sql = "SELECT count(*) AS total FROM chatRecord WHERE serverId <> '' AND channelId = ?1 AND type IN ("
        + chatsql::variableList(2, std::size_t(types.size())) + ")";
    return run<qint64>([sql, args = std::move(args)](Connection &c) {
        return selectCount(c, sql, args, "total", "countChannelMedia");
    });
}

// When no message has the id beforeId, the inner select gives NULL, the comparison is never true
// and the answer is an empty list.
QCoro::Task<QList<ChatRecordData>> ChatDatabase::selectChannelMediaRecords(const QString &channelId,
                                                                           const QString &beforeId,
                                                                           const QStringList &types)
{
    Args args = argsOf(channelId, beforeId, kPageSize);
    args << types;
    // Older than the message the gallery shows last, by its createTime.
    return run<QList<ChatRecordData>>(
        [sql = mediaSelect(" AND createTime < (SELECT createTime FROM chatRecord WHERE id = ?2) ORDER BY createTime "
                           "DESC LIMIT ?3",
                           std::size_t(types.size()), 4),
         args = std::move(args)](Connection &c) { return selectRows<ChatRecordData>(c, sql, args); });
}

// The user's own messages do not count as unread, whatever their isRead says.
QCoro::Task<qint64> ChatDatabase::countUnreadMessages(const QString &myUserId)
{
    return run<qint64>([args = argsOf(myUserId)](Connection &c) {
        return selectCount(c, "SELECT count(*) AS _c0 FROM chatRecord WHERE isRead = 0 AND senderId <> ?1", args,
                           "_c0", "countUnreadMessages");
    });
}

QCoro::Task<QList<UnreadChannelRow>> ChatDatabase::selectUnreadByChannel(const QString &myUserId)
{
    return run<QList<UnreadChannelRow>>([args = argsOf(myUserId)](Connection &c) {
        return selectAll(c, chatsql::selectUnreadByChannelSql(), args, UnreadReader());
    });
}

// Only the message part of each row is read, through the prefix "nested_0" that the select has to
// give its columns.
QCoro::Task<QList<ChatRecordData>> ChatDatabase::selectUnreadMentionsByChannel(const QString &myUserId)
{
    return run<QList<ChatRecordData>>([args = argsOf(myUserId)](Connection &c) {
        return selectAll(c, chatsql::selectUnreadMentionsByChannelSql(), args, RecordReader<ChatRecordData>("nested_0"));
    });
}

// Own messages keep their flag. The condition does not ask for isRead = 0, so the answer also
// counts messages that were read before and is not the number of newly read ones.
QCoro::Task<qint64> ChatDatabase::markChannelRead(const QString &channelId, const QString &myUserId)
{
    return write(fixedWrite("UPDATE chatRecord SET isRead = ?1 WHERE channelId = ?2 AND senderId <> ?3",
                            argsOf(true, channelId, myUserId)));
}

// As with the other updates by id below, an unknown id is no error: the statement changes no row
// and answers 0.
QCoro::Task<qint64> ChatDatabase::setRecordUploadStatus(const QString &id, bool uploadStatue)
{
    return write(fixedWrite("UPDATE chatRecord SET uploadStatue = ?1 WHERE id = ?2", argsOf(uploadStatue, id)));
}

QCoro::Task<qint64> ChatDatabase::setRecordMessage(const QString &id, const QString &message)
{
    return write(fixedWrite("UPDATE chatRecord SET message = ?1 WHERE id = ?2", argsOf(message, id)));
}

QCoro::Task<qint64> ChatDatabase::setRecordUploadProgress(const QString &id, qint64 progress)
{
    return write(fixedWrite("UPDATE chatRecord SET uploadProgress = ?1 WHERE id = ?2", argsOf(progress, id)));
}

QCoro::Task<qint64> ChatDatabase::markVoiceMessageRead(const QString &id)
{
    return write(fixedWrite("UPDATE chatRecord SET isReadVoice = ?1 WHERE id = ?2", argsOf(true, id)));
}

// Both columns change in one statement, so no select can see the new message with the old cover.
QCoro::Task<qint64> ChatDatabase::updateChatMessageMedia(const QString &id, const QString &message,
                                                         const QString &mediaCoverUrl)
{
    return write(fixedWrite("UPDATE chatRecord SET message = ?1, mediaCoverUrl = ?2 WHERE id = ?3",
                            argsOf(message, mediaCoverUrl, id)));
}

QCoro::Task<qint64> ChatDatabase::deleteChatRecord(const QString &id)
{
    return write(fixedWrite("DELETE FROM chatRecord WHERE id = ?1", argsOf(id)));
}

QCoro::Task<QList<ChatMessageItem>> ChatDatabase::selectChannelMessages(const QString &channelId)
{
    return run<QList<ChatMessageItem>>([args = argsOf(channelId, kPageSize)](Connection &c) {
        // One reader a worker: it finds its columns in the select once.
        thread_local const MessageItemReader reader;
        return selectAll(c, chatsql::selectChannelMessagesSql(), args, reader);
    });
}

// The arguments are made inside the job, so a date-time that cannot be converted fails at the
// caller's co_await like an SQL error.
QCoro::Task<QList<ChatMessageItem>> ChatDatabase::selectChannelMessagesBefore(const QString &channelId,
                                                                              const QDateTime &before)
{
    return run<QList<ChatMessageItem>>([channelId, before](Connection &c) {
        return selectAll(c, chatsql::selectChannelMessagesBeforeSql(), argsOf(channelId, before, kPageSize),
                         MessageItemReader());
    });
}

QCoro::Task<QList<ChatMessageItem>> ChatDatabase::selectChannelMessagesOlder(const QString &channelId,
                                                                             const QDateTime &createTime,
                                                                             const QString &id)
{
    return run<QList<ChatMessageItem>>([args = argsOf(channelId, createTime, id, kPageSize)](Connection &c) {
        // Separate from the reader in selectChannelMessages, because the remembered columns belong
        // to one select.
        thread_local const MessageItemReader reader;
        return selectAll(c, chatsql::selectChannelMessagesOlderSql(), args, reader);
    });
}

// Looks up by the server's id, not the local one; if several rows match, the first is answered.
QCoro::Task<std::optional<ChatMessageItem>> ChatDatabase::selectChatRecordsJoined(const QString &serverId)
{
    return run<std::optional<ChatMessageItem>>([args = argsOf(serverId)](Connection &c) {
        return firstOrNone(selectAll(c, chatsql::selectChatRecordsJoinedSql(), args, MessageItemReader()));
    });
}

// ---- Conversations ----

QCoro::Task<QList<ConversationRow>> ChatDatabase::selectConversationList()
{
    return run<QList<ConversationRow>>([](Connection &c) {
        thread_local const ConversationReader reader; // as the page reader above
        // The previous row count serves as the room to reserve: after a list of 1000 rows the next
        // call reserves 1000 at once. It is only a guess, so a grown or shrunken list still comes
        // out right. The first call on a worker reserves nothing.
        thread_local qsizetype lastCount = 0;
        auto rows = selectAll(c, chatsql::selectConversationListSql(), Args{}, reader, lastCount);
        lastCount = rows.size();
        return rows;
    });
}

QCoro::Task<std::optional<ConversationRow>> ChatDatabase::selectChatSnapshotByChannel(const QString &channelId)
{
    return run<std::optional<ConversationRow>>([args = argsOf(channelId)](Connection &c) {
        return firstOrNone(selectAll(c, chatsql::selectChatSnapshotByChannelSql(), args, ConversationReader()));
    });
}

QCoro::Task<std::optional<ConversationRow>>
ChatDatabase::selectChatSnapshotByChannelAnyVisibility(const QString &channelId)
{
    return run<std::optional<ConversationRow>>([args = argsOf(channelId)](Connection &c) {
        return firstOrNone(
            selectAll(c, chatsql::selectChatSnapshotByChannelAnyVisibilitySql(), args, ConversationReader()));
    });
}

// Reads the conversation's own row without contact or latest message, unlike the ConversationRow
// selects above.
QCoro::Task<std::optional<ChatSnapInfoData>> ChatDatabase::getConversationById(const QString &id)
{
    return run<std::optional<ChatSnapInfoData>>([args = argsOf(id)](Connection &c) {
        return firstOrNone(selectRows<ChatSnapInfoData>(c, "SELECT * FROM chatSnapInfo WHERE id = ?1 LIMIT 1", args));
    });
}

QCoro::Task<qint64> ChatDatabase::setConversationMuted(const QString &id, bool isMute)
{
    return write(fixedWrite("UPDATE chatSnapInfo SET isMute = ?1 WHERE id = ?2", argsOf(isMute, id)));
}

QCoro::Task<qint64> ChatDatabase::setConversationPinned(const QString &id, bool isFixedTop)
{
    return write(fixedWrite("UPDATE chatSnapInfo SET isFixedTop = ?1 WHERE id = ?2", argsOf(isFixedTop, id)));
}

// The row stays in the table, so passing false shows the conversation again.
QCoro::Task<qint64> ChatDatabase::setConversationHidden(const QString &id, bool isHiden)
{
    return write(fixedWrite("UPDATE chatSnapInfo SET isHiden = ?1 WHERE id = ?2", argsOf(isHiden, id)));
}

// ---- Contacts and groups ----

QCoro::Task<std::optional<FriendInfoData>> ChatDatabase::getFriendInfoById(const QString &id)
{
    return run<std::optional<FriendInfoData>>([args = argsOf(id)](Connection &c) {
        return firstOrNone(selectRows<FriendInfoData>(c, "SELECT * FROM friendInfo WHERE id = ?1", args));
    });
}

// People and groups share the friendInfo table and differ by isGroup. TRUE is 1 in SQLite, the
// same test as in searchFriendsByName.
QCoro::Task<QList<FriendInfoData>> ChatDatabase::selectFriendsOrGroups(bool isGroup)
{
    return run<QList<FriendInfoData>>([args = argsOf(isGroup)](Connection &c) {
        return selectRows<FriendInfoData>(c, "SELECT * FROM friendInfo WHERE isFriend = TRUE AND isGroup = ?1", args);
    });
}

// One argument serves both columns. With "%an%" a contact is found when either friendName or
// remark contains "an". Groups are found too, as isGroup is not tested.
QCoro::Task<QList<FriendInfoData>> ChatDatabase::searchFriendsByName(const QString &pattern)
{
    return run<QList<FriendInfoData>>([args = argsOf(pattern)](Connection &c) {
        return selectRows<FriendInfoData>(
            c, "SELECT * FROM friendInfo WHERE isFriend = 1 AND(friendName LIKE ?1 OR remark LIKE ?1)", args);
    });
}

// The ids are the ones to leave alone: every other row loses its flag but stays in the table. Each
// id takes one bound variable, so the list has to stay within SQLite's limit for variables.
QCoro::Task<qint64> ChatDatabase::clearStaleFriendFlags(const QStringList &ids)
{
    Args args;
    args << ids;
    return write(fixedWrite("UPDATE friendInfo SET isFriend = 0 WHERE id NOT IN ("
                                + chatsql::variableList(1, std::size_t(ids.size())) + ")",
                            std::move(args)));
}

// The new value is fixed at false; the row itself and its other columns stay.
QCoro::Task<qint64> ChatDatabase::updateFriendFlag(const QString &id)
{
    return write(fixedWrite("UPDATE friendInfo SET isFriend = ?1 WHERE id = ?2", argsOf(false, id)));
}

QCoro::Task<qint64> ChatDatabase::updateFriendRemark(const QString &id, const QString &remark)
{
    return write(fixedWrite("UPDATE friendInfo SET remark = ?1 WHERE id = ?2", argsOf(remark, id)));
}

// The group id is the first parameter but the last variable, ?4, so it must stay at the end of
// argsOf.
QCoro::Task<qint64> ChatDatabase::updateGroupJoinSettings(const QString &groupId, bool canJoin, bool joinApproval,
                                                          bool privateChatApproval)
{
    return write(fixedWrite(
        "UPDATE friendInfo SET canJoin = ?1, joinApproval = ?2, privateChatApproval = ?3 WHERE id = ?4",
        argsOf(canJoin, joinApproval, privateChatApproval, groupId)));
}

QCoro::Task<qint64> ChatDatabase::updateGroupDescription(const QString &groupId, const QString &description)
{
    return write(fixedWrite("UPDATE friendInfo SET friendDescription = ?1 WHERE id = ?2", argsOf(description, groupId)));
}

QCoro::Task<qint64> ChatDatabase::updateFriendName(const QString &id, const QString &name)
{
    return write(fixedWrite("UPDATE friendInfo SET friendName = ?1 WHERE id = ?2", argsOf(name, id)));
}

QCoro::Task<qint64> ChatDatabase::updateFriendAvatar(const QString &id, const QString &avatar)
{
    return write(fixedWrite("UPDATE friendInfo SET friendAvatar = ?1 WHERE id = ?2", argsOf(avatar, id)));
}

// This is no coroutine, so an exception from building the statement would leave at the call itself
// and not at the co_await.
QCoro::Task<qint64> ChatDatabase::updateFriendInfoColumns(const QString &id, const FriendInfoCompanion &values)
{
    // friendInfo holds no date-time, so making the statement cannot fail here.
    return write(chatUpdateOp(values, argsOf(id)));
}

// ---- Group rosters, roles and blacklists ----

QCoro::Task<QList<GroupMemberRow>> ChatDatabase::selectGroupRosterExcluding(const QString &groupId,
                                                                            const QStringList &excludedUserIds)
{
    Args args = argsOf(groupId);
    args << excludedUserIds;
    return run<QList<GroupMemberRow>>(
        [sql = chatsql::selectGroupRosterExcludingSql(std::size_t(excludedUserIds.size())),
         args = std::move(args)](Connection &c) { return selectAll(c, sql, args, RosterReader()); });
}

QCoro::Task<QList<GroupMemberRow>> ChatDatabase::selectGroupOwnerAndAdmins(const QString &groupId)
{
    return run<QList<GroupMemberRow>>([args = argsOf(groupId)](Connection &c) {
        return selectAll(c, chatsql::selectGroupOwnerAndAdminsSql(), args, RosterReader());
    });
}

// Removes the group's members that are not in the list. In groupAndUser, id is the group's id, so
// for group "7" and the list "1", "2" the variables are ?1 = "7", ?2 = "1", ?3 = "2", and member
// "3" of that group is deleted. Other groups are untouched.
QCoro::Task<qint64> ChatDatabase::pruneGroupMembers(const QString &groupId, const QStringList &keepUserIds)
{
    Args args = argsOf(groupId);
    args << keepUserIds;
    return write(fixedWrite("DELETE FROM groupAndUser WHERE id = ?1 AND userId NOT IN ("
                                + chatsql::variableList(2, std::size_t(keepUserIds.size())) + ")",
                            std::move(args)));
}

// Counts roles from 0 up except 9: of members with the roles -1, 0, 1 and 9, two are counted. A
// NULL role is not counted either.
QCoro::Task<qint64> ChatDatabase::countGroupAdmins(const QString &groupId)
{
    return run<qint64>([args = argsOf(groupId)](Connection &c) {
        return selectCount(c, "SELECT COUNT(*) AS _c0 FROM groupAndUser WHERE id = ?1 AND userRole >= 0 AND userRole <> 9",
                           args, "_c0", "countGroupAdmins");
    });
}

// Group and user together name a membership, so both are needed here and in the updates and the
// delete below.
QCoro::Task<std::optional<GroupAndUserData>> ChatDatabase::getGroupMembership(const QString &groupId,
                                                                              const QString &userId)
{
    return run<std::optional<GroupAndUserData>>([args = argsOf(groupId, userId)](Connection &c) {
        return firstOrNone(
            selectRows<GroupAndUserData>(c, "SELECT * FROM groupAndUser WHERE id = ?1 AND userId = ?2", args));
    });
}

QCoro::Task<qint64> ChatDatabase::deleteGroupMember(const QString &groupId, const QString &userId)
{
    return write(fixedWrite("DELETE FROM groupAndUser WHERE id = ?1 AND userId = ?2", argsOf(groupId, userId)));
}

QCoro::Task<qint64> ChatDatabase::updateGroupMemberRole(const QString &groupId, const QString &userId, qint64 role)
{
    return write(fixedWrite("UPDATE groupAndUser SET userRole = ?1 WHERE id = ?2 AND userId = ?3",
                            argsOf(role, groupId, userId)));
}

// Role number and role name are separate columns; changing one leaves the other, so a caller that
// changes both has to make both calls or use a batch.
QCoro::Task<qint64> ChatDatabase::updateGroupMemberRoleName(const QString &groupId, const QString &userId,
                                                            const QString &roleName)
{
    return write(fixedWrite("UPDATE groupAndUser SET roleName = ?1 WHERE id = ?2 AND userId = ?3",
                            argsOf(roleName, groupId, userId)));
}

QCoro::Task<QList<GroupBlackUserData>> ChatDatabase::selectGroupBlacklist(const QString &groupId)
{
    return run<QList<GroupBlackUserData>>([args = argsOf(groupId)](Connection &c) {
        return selectRows<GroupBlackUserData>(c, "SELECT * FROM groupBlackUser WHERE id = ?1", args);
    });
}

QCoro::Task<qint64> ChatDatabase::countGroupBlacklist(const QString &groupId)
{
    return run<qint64>([args = argsOf(groupId)](Connection &c) {
        return selectCount(c, "SELECT COUNT(*) AS _c0 FROM groupBlackUser WHERE id = ?1", args, "_c0",
                           "countGroupBlacklist");
    });
}

QCoro::Task<qint64> ChatDatabase::deleteGroupBlackUser(const QString &groupId, const QString &userId)
{
    return write(fixedWrite("DELETE FROM groupBlackUser WHERE id = ?1 AND userId = ?2", argsOf(groupId, userId)));
}

// ---- Search history ----

QCoro::Task<QList<SearchHistoryListData>> ChatDatabase::selectSearchHistory()
{
    return run<QList<SearchHistoryListData>>([](Connection &c) {
        return selectRows<SearchHistoryListData>(c, "SELECT * FROM searchHistoryList ORDER BY createTime DESC", Args{});
    });
}

// The keyword itself is the row's id, so searching for it again meets the existing row. Only
// createTime is named for the update, which moves the keyword to the top of selectSearchHistory.
QCoro::Task<qint64> ChatDatabase::upsertSearchHistory(const QString &keyword, const QDateTime &searchedAt)
{
    SearchHistoryListCompanion row;
    row.id = keyword;
    row.createTime = searchedAt;
    return upsertTableRow(row, {QStringLiteral("createTime")});
}

QCoro::Task<qint64> ChatDatabase::clearSearchHistory()
{
    return write(fixedWrite("DELETE FROM searchHistoryList", Args{}));
}

// ---- Batches ----

QCoro::Task<> ChatDatabase::runBatch(ChatBatch batch)
{
    return run<void>([batch = std::move(batch)](Connection &c) { c.runBatch(batch.ops()); });
}

// steps runs during the call itself, on the caller's thread, before anything is queued. If it
// throws, no statement of the batch is sent.
QCoro::Task<> ChatDatabase::runInBatch(std::function<void(ChatBatch &)> steps)
{
    ChatBatch batch;
    steps(batch);
    // The task is a named variable, as in the header's templates, to keep temporaries out of the
    // co_await expression.
    auto task = runBatch(std::move(batch));
    co_await std::move(task); // unguarded: nothing follows
}

} // namespace quorvi
