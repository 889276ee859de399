// A controller's coroutine that awaits through QUORVI_AWAIT_ALIVE never runs
// a statement of its own once the controller is gone, whether the awaited
// operation then fails or succeeds; while the controller lives it gets the
// value or the failure. Under the sanitizers a read of the deleted
// controller would fail these tests too.

#include "apierror.h"
#include "liveawait.h"
#include "servicelocator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace quorvi;

namespace {

// A reply the test answers by hand.
struct Latch {
    std::coroutine_handle<> waiting;
    bool open = false;
    void release()
    {
        open = true;
        if (auto h = std::exchange(waiting, {}))
            h.resume();
    }
};

struct LatchAwaiter {
    explicit LatchAwaiter(Latch *l) : latch(l) {}
    Latch *latch;
    bool await_ready() const noexcept { return latch->open; }
    void await_suspend(std::coroutine_handle<> h) const noexcept { latch->waiting = h; }
    void await_resume() const noexcept {}
};

enum class Answer { Success, Failure, ApiFailure };

QCoro::Task<int> reply(Latch &latch, Answer answer, int value)
{
    co_await LatchAwaiter(&latch);
    if (answer == Answer::Failure)
        throw std::runtime_error("offline");
    if (answer == Answer::ApiFailure)
        throw ApiError(10042, QStringLiteral("refused"));
    co_return value;
}

QCoro::Task<> voidReply(Latch &latch, Answer answer)
{
    co_await LatchAwaiter(&latch);
    if (answer != Answer::Success)
        throw std::runtime_error("offline");
}

// What the coroutines saw; outlives every controller.
std::vector<std::string> journal;
int framesAlive = 0;

// Lives in a coroutine's frame: its end says the frame was freed.
struct FrameMark {
    FrameMark() { ++framesAlive; }
    FrameMark(const FrameMark &) = delete;
    ~FrameMark() { --framesAlive; }
};

class ListController : public QObject {
public:
    std::string name = "sector-7";
    std::vector<int> rows;

    QCoro::Task<> load(Latch &latch, Answer answer)
    {
        FrameMark mark;
        QUORVI_AWAIT_ALIVE(const auto got, reply(latch, answer, 42));
        if (!got) {
            // A read of a member in the failure branch: the one the check protects.
            journal.push_back(name + " failed: " + got.errorText().toStdString());
            co_return;
        }
        rows.push_back(*got);
        journal.push_back(name + " loaded " + std::to_string(*got));
    }

    QCoro::Task<int> count(Latch &latch, Answer answer)
    {
        QUORVI_AWAIT_ALIVE_OR(-1, auto got, reply(latch, answer, 3));
        journal.push_back(name + " counted");
        co_return got.valueOr(0) + int(rows.size());
    }

    QCoro::Task<> save(Latch &latch, Answer answer)
    {
        QUORVI_AWAIT_ALIVE(const auto sent, voidReply(latch, answer));
        journal.push_back(name + (sent ? " saved" : " not saved"));
    }
};

// A free coroutine working for an object that is not `this`.
QCoro::Task<bool> refreshFor(ListController *owner, Latch &latch)
{
    QUORVI_AWAIT_ALIVE_FOR(owner, false, const auto got, reply(latch, Answer::Success, 5));
    owner->rows.push_back(*got);
    co_return true;
}

class LiveAwaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        framesAlive = 0;
        locator().clearAll();
    }
    void TearDown() override { locator().clearAll(); }
};

} // namespace

