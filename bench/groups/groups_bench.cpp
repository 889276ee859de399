// A group's roster on a big group: 2,000 members (the owner, 30
// administrators over the three tiers, every twentieth member without a
// profile), read for the roster page: the group and the roster selects, the
// role split and the page's models (the administrators' and the members'
// rows), beside the roster select alone through the store (the limit).
// Target: within 1.5 times (speed_vs_store_select at least 0.67).
//
// Measured as CPU time of the whole process (the chat store's worker
// thread runs the statements), as the chat store's figures are.

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "credentialstore.h"
#include "grouprostercontroller.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quorvi;

namespace {

constexpr int kMembers = 2000;
const QString kMe = QStringLiteral("1024");
const QString kGroup = QStringLiteral("700001");

using bench::await;

struct Book {
    QTemporaryDir dir;
    ChatDatabase *db = nullptr;

    Book()
    {
        auto *store = new KeyValueStore(std::make_shared<MemoryCredentialStore>(), dir.filePath(QStringLiteral("settings.ini")));
        await(store->open());
        auto *users = locator().put(new UserStore(store), Registration{{}, true, Scope::App});
        users->writeUserValue(UserStoreKey::id, kMe);
        db = locator().put(new ChatDatabase(kMe, dir.path()), Registration{{}, true, Scope::Session});

        ChatBatch batch;
        batch.insert(friendInfoInsertCompanion(kGroup, kGroup, QString(), QStringLiteral("Forex Desk"), QString(), false,
                                               QString(), QString(), true, kMe, kMembers, false, false, false));
        for (int m = 0; m < kMembers; ++m) {
            const QString id = QString::number(300000 + m);
            const qint64 role = m == 0 ? 9 : m <= 30 ? (m % 3) : -1;
            batch.insert(groupAndUserInsertCompanion(kGroup, id, role, role >= 0 && role != 9 ? QStringLiteral("Admin") : QString()));
            if (m % 20 != 19)
                batch.insert(groupMemberInfoInsertCompanion(
                    id, QStringLiteral("Member %1").arg(m), QStringLiteral("https://static.quorvi.test/avatar/%1.png").arg(id)));
        }
        await(db->runBatch(std::move(batch)));
    }
    ~Book()
    {
        await(db->closeChatDatabase());
        locator().clearAll();
    }
};

std::unique_ptr<Book> g_book;

Book &book()
{
    if (!g_book)
        g_book = std::make_unique<Book>();
    return *g_book;
}

// The page's load and the models it binds.
qsizetype loadRoster(GroupRosterController &roster)
{
    await(roster.loadGroupRoster());
    return roster.admins()->rowCount() + roster.members()->rowCount() + roster.ownerRows()->rowCount();
}

} // namespace

static void BM_GroupRoster2000(benchmark::State &state)
{
    Book &b = book();
    GroupRosterController roster(kGroup, false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRoster(roster));
    if (roster.roster().size() != kMembers || roster.adminCount() != 30)
        state.SkipWithError("the roster does not hold the group's members");
    bench::reportBeside(state, [&] { (void)loadRoster(roster); },
                        {{"store_select", [&] { (void)await(b.db->selectGroupRosterExcluding(kGroup, {})); }}}, 1);
}
BENCHMARK(BM_GroupRoster2000)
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
    g_book.reset();
    return 0;
}
