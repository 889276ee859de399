// The badges' chat counts: refreshChatUnreadCounts of the unread-count
// service over a chat file of 200,000 messages in 500 conversations, 5 %
// of them unread, beside the same three statements run through the sqlite3
// C API on the same file (the limit; speed_vs_sqlite3 is the service's rate
// over the limit's, so 0.67 is 1.5 times the limit's time).
//
// Measured as CPU time of the whole process (the chat store's worker
// thread does the queries), as the chat store's figures are.

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "chatqueries.h"
#include "credentialstore.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "unreadcountservice.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace quorvi;

namespace {

constexpr int kConversations = 500;
constexpr int kPerConversation = 400; // 200,000 messages
const QString kMe = QStringLiteral("1024");

using bench::await;

QString channelOf(int c)
{
    return QStringLiteral("ch%1").arg(c + 1);
}

// Every 20th message is unread (5 %), of them the user's own (every 7th
// message), which the counts leave out; every 200th mentions the user.
ChatRecordCompanion message(int conversation, int n)
{
    const bool mine = n % 7 == 0;
    const bool unread = n % 20 == 3;
    const qint64 time = 1'700'000'000 + qint64(n) * 60 + conversation;
    return chatRecordInsertCompanion(QUuid::createUuid().toString(QUuid::WithoutBraces), QString::number(n * 1000 + conversation),
                                     mine ? kMe : QString::number(conversation + 1), kMe, QStringLiteral("text"),
                                     QStringLiteral("message number %1 of the conversation").arg(n), 100, QString(),
                                     QString(), 0, 0, !unread, channelOf(conversation), QStringLiteral("none"),
                                     QDateTime::fromSecsSinceEpoch(time), QString(), QString(), QString(), QString(), 1,
                                     n % 200 == 3);
}

struct Fixture {
    QTemporaryDir dir;
    ChatDatabase *db = nullptr;
    std::unique_ptr<UnreadCountService> service;

    Fixture()
    {
        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(), dir.filePath(QStringLiteral("settings.ini")));
        await(store->open());
        auto *users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        users->writeUserValue(UserStoreKey::id, kMe);
        db = locator().put(new ChatDatabase(kMe, dir.path()), Registration{{}, true, Scope::Session});
        ChatBatch contacts;
        for (int c = 0; c < kConversations; ++c)
            contacts.insert(chatSnapInfoInsertCompanion(channelOf(c), QString::number(c + 1), QString(),
                                                        QDateTime::fromSecsSinceEpoch(c)));
        await(db->runBatch(std::move(contacts)));
        ChatBatch batch;
        batch.reserve(100'000);
        for (int n = 0; n < kPerConversation; ++n)
            for (int c = 0; c < kConversations; ++c) {
                batch.insert(message(c, n));
                if (batch.size() == 100'000) {
                    await(db->runBatch(std::move(batch)));
                    batch = ChatBatch();
                    batch.reserve(100'000);
                }
            }
        await(db->runBatch(std::move(batch)));
        service = std::make_unique<UnreadCountService>();
    }
    ~Fixture()
    {
        service.reset();
        await(db->closeChatDatabase());
        locator().clearAll();
    }
    std::string file() const { return QDir(dir.path()).filePath(kMe + QStringLiteral(".sqlite")).toStdString(); }
};

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The three statements of the refresh, prepared once on a connection of
// their own, each run to its end with every column read.
struct DirectCounts {
    sqlite3 *db = nullptr;
    sqlite3_stmt *statements[3] = {};
    std::size_t bytes = 0;

    explicit DirectCounts(const std::string &file)
    {
        check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
        const std::string sql[3] = {chatsql::selectUnreadByChannelSql(),
                                    "SELECT count(*) AS _c0 FROM chatRecord WHERE isRead = 0 AND senderId <> ?1",
                                    chatsql::selectUnreadMentionsByChannelSql()};
        for (int i = 0; i < 3; ++i)
            check(sqlite3_prepare_v2(db, sql[i].c_str(), int(sql[i].size()), &statements[i], nullptr), db);
    }
    ~DirectCounts()
    {
        for (sqlite3_stmt *s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    int run()
    {
        const std::string me = kMe.toStdString();
        int rows = 0;
        for (sqlite3_stmt *s : statements) {
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, me.data(), int(me.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) {
                ++rows;
                for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
                    if (sqlite3_column_type(s, i) == SQLITE_INTEGER)
                        bytes += std::size_t(sqlite3_column_int64(s, i) & 1);
                    else
                        bytes += std::size_t(sqlite3_column_bytes(s, i)), (void)sqlite3_column_text(s, i);
                }
            }
        }
        return rows;
    }
};

std::unique_ptr<Fixture> g_file;

} // namespace

static void BM_RefreshChatUnreadCounts200k(benchmark::State &state)
{
    if (!g_file)
        g_file = std::make_unique<Fixture>();
    UnreadCountService &service = *g_file->service;
    for (auto _ : state)
        await(service.refreshChatUnreadCounts());
    if (service.chatUnreadCount() <= 0 || service.unreadByChannel().size() != kConversations)
        state.SkipWithError("the counts are not what the file holds");
    state.counters["unread"] = service.chatUnreadCount();
    DirectCounts direct(g_file->file());
    bench::reportBeside(state, [&] { await(service.refreshChatUnreadCounts()); }, {{"sqlite3", [&] { direct.run(); }}}, 1);
}
BENCHMARK(BM_RefreshChatUnreadCounts200k)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_file.reset();
    return 0;
}
