// Chat database figures: batch insert, the newest page of a conversation in
// a large file, and the conversation list; each beside the sqlite3 C API
// doing the same work on the same schema (speed_vs_sqlite3).
//
// Work that runs on the database's worker thread is measured as CPU time of
// the whole process (MeasureProcessCPUTime: the CPU column and the rates);
// on a loaded machine that is steadier than real time, which the Time
// column still shows. The selects run directly on a connection are
// measured on the benchmark's own thread.

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "chatqueries.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <exception>
#include <string>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvi;

namespace {

constexpr int kConversations = 1000;
constexpr int kMessagesPerConversation = 1000; // 1,000,000 in the large file

using bench::await;

QString channelOf(int c)
{
    return QStringLiteral("1024%1").arg(c + 1);
}

ChatRecordCompanion message(int conversation, int n)
{
    const qint64 time = 1'700'000'000 + qint64(n) * 60 + conversation;
    return chatRecordInsertCompanion(QUuid::createUuid().toString(QUuid::WithoutBraces), QString::number(n * 1000 + conversation),
                                     QString::number(conversation + 1), QStringLiteral("1024"), QStringLiteral("text"),
                                     QStringLiteral("message number %1 of the conversation").arg(n), 100, QString(),
                                     QString(), 0, 0, true, channelOf(conversation), QStringLiteral("none"),
                                     QDateTime::fromSecsSinceEpoch(time), QString(), QString(), QString(), QString(), 1,
                                     false);
}

void fillConversations(ChatDatabase &db, int perConversation)
{
    ChatBatch contacts;
    for (int c = 0; c < kConversations; ++c) {
        const QString peer = QString::number(c + 1);
        contacts.insert(friendInfoInsertCompanion(peer, peer, QString(), QStringLiteral("user %1").arg(c), QString(),
                                                  false, QString(), QString(), false, QString(), 0, false, false, false));
        contacts.insert(chatSnapInfoInsertCompanion(channelOf(c), peer, QString(), QDateTime::fromSecsSinceEpoch(c)));
    }
    await(db.runBatch(std::move(contacts)));
    // Conversation by conversation in batches of 100,000 rows, newest last,
    // as the sync writes history pages.
    ChatBatch batch;
    batch.reserve(100'000);
    for (int n = 0; n < perConversation; ++n) {
        for (int c = 0; c < kConversations; ++c) {
            batch.insert(message(c, n));
            if (batch.size() == 100'000) {
                await(db.runBatch(std::move(batch)));
                batch = ChatBatch();
                batch.reserve(100'000);
            }
        }
    }
    await(db.runBatch(std::move(batch)));
}

// A database file built once per run: a folder, the object and its size.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<ChatDatabase> db;

    explicit Fixture(int perConversation)
    {
        db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), dir.path());
        fillConversations(*db, perConversation);
    }
    ~Fixture() { await(db->closeChatDatabase()); }
    std::string file() const { return QDir(dir.path()).filePath(QStringLiteral("1024.sqlite")).toStdString(); }
};

// Made at first use, closed before the application goes.
std::unique_ptr<Fixture> g_largeFile;
std::unique_ptr<Fixture> g_smallFile;

Fixture &largeFile()
{
    if (!g_largeFile)
        g_largeFile = std::make_unique<Fixture>(kMessagesPerConversation);
    return *g_largeFile;
}

Fixture &smallFile()
{
    if (!g_smallFile)
        g_smallFile = std::make_unique<Fixture>(10);
    return *g_smallFile;
}

// The columns the app's message insert writes, in its order (every column
// of chatRecord but the one with a default), and one row of them as the
// sqlite3 peer binds it: texts as UTF-8, the rest as integers.
constexpr std::array<const char *, 23> kMessageColumns{
    "id",      "serverId", "senderId", "receiverId", "type",     "message", "uploadProgress", "mediaUrl",
    "mediaCoverUrl", "width", "height", "uploadStatue", "errorMsg", "isRead", "channelId", "replyId",
    "createTime", "groupId", "avatar", "nickName", "extend", "version", "isAtme"};

struct PlainMessage {
    std::array<std::string, 23> text; // empty where the column is an integer
    std::array<sqlite3_int64, 23> number{};
};

PlainMessage plainMessage(const ChatRecordCompanion &c)
{
    PlainMessage m;
    const auto t = [](const std::optional<QString> &v) { return v.value_or(QString()).toStdString(); };
    m.text = {t(c.id), t(c.serverId), t(c.senderId), t(c.receiverId), t(c.type), t(c.message), {}, t(c.mediaUrl),
              t(c.mediaCoverUrl), {}, {}, {}, t(c.errorMsg), {}, t(c.channelId), t(c.replyId), {}, t(c.groupId),
              t(c.avatar), t(c.nickName), t(c.extend), {}, {}};
    m.number[6] = c.uploadProgress.value_or(0);
    m.number[9] = c.width.value_or(0);
    m.number[10] = c.height.value_or(0);
    m.number[11] = c.uploadStatue.value_or(false);
    m.number[13] = c.isRead.value_or(false);
    m.number[16] = c.createTime.value_or(QDateTime()).toMSecsSinceEpoch() / 1000;
    m.number[21] = c.version.value_or(0);
    m.number[22] = c.isAtme.value_or(false);
    return m;
}

