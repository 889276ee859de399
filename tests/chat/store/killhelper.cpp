// Child process of the kill test: commits one batch, then stops inside a
// second, large batch (with its transaction open and part of it written)
// and waits there to be killed.
//
//   chatstore_killhelper <folder>

#include "chatconnection.h"
#include "chatdatabase.h"
#include "testutil.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

using namespace quorvi;

namespace {

ChatRecordCompanion row(int i)
{
    return chatRecordInsertCompanion(QStringLiteral("m%1").arg(i), QString::number(i), QStringLiteral("9"),
                                     QStringLiteral("12"), QStringLiteral("text"),
                                     QStringLiteral("message %1 ").arg(i).repeated(8), 100, QString(), QString(), 0, 0,
                                     false, QStringLiteral("129"), QStringLiteral("none"),
                                     QDateTime::fromSecsSinceEpoch(1'700'000'000 + i), QString(), QString(), QString(),
                                     QString(), 1, false);
}

QCoro::Task<> fill(ChatDatabase &db, int from, int to)
{
    auto task = db.runInBatch([&](ChatBatch &b) {
        for (int i = from; i < to; ++i)
            b.insert(row(i));
    });
    co_await std::move(task);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ChatDatabase db(QStringLiteral("1024"), QString::fromLocal8Bit(argv[1]));
    test::runTask(fill(db, 0, 100));
    std::printf("committed 100\n");
    std::fflush(stdout);

    // Enough rows that pages spill to the log before the stop.
    chatsql::setBatchStepHookForTesting([](std::size_t done) {
        if (done == 40'000) {
            std::printf("mid-batch\n");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
    });
    test::runTask(fill(db, 100, 50'000), 600'000);
    return 1; // never reached: the test kills the process first
}
