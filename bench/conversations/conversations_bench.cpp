// The chat section's two lists on a big book:
//
// - The conversation list: 1,000 conversations (each with its contact or
//   group and ten messages, every fifth one a group's), from a sync event on
//   the app's bus to the new rows in the page's model (the store's select,
//   the row values, the model's reset), beside the same statement run
//   through the sqlite3 C API on the same file with every column read (the
//   limit), and beside the store's select alone (speed_vs_store_select: the
//   share of the row values and the model). Target: within 1.5 times the
//   limit's time (speed_vs_sqlite3 at least 0.67).
// - The contacts: a directory of 5,000 friends reloaded warm (the section
//   letters of the names already known): the two selects, the letters, the
//   sort and the model's reset, beside the friends' select alone through
//   the store. Target: within 2 times (speed_vs_select at least 0.5).
//
// Measured as CPU time of the whole process (the chat store's worker
// thread runs the statements), as the chat store's figures are.

#include "benchawait.h"
#include "benchpeer.h"
#include "chatdatabase.h"
#include "chatevents.h"
#include "chatqueries.h"
#include "contactscontroller.h"
#include "conversationlistcontroller.h"
#include "conversationrowsmodel.h"
#include "credentialstore.h"
#include "eventbus.h"
#include "keyvaluestore.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "userstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace quorvi;

namespace {

constexpr int kConversations = 1000;
constexpr int kMessagesEach = 10;
constexpr int kFriends = 5000;
const QString kMe = QStringLiteral("1024");

using bench::await;

// Names as a directory has them: Latin, Chinese, accented, digits first.
QString friendName(int n)
{
    static const char *const kGiven[] = {"Zoe", "张伟", "Élodie", "Marco", "王芳", "1st Desk", "Aiko", "李雷",
                                         "Björn", "Priya", "阿明", "_trader", "Omar", "陈静", "Lena", "Kenji"};
    return QString::fromUtf8(kGiven[n % 16]) + QLatin1Char(' ') + QString::number(n);
}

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
        for (int f = 0; f < kFriends; ++f) {
            const QString id = QString::number(200000 + f);
            batch.insert(friendInfoInsertCompanion(id, id, QStringLiteral("https://static.quorvi.test/avatar/%1.png").arg(id),
                                                   friendName(f), QString(), f % 2 == 0, QString(),
                                                   f % 9 == 0 ? QStringLiteral("Remark %1").arg(f) : QString(), false,
                                                   QString(), 0, false, false, false));
        }
        for (int g = 0; g < kConversations / 5; ++g) {
            const QString id = QString::number(700000 + g);
            batch.insert(friendInfoInsertCompanion(id, id, QString(), QStringLiteral("Desk %1").arg(g), QString(), false,
                                                   QString(), QString(), true, kMe, 30, false, false, false));
        }
        for (int c = 0; c < kConversations; ++c) {
            const bool group = c % 5 == 0;
            const QString peer = group ? QString::number(700000 + c / 5) : QString::number(200000 + c);
            const QString channel = QStringLiteral("ch%1").arg(c);
            ChatSnapInfoCompanion snap = chatSnapInfoInsertCompanion(channel, peer, QString(), QDateTime::fromSecsSinceEpoch(c));
            batch.insert(snap);
            for (int m = 0; m < kMessagesEach; ++m) {
                const int n = c * kMessagesEach + m;
                const bool mine = m % 3 == 0;
                batch.insert(chatRecordInsertCompanion(
                    QStringLiteral("m%1").arg(n), QString::number(1000000 + n), mine ? kMe : peer, group ? peer : kMe,
                    QStringLiteral("text"), QStringLiteral("@[Demo-1024] message %1 of the conversation").arg(n), 100,
                    QString(), QString(), 0, 0, m < 7, channel, QString(),
                    QDateTime::fromSecsSinceEpoch(1'700'000'000 + qint64(n) * 60), group ? peer : QString(), QString(),
                    QString(), QString(), 1, false));
            }
        }
        await(db->runBatch(std::move(batch)));
    }
    ~Book()
    {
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

// The conversation list's statement, prepared once on a connection of its
// own, run to its end with every column read.
struct DirectList {
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    std::size_t bytes = 0;

    explicit DirectList(const std::string &file)
    {
        check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
        const std::string &sql = chatsql::selectConversationListSql();
        check(sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr), db);
    }
    ~DirectList()
    {
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    int run()
    {
        int rows = 0;
        sqlite3_reset(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_INTEGER)
                    bytes += std::size_t(sqlite3_column_int64(statement, i) & 1);
                else
                    bytes += std::size_t(sqlite3_column_bytes(statement, i)), (void)sqlite3_column_text(statement, i);
            }
        }
        return rows;
    }
};

std::unique_ptr<Book> g_book;

Book &book()
{
    if (!g_book)
        g_book = std::make_unique<Book>();
    return *g_book;
}

// A sync event published, answered when the list shows the new rows.
void reloadOnEvent(ConversationListController &list)
{
    QEventLoop loop;
    const auto done = QObject::connect(&list, &ConversationListController::reloaded, &loop, &QEventLoop::quit);
    appEventBus().publish(ChatHistorySyncedEvent{});
    loop.exec();
    QObject::disconnect(done);
}

} // namespace

static void BM_ConversationListReload1000(benchmark::State &state)
{
    Book &b = book();
    ConversationListController list;
    list.start();
    reloadOnEvent(list);
    for (auto _ : state)
        reloadOnEvent(list);
    if (list.rows()->rowCount() != kConversations)
        state.SkipWithError("the list does not hold the book's conversations");
    DirectList direct(b.file());
    if (direct.run() != kConversations)
        state.SkipWithError("the statement does not answer the book's conversations");
    // The store's select alone too: what of the path is the store's reading.
    bench::reportBeside(state, [&] { reloadOnEvent(list); },
                        {{"sqlite3", [&] { direct.run(); }},
                         {"store_select", [&] { (void)await(b.db->selectConversationList()); }}},
                        1);
}
BENCHMARK(BM_ConversationListReload1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

static void BM_ContactsReloadWarm5000(benchmark::State &state)
{
    Book &b = book();
    ContactsController contacts;
    contacts.setShowTopEntry(true);
    await(contacts.loadContactEntries(true)); // the letters of the names become known
    for (auto _ : state)
        await(contacts.loadContactEntries(true));
    if (contacts.entries()->count() != kFriends + 1)
        state.SkipWithError("the list does not hold the directory's friends");
    bench::reportBeside(state, [&] { await(contacts.loadContactEntries(true)); },
                        {{"select", [&] { (void)await(b.db->selectFriendsOrGroups(false)); }}}, 1);
}
BENCHMARK(BM_ContactsReloadWarm5000)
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