// Every way a page can end while its controller awaits, against both answers.
TEST_F(LiveAwaitTest, TheCoroutineEndsAtTheCheckOnceItsControllerIsGone)
{
    enum class End { None, Deleted, RemovedFromLocator, Retired };
    struct Case {
        const char *name;
        End end;
        Answer answer;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"alive, success", End::None, Answer::Success, {"sector-7 loaded 42"}},
        {"alive, failure", End::None, Answer::Failure, {"sector-7 failed: offline"}},
        {"deleted, success", End::Deleted, Answer::Success, {}},
        {"deleted, failure", End::Deleted, Answer::Failure, {}},
        // The locator deletes later; the removal alone ends the work.
        {"removed, success", End::RemovedFromLocator, Answer::Success, {}},
        {"removed, failure", End::RemovedFromLocator, Answer::Failure, {}},
        {"retired, failure", End::Retired, Answer::Failure, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Latch latch;
        auto *controller = new ListController;
        if (c.end == End::RemovedFromLocator)
            locator().put(controller);
        QPointer<ListController> alive(controller);
        QCoro::Task<> task = controller->load(latch, c.answer);
        ASSERT_FALSE(task.isReady());
        switch (c.end) {
        case End::None:
            break;
        case End::Deleted:
            delete controller;
            break;
        case End::RemovedFromLocator:
            ASSERT_TRUE(locator().remove<ListController>());
            ASSERT_TRUE(alive) << "the locator deletes on the event loop, not at once";
            break;
        case End::Retired:
            retireAwaits(controller);
            break;
        }
        latch.release();
        EXPECT_TRUE(task.isReady());
        EXPECT_EQ(framesAlive, 0) << "the coroutine's frame ended";
        EXPECT_EQ(journal, c.expected);
        if (c.end == End::RemovedFromLocator)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        else
            delete alive.data();
        EXPECT_FALSE(alive);
    }
}

TEST_F(LiveAwaitTest, ValueCoroutinesAnswerTheFallbackWhenTheControllerIsGone)
{
    Latch latch;
    auto *controller = new ListController;
    controller->rows = {1, 2};
    QCoro::Task<int> counting = controller->count(latch, Answer::Success);
    delete controller;
    latch.release();
    ASSERT_TRUE(counting.isReady());
    int answered = 0;
    auto reader = [](QCoro::Task<int> t, int &out) -> QCoro::Task<> { out = co_await std::move(t); };
    auto read = reader(std::move(counting), answered);
    EXPECT_EQ(answered, -1);
    EXPECT_TRUE(journal.empty());

    // Alive: a failure falls back inside the coroutine, a success counts.
    ListController live;
    live.rows = {1, 2};
    Latch failing;
    auto failed = reader(live.count(failing, Answer::Failure), answered);
    failing.release();
    EXPECT_EQ(answered, 2);
    Latch succeeding;
    auto succeeded = reader(live.count(succeeding, Answer::Success), answered);
    succeeding.release();
    EXPECT_EQ(answered, 5);
}

TEST_F(LiveAwaitTest, AFailureIsTheOutcomesErrorNeverAThrow)
{
    Latch latch;
    ListController c;
    std::optional<Awaited<int>> seen;
    auto probe = [](ListController *owner, Latch &l, std::optional<Awaited<int>> &out) -> QCoro::Task<> {
        QUORVI_AWAIT_ALIVE_FOR(owner, , auto got, reply(l, Answer::ApiFailure, 1));
        out = std::move(got);
    };
    auto running = probe(&c, latch, seen);
    latch.release();
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->ok());
    const ApiError *api = seen->errorAs<ApiError>();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->code, 10042);
    EXPECT_EQ(seen->errorAs<std::runtime_error>(), nullptr);
    EXPECT_THROW(seen->rethrow(), ApiError);

    // A void operation: ok or not, nothing thrown.
    Latch ok;
    Latch bad;
    auto saved = c.save(ok, Answer::Success);
    auto unsaved = c.save(bad, Answer::Failure);
    ok.release();
    bad.release();
    EXPECT_EQ(journal, (std::vector<std::string>{"sector-7 saved", "sector-7 not saved"}));
}

TEST_F(LiveAwaitTest, AnOwnerOtherThanThisIsCheckedTheSameWay)
{
    Latch kept;
    Latch lost;
    auto *owner = new ListController;
    auto keeping = refreshFor(owner, kept);
    kept.release();
    EXPECT_EQ(owner->rows, (std::vector<int>{5}));
    auto losing = refreshFor(owner, lost);
    delete owner;
    lost.release();
    EXPECT_TRUE(losing.isReady());
}
