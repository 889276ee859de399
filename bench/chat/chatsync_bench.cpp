// The first history sync of a large account: 100 conversations of 1,000
// messages, in pages of 50 as the legacy envelope's JSON bytes, in-process
// (no HTTP). Rows a second from a page's bytes to its committed rows, as
// the sync does it (read the envelope and the records, map each to its row,
// one batch per page, awaited before the next), beside the chat store's
// own batch insert of the same rows in the same pages (the limit).
//
// Both are measured as CPU time of the whole process (the database's worker
// thread too), each round in a new file, in turns; the best of five rounds
// of each counts. Target: at least 0.8 of the limit (speed_vs_limit).

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "chatsyncapi.h"
#include "chatsyncstorage.h"
#include "jsonnumbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

using namespace quorvi;

namespace {

constexpr int kConversations = 100;
constexpr int kMessagesPerConversation = 1000;
constexpr int kPageSize = 50;
constexpr int kRows = kConversations * kMessagesPerConversation;

using bench::await;

// The pages as the server sends them: ids numbered across the account,
// times in the platform's forms, a reply now and then.
std::vector<QByteArray> historyPages()
{
    static const char *const kTimes[] = {"2024-03-05T10:%1:%2", "2024-03-05 10:%1:%2", "2024-03-05T10:%1:%2Z",
                                         "2024-03-05 10:%1:%2+08:00"};
    std::vector<QByteArray> pages;
    pages.reserve(kRows / kPageSize);
    int id = 1;
    for (int c = 0; c < kConversations; ++c) {
        const QString peer = QString::number(200000 + c);
        for (int p = 0; p < kMessagesPerConversation / kPageSize; ++p) {
            QJsonArray list;
            for (int k = 0; k < kPageSize; ++k, ++id) {
                const bool mine = id % 3 == 0;
                const QString time = QString::fromLatin1(kTimes[id % 4])
                                         .arg((id / 60) % 60, 2, 10, QLatin1Char('0'))
                                         .arg(id % 60, 2, 10, QLatin1Char('0'));
                list.append(QJsonObject{
                    {QStringLiteral("id"), QString::number(id)},
                    {QStringLiteral("senderId"), mine ? QStringLiteral("1024") : peer},
                    {QStringLiteral("receiverId"), mine ? peer : QStringLiteral("1024")},
                    {QStringLiteral("channelId"), QStringLiteral("c") + peer},
                    {QStringLiteral("message"), QStringLiteral("Message number %1 of this conversation, about EUR/USD").arg(id)},
                    {QStringLiteral("type"), QStringLiteral("text")},
                    {QStringLiteral("isRead"), id % 5 != 0},
                    {QStringLiteral("time"), time},
                    {QStringLiteral("cover"), QString()},
                    {QStringLiteral("width"), 0},
                    {QStringLiteral("height"), 0},
                    {QStringLiteral("replyId"), id % 9 == 0 ? QString::number(id - 1) : QString()},
                    {QStringLiteral("version"), 1}});
            }
            const QJsonObject envelope{{QStringLiteral("code"), 200},
                                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("list"), list}}},
                                       {QStringLiteral("message"), QStringLiteral("success")},
                                       {QStringLiteral("success"), true}};
            pages.push_back(QJsonDocument(envelope).toJson(QJsonDocument::Compact));
        }
    }
    return pages;
}

// The sync's work on one page: its bytes to its committed rows.
void syncPage(ChatDatabase &db, const QByteArray &bytes)
{
    // As the HTTP layer reads a reply's body.
    const QJsonObject reply = parseExactJson(bytes).object();
    const QList<ServerChatRecord> records = readRecordsReply<ServerChatRecord>(parseLegacyApiResponse<QJsonValue>(reply));
    QList<ChatRecordCompanion> rows;
    rows.reserve(records.size());
    for (const ServerChatRecord &r : records)
        rows << chatRecordFromServer(r);
    await(db.runInBatch([&rows](ChatBatch &b) { upsertHistoryPage(b, std::move(rows)); }));
}

// A new database file, opened before the clock starts.
struct FreshFile {
    QTemporaryDir dir;
    ChatDatabase db{QStringLiteral("1024"), dir.path()};
    FreshFile() { await(db.countUnreadMessages(QStringLiteral("1024"))); }
    ~FreshFile() { await(db.closeChatDatabase()); }
};

template <typename F>
double rowsPerSecond(F &&work)
{
    const auto start = bench::ProcessCpuClock::now();
    work();
    return double(kRows) / std::chrono::duration<double>(bench::ProcessCpuClock::now() - start).count();
}

} // namespace

static void BM_FirstSyncOfALargeAccount(benchmark::State &state)
{
    const std::vector<QByteArray> pages = historyPages();
    // The limit's rows: the same pages mapped beforehand, the clock off.
    std::vector<std::vector<ChatRecordCompanion>> rows;
    rows.reserve(pages.size());
    for (const QByteArray &bytes : pages) {
        std::vector<ChatRecordCompanion> page;
        for (const ServerChatRecord &r : readRecordsReply<ServerChatRecord>(
                 parseLegacyApiResponse<QJsonValue>(parseExactJson(bytes).object())))
            page.push_back(chatRecordFromServer(r));
        rows.push_back(std::move(page));
    }

    const auto path = [&] {
        FreshFile file;
        return rowsPerSecond([&] {
            for (const QByteArray &bytes : pages)
                syncPage(file.db, bytes);
        });
    };
    const auto limit = [&] {
        FreshFile file;
        return rowsPerSecond([&] {
            for (const auto &page : rows) {
                ChatBatch batch;
                batch.reserve(page.size());
                for (const ChatRecordCompanion &row : page)
                    batch.insert(row);
                await(file.db.runBatch(std::move(batch)));
            }
        });
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(path());
    state.SetItemsProcessed(state.iterations() * kRows);

    double best = 0, bestLimit = 0;
    for (int round = 0; round < 5; ++round) {
        best = std::max(best, path());
        bestLimit = std::max(bestLimit, limit());
    }
    state.counters["path_per_s"] = best;
    state.counters["limit_per_s"] = bestLimit;
    state.counters["speed_vs_limit"] = best / bestLimit;
}
BENCHMARK(BM_FirstSyncOfALargeAccount)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
