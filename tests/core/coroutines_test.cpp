// The coroutine patterns that GCC 12 was seen to miscompile in this code
// (docs/traps.md), run under the compiler of the build: every object made
// is destroyed exactly once and every coroutine frame is freed.

#include <QCoroTask>
#include <QTimer>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Every live Counted by id; a destructor that finds its id gone ran twice.
struct Ledger {
    std::set<int> live;
    int nextId = 0;
    int doubleDestroyed = 0;
};
Ledger ledger;

struct Counted {
    int id;
    Counted() : id(++ledger.nextId) { ledger.live.insert(id); }
    Counted(const Counted &) : Counted() {}
    Counted(Counted &&) noexcept : Counted() {}
    Counted &operator=(const Counted &) = default;
    ~Counted()
    {
        if (ledger.live.erase(id) == 0)
            ++ledger.doubleDestroyed;
    }
};

// Resumes from the event loop, so every await below really suspends.
struct Yield {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { QTimer::singleShot(0, [h] { h.resume(); }); }
    void await_resume() const noexcept {}
};

QCoro::Task<int> byValue(Counted, int v)
{
    co_await Yield{};
    co_return v;
}

QCoro::Task<int> byList(std::vector<Counted> list)
{
    co_await Yield{};
    co_return int(list.size());
}

QCoro::Task<int> call(std::function<int()> f)
{
    co_await Yield{};
    co_return f();
}

QCoro::Task<bool> answer(bool v)
{
    co_await Yield{};
    co_return v;
}

// An aggregate awaiter that holds a copy of what it was given.
struct HoldingAwaiter {
    std::shared_ptr<Counted> held;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { QTimer::singleShot(0, [h] { h.resume(); }); }
    int await_resume() const noexcept { return int(held.use_count()); }
};

QCoro::Task<int> argumentInsideAwait() { co_return co_await byValue(Counted{}, 1); }

QCoro::Task<int> braceInitialisedAwaiter()
{
    auto shared = std::make_shared<Counted>();
    const int during = co_await HoldingAwaiter{shared};
    // Two owners while awaited (the local and the awaiter), one after.
    co_return during == 2 && shared.use_count() == 1 ? 2 : -1;
}

// The frame holds a by-value Counted, so a frame never freed leaves it live.
QCoro::Task<int> awaitInCondition(Counted, bool v)
{
    if (!co_await answer(v))
        co_return 3;
    co_return 30;
}

QCoro::Task<int> ternaryInsideAwait(bool pick)
{
    co_return co_await byValue(pick ? Counted{} : Counted{}, 4);
}

QCoro::Task<int> bracedListInsideAwait() { co_return co_await byList({Counted{}, Counted{}}); }

QCoro::Task<int> lambdaInsideAwait()
{
    co_return co_await call([c = Counted{}] { return 6; });
}

TEST(Coroutines, TemporariesAndFramesAreFreedOnce)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<int>()> run;
        int expected;
    };
    const std::vector<Case> cases = {
        {"by-value argument inside co_await", [] { return argumentInsideAwait(); }, 1},
        {"brace-initialised awaiter", [] { return braceInitialisedAwaiter(); }, 2},
        {"co_await in a condition, unbraced co_return", [] { return awaitInCondition(Counted{}, false); }, 3},
        {"co_await in a condition, fall through", [] { return awaitInCondition(Counted{}, true); }, 30},
        {"ternary inside co_await", [] { return ternaryInsideAwait(true); }, 4},
        {"braced list inside co_await", [] { return bracedListInsideAwait(); }, 2},
        {"lambda inside co_await", [] { return lambdaInsideAwait(); }, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ledger = {};
        EXPECT_EQ(QCoro::waitFor(c.run()), c.expected);
        EXPECT_EQ(ledger.doubleDestroyed, 0);
        EXPECT_TRUE(ledger.live.empty()) << ledger.live.size() << " objects never destroyed";
    }
}

} // namespace