bool isIntegerColumn(std::size_t i)
{
    return i == 6 || i == 9 || i == 10 || i == 11 || i == 13 || i == 16 || i == 21 || i == 22;
}

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The app's pragmas on a connection of the sqlite3 peer.
void applyAppPragmas(sqlite3 *db)
{
    for (const char *sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL",
                            "PRAGMA cache_size = -32768", "PRAGMA temp_store = MEMORY", "PRAGMA foreign_keys = OFF"})
        check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// The rows inserted by the sqlite3 C API into a file made by the app (its
// schema and indexes): one prepared statement, one transaction. Answers the
// CPU seconds from the first bind to the commit.
double sqliteInsert(const std::string &file, const std::vector<PlainMessage> &rows)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    applyAppPragmas(db);
    std::string names, vars;
    for (std::size_t i = 0; i < kMessageColumns.size(); ++i) {
        names += (i ? ", " : "") + std::string(kMessageColumns[i]);
        vars += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    const std::string sql = "INSERT INTO \"chatRecord\" (" + names + ") VALUES (" + vars + ")";
    const auto start = bench::ProcessCpuClock::now();
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &insert, nullptr), db);
    for (const PlainMessage &row : rows) {
        for (std::size_t i = 0; i < kMessageColumns.size(); ++i) {
            if (isIntegerColumn(i))
                sqlite3_bind_int64(insert, int(i + 1), row.number[i]);
            else
                sqlite3_bind_text(insert, int(i + 1), row.text[i].data(), int(row.text[i].size()), SQLITE_STATIC);
        }
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    const double seconds = std::chrono::duration<double>(bench::ProcessCpuClock::now() - start).count();
    sqlite3_close(db);
    return seconds;
}

// A select run through sqlite3 directly, every column of every row read
// as the app's readers read them (text or integer); answers the row count.
struct DirectSelect {
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    std::size_t bytes = 0;
    DirectSelect(const std::string &file, const std::string &sql)
    {
        check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
        check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr), db);
    }
    ~DirectSelect()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    int run(const std::string &channel = {}, int limit = 0)
    {
        sqlite3_reset(stmt);
        if (!channel.empty()) {
            sqlite3_bind_text(stmt, 1, channel.data(), int(channel.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 2, limit);
        }
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_INTEGER)
                    bytes += std::size_t(sqlite3_column_int64(stmt, i) & 1);
                else
                    bytes += std::size_t(sqlite3_column_bytes(stmt, i)), (void)sqlite3_column_text(stmt, i);
            }
        }
        return rows;
    }
};

} // namespace

