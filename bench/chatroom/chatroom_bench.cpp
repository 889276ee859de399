// The chat room's older pages: a conversation of 100,000 messages in a
// database of 1,000,000, read page by page from the newest to the oldest by
// the room's controller (each page from the call of loadOlderMessages to the
// items appended to its list), beside the same select, with the same
// arguments, through the sqlite3 C API reading every column. Both are
// measured as CPU time of the whole process (the store's worker thread
// too), in turns, the best of three walks each.
//
// Printed: us_per_page (the path), sqlite3_us_per_page, ratio_vs_sqlite3
// (path ÷ peer; the target is at most 2), and depth_ratio: the last tenth
// of the walk's pages ÷ the first tenth (flat in depth is about 1).

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "chatqueries.h"
#include "chatroomcontroller.h"
#include "servicelocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvi;

namespace {

using bench::await;
using Clock = bench::ProcessCpuClock;

constexpr int kRoomMessages = 100'000;
constexpr int kOtherConversations = 900;
constexpr int kOtherMessages = 1'000; // 900,000 more: 1,000,000 in the file
const QString kRoom = QStringLiteral("20481024");

ChatRecordCompanion message(const QString &channel, const QString &peer, int n, qint64 time)
{
    return chatRecordInsertCompanion(QUuid::createUuid().toString(QUuid::WithoutBraces), QString::number(n), peer,
                                     QStringLiteral("1024"), QStringLiteral("text"),
                                     QStringLiteral("message number %1 of the conversation").arg(n), 100, QString(),
                                     QString(), 0, 0, true, channel, QStringLiteral("none"),
                                     QDateTime::fromSecsSinceEpoch(time), QString(), QString(), QString(), QString(), 1,
                                     false);
}

// The file, and its database registered as the app's (the room finds it
// in the locator).
struct Fixture {
    QTemporaryDir dir;
    ChatDatabase *db = nullptr;

    Fixture()
    {
        db = locator().put(new ChatDatabase(QStringLiteral("1024"), dir.path()));
        ChatBatch contacts;
        contacts.insert(friendInfoInsertCompanion(QStringLiteral("2048"), QStringLiteral("2048"), QString(),
                                                  QStringLiteral("peer"), QString(), true, QString(), QString(), false,
                                                  QString(), 0, false, false, false));
        contacts.insert(chatSnapInfoInsertCompanion(kRoom, QStringLiteral("2048"), QString(),
                                                    QDateTime::fromSecsSinceEpoch(1)));
        await(db->runBatch(std::move(contacts)));
        ChatBatch batch;
        const auto flush = [&] {
            await(db->runBatch(std::move(batch)));
            batch = ChatBatch();
        };
        // The room's messages: three a second, so that seconds are shared
        // and pages end inside them.
        for (int n = 0; n < kRoomMessages; ++n) {
            batch.insert(message(kRoom, n % 2 ? QStringLiteral("2048") : QStringLiteral("1024"), n,
                                 1'700'000'000 + n / 3));
            if (batch.size() == 100'000)
                flush();
        }
        for (int c = 0; c < kOtherConversations; ++c) {
            const QString peer = QString::number(3000 + c);
            for (int n = 0; n < kOtherMessages; ++n) {
                batch.insert(message(peer + QStringLiteral("1024"), peer, n, 1'700'000'000 + n * 60 + c));
                if (batch.size() == 100'000)
                    flush();
            }
        }
        flush();
    }
    ~Fixture()
    {
        await(db->closeChatDatabase());
        locator().clearAll();
    }
    std::string file() const { return QDir(dir.path()).filePath(QStringLiteral("1024.sqlite")).toStdString(); }
};

std::unique_ptr<Fixture> g_file;

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The walk through sqlite3: the same select, each page bound after the
// previous page's last row, every column read. Answers the CPU time of
// each page.
std::vector<double> sqliteWalk(const std::string &file)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    const std::string &sql = chatsql::selectChannelMessagesOlderSql();
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr), db);
    const int timeColumn = 16; // nested_0.createTime
    const int idColumn = 0;    // nested_0.id
    const std::string channel = kRoom.toStdString();
    sqlite3_int64 time = 4'000'000'000;
    std::string id = "~";
    std::vector<double> pages;
    std::size_t bytes = 0;
    for (;;) {
        const auto start = Clock::now();
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, channel.data(), int(channel.size()), SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 2, time);
        sqlite3_bind_text(stmt, 3, id.data(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 4, 20);
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_INTEGER)
                    bytes += std::size_t(sqlite3_column_int64(stmt, i) & 1);
                else
                    bytes += std::size_t(sqlite3_column_bytes(stmt, i)), (void)sqlite3_column_text(stmt, i);
            }
            time = sqlite3_column_int64(stmt, timeColumn);
            id = reinterpret_cast<const char *>(sqlite3_column_text(stmt, idColumn));
        }
        pages.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (rows < 20)
            break;
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

// The walk through the room: open, then every older page to the end.
std::vector<double> roomWalk()
{
    std::vector<double> pages;
    {
        ChatRoomController room(kRoom);
        await(room.openRoom());
        while (!room.noMoreOlder()) {
            const auto start = Clock::now();
            await(room.loadOlderMessages());
            pages.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        if (room.messages()->count() != kRoomMessages)
            throw std::runtime_error("the walk did not reach every message");
    }
    return pages;
}

double mean(const std::vector<double> &v, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += v[i];
    return to > from ? sum / double(to - from) : 0;
}

} // namespace

static void BM_RoomOlderPagesNewestToOldest(benchmark::State &state)
{
    if (!g_file)
        g_file = std::make_unique<Fixture>();
    std::vector<double> bestPath, bestPeer;
    double pathTotal = 0, peerTotal = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            std::vector<double> path = roomWalk();
            std::vector<double> peer = sqliteWalk(g_file->file());
            const double p = mean(path, 0, path.size()), q = mean(peer, 0, peer.size());
            if (bestPath.empty() || p < pathTotal) {
                bestPath = std::move(path);
                pathTotal = p;
            }
            if (bestPeer.empty() || q < peerTotal) {
                bestPeer = std::move(peer);
                peerTotal = q;
            }
        }
    }
    const std::size_t tenth = bestPath.size() / 10;
    state.counters["pages"] = double(bestPath.size());
    state.counters["us_per_page"] = pathTotal * 1e6;
    state.counters["sqlite3_us_per_page"] = peerTotal * 1e6;
    state.counters["ratio_vs_sqlite3"] = pathTotal / peerTotal;
    state.counters["first_tenth_us"] = mean(bestPath, 0, tenth) * 1e6;
    state.counters["last_tenth_us"] = mean(bestPath, bestPath.size() - tenth, bestPath.size()) * 1e6;
    state.counters["depth_ratio"] =
        mean(bestPath, bestPath.size() - tenth, bestPath.size()) / mean(bestPath, 0, tenth);
    state.counters["sqlite3_depth_ratio"] =
        mean(bestPeer, bestPeer.size() - tenth, bestPeer.size()) / mean(bestPeer, 0, tenth);
}
BENCHMARK(BM_RoomOlderPagesNewestToOldest)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_file.reset();
    return 0;
}
