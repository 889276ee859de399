// Child process of the kill test: commits one batch, then stops inside a
// second, large batch (with its transaction open and part of it written to
// the log) and waits there to be killed.
//
//   chatstore_killhelper <folder>

#include "chatconnection.h"
#include "chatdatabase.h"
#include "testutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

using namespace quorvi;

namespace {

// Rows of about 1 KB on disk, so that a batch outgrows the page cache after
// some tens of thousands of rows; the long text is one shared string, so
// the batch stays small in this process's memory.
ChatRecordCompanion row(int i)
{
    static const QString filler = QStringLiteral("0123456789").repeated(100);
    return chatRecordInsertCompanion(QStringLiteral("m%1").arg(i), QString::number(i), QStringLiteral("9"),
                                     QStringLiteral("12"), QStringLiteral("text"), QStringLiteral("message %1").arg(i),
                                     100, QString(), QString(), 0, 0, false, QStringLiteral("129"),
                                     QStringLiteral("none"), QDateTime::fromSecsSinceEpoch(1'700'000'000 + i),
                                     QString(), QString(), QString(), filler, 1, false);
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

    // Stop once the open transaction has outgrown the page cache and spilled
    // pages into the log, so that the log holds frames of no commit. A batch
    // that never spills ends, and the test fails for want of "mid-batch".
    const QString log = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("1024.sqlite-wal"));
    const qint64 committed = QFileInfo(log).size();
    chatsql::setBatchStepHookForTesting([log, committed](std::size_t done) {
        if (done % 1000 == 0 && QFileInfo(log).size() > committed) {
            std::printf("mid-batch after %zu rows\n", done);
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
    });
    test::runTask(fill(db, 100, 100'000), 600'000);
    return 1; // never reached: the test kills the process first
}