// 100,000 message rows of 100 conversations in one batch into a new file:
// from the value sets to the commit on the worker.
static void BM_BatchInsert100kMessages(benchmark::State &state)
{
    std::vector<ChatRecordCompanion> rows;
    rows.reserve(100'000);
    for (int i = 0; i < 100'000; ++i)
        rows.push_back(message(i % 100, i / 100));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        ChatDatabase db(QStringLiteral("1024"), dir.path());
        await(db.countUnreadMessages(QStringLiteral("1"))); // open the file first
        state.ResumeTiming();

        ChatBatch batch;
        batch.reserve(rows.size());
        for (const ChatRecordCompanion &row : rows)
            batch.insert(row);
        await(db.runBatch(std::move(batch)));

        state.PauseTiming();
        await(db.closeChatDatabase());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100'000);

    // Beside it: the same rows through the sqlite3 C API into a new file of
    // the same schema, in turns with the app's path; the best of five each.
    std::vector<PlainMessage> plain;
    plain.reserve(rows.size());
    for (const ChatRecordCompanion &row : rows)
        plain.push_back(plainMessage(row));
    double best = 0, bestPeer = 0;
    for (int round = 0; round < 5; ++round) {
        {
            QTemporaryDir dir;
            ChatDatabase db(QStringLiteral("1024"), dir.path());
            await(db.countUnreadMessages(QStringLiteral("1")));
            const auto start = bench::ProcessCpuClock::now();
            ChatBatch batch;
            batch.reserve(rows.size());
            for (const ChatRecordCompanion &row : rows)
                batch.insert(row);
            await(db.runBatch(std::move(batch)));
            best = std::max(best, double(rows.size()) /
                                      std::chrono::duration<double>(bench::ProcessCpuClock::now() - start).count());
            await(db.closeChatDatabase());
        }
        {
            QTemporaryDir dir;
            {
                ChatDatabase db(QStringLiteral("1024"), dir.path());
                await(db.countUnreadMessages(QStringLiteral("1"))); // the app's schema and indexes
                await(db.closeChatDatabase());
            }
            const std::string file = QDir(dir.path()).filePath(QStringLiteral("1024.sqlite")).toStdString();
            bestPeer = std::max(bestPeer, double(plain.size()) / sqliteInsert(file, plain));
        }
    }
    state.counters["path_per_s"] = best;
    state.counters["sqlite3_per_s"] = bestPeer;
    state.counters["speed_vs_sqlite3"] = best / bestPeer;
}
BENCHMARK(BM_BatchInsert100kMessages)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime();

// A chat room's first page (20 items with their joins), through the worker,
// in a file of 1,000,000 messages across 1,000 conversations.
static void BM_ChannelMessagesPage20(benchmark::State &state)
{
    ChatDatabase &db = *largeFile().db;
    int c = 0;
    for (auto _ : state) {
        auto page = await(db.selectChannelMessages(channelOf(c++ % kConversations)));
        benchmark::DoNotOptimize(page);
        if (page.size() != 20)
            state.SkipWithError("short page");
    }
    // Beside it: the same select for the same 20 rows through sqlite3 directly.
    DirectSelect direct(largeFile().file(), chatsql::selectChannelMessagesSql());
    int d = 0;
    bench::reportBeside(state,
                        [&] { benchmark::DoNotOptimize(await(db.selectChannelMessages(channelOf(c++ % kConversations)))); },
                        {{"sqlite3", [&] { direct.run(channelOf(d++ % kConversations).toStdString(), 20); }}}, 1);
}
BENCHMARK(BM_ChannelMessagesPage20)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

// The same joined select for the newest 50 messages, run directly on a
// connection to the same file: the cost of the query alone.
static void BM_NewestPageOf50Query(benchmark::State &state)
{
    SQLite::Database file(largeFile().file(), SQLite::OPEN_READONLY);
    SQLite::Statement query(file, chatsql::selectChannelMessagesSql());
    int c = 0;
    for (auto _ : state) {
        query.reset();
        query.bind(1, channelOf(c++ % kConversations).toStdString());
        query.bind(2, 50);
        int rows = 0;
        while (query.executeStep())
            ++rows;
        if (rows != 50)
            state.SkipWithError("short page");
    }
}
BENCHMARK(BM_NewestPageOf50Query)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The conversation list over 1,000 conversations, through the worker.
static void BM_ConversationList1000(benchmark::State &state)
{
    ChatDatabase &db = state.range(0) == 0 ? *smallFile().db : *largeFile().db;
    for (auto _ : state) {
        auto rows = await(db.selectConversationList());
        benchmark::DoNotOptimize(rows);
        if (rows.size() != kConversations)
            state.SkipWithError("missing conversations");
    }
    state.SetLabel(state.range(0) == 0 ? "10 messages each" : "1,000 messages each");
    // Beside it: the same select through sqlite3 directly.
    DirectSelect direct(state.range(0) == 0 ? smallFile().file() : largeFile().file(),
                        chatsql::selectConversationListSql());
    bench::reportBeside(state, [&] { benchmark::DoNotOptimize(await(db.selectConversationList())); },
                        {{"sqlite3", [&] { direct.run(); }}}, 1);
}
BENCHMARK(BM_ConversationList1000)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

// The conversation-list select alone, stepped through without making rows,
// on the file of 10 messages per conversation and on the large file.
static void BM_ConversationListQuery(benchmark::State &state)
{
    SQLite::Database file(state.range(0) == 0 ? smallFile().file() : largeFile().file(), SQLite::OPEN_READONLY);
    SQLite::Statement query(file, chatsql::selectConversationListSql());
    for (auto _ : state) {
        query.reset();
        int rows = 0;
        while (query.executeStep())
            ++rows;
        if (rows != kConversations)
            state.SkipWithError("missing conversations");
    }
    state.SetLabel(state.range(0) == 0 ? "10 messages each" : "1,000 messages each");
}
BENCHMARK(BM_ConversationListQuery)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The opening of a file of 1,000,000 messages that lacks the lookup indexes
// (a file of an earlier build): the one-time cost of building them, on the
// worker, until the first statement answers.
static void BM_OpenAddingLookupIndexes1M(benchmark::State &state)
{
    Fixture &large = largeFile();
    for (auto _ : state) {
        state.PauseTiming();
        await(large.db->closeChatDatabase());
        {
            SQLite::Database file(large.file(), SQLite::OPEN_READWRITE);
            file.exec("DROP INDEX chatRecord_on_serverId");
            file.exec("DROP INDEX chatRecord_on_channelId_createTime");
        }
        large.db = std::make_unique<ChatDatabase>(QStringLiteral("1024"), large.dir.path());
        state.ResumeTiming();
        benchmark::DoNotOptimize(await(large.db->countUnreadMessages(QStringLiteral("1"))));
    }
}
BENCHMARK(BM_OpenAddingLookupIndexes1M)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_largeFile.reset();
    g_smallFile.reset();
    return 0;
}
