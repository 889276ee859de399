// The registry of per-user services that the modules add to: sign-in
// registers them in their order, sign-out removes them in theirs, whoever
// defined them, and the start loads run in order without stopping at a
// failure.

#include "servicelocator.h"
#include "sessionservices.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Shared by all services, steps and loads below, so the order of its entries is the order in which
// they ran.
QStringList journal;

// Stand-ins for services of three modules.
template <int N>
struct Service {
    // N makes each instantiation a type of its own and thereby a separate entry in the locator.
    explicit Service(QString user) : user(std::move(user)) {}
    // No test calls onInit() or onClose() directly; the lines they leave, +1:7 for service 1 of
    // user 7 and -1 for its end, show that registering and removing did.
    void onInit() { journal << QStringLiteral("+%1:%2").arg(N).arg(user); }
    void onClose() { journal << QStringLiteral("-%1").arg(N); }
    QString user;
};

class SessionServicesTest : public ::testing::Test {
protected:
    // The journal is cleared last, since removing a left-over service from the locator can still
    // write its closing line.
    void SetUp() override
    {
        locator().clearAll();
        clearSessionDefinitions();
        journal.clear();
    }
    void TearDown() override
    {
        locator().clearAll();
        clearSessionDefinitions();
    }

    // Defines Service<N> under its two sort keys, one for sign-in and one for sign-out. Without
    // beforeRemoval the step stays an empty std::function, and calling an empty one throws, so it
    // has to be tested first.
    template <int N>
    static void define(int registerOrder, int removeOrder, bool beforeRemoval = false)
    {
        std::function<void()> before;
        if (beforeRemoval)
            before = [] { journal << QStringLiteral("closing %1").arg(N); };
        addSessionService<Service<N>>(
            registerOrder, removeOrder, [](const QString &user) { return new Service<N>(user); }, before);
    }
};

} // namespace

TEST_F(SessionServicesTest, SignInRegistersInTheirOrderAndSignOutRemovesInTheirs)
{
    // Added in any order, as the modules' entry points run.
    define<3>(60, 30);
    define<1>(10, 10);
    define<2>(20, 50, true);

    registerSessionServices(QStringLiteral("7"));
    // Sorted by the first key, 10, 20 and 60, which gives 1, 2, 3 although service 3 was defined
    // first.
    EXPECT_EQ(journal, (QStringList{"+1:7", "+2:7", "+3:7"}));
    EXPECT_TRUE(locator().isCreated<Service<2>>());
    EXPECT_FALSE(locator().remove<Service<2>>()) << "permanent: only sign-out removes it";

    journal.clear();
    removeSessionServices();
    // Sorted by the second key, 10, 30 and 50, which gives 1, 3, 2. Service 2 goes last, yet its
    // step comes before the first removal.
    EXPECT_EQ(journal, (QStringList{"closing 2", "-1", "-3", "-2"})) << "every before-removal step first";
    EXPECT_FALSE(locator().isRegistered<Service<1>>());
    EXPECT_FALSE(locator().isRegistered<Service<2>>());
    EXPECT_FALSE(locator().isRegistered<Service<3>>());

    // The next sign-in builds new ones for its own user.
    journal.clear();
    registerSessionServices(QStringLiteral("8"));
    EXPECT_EQ(journal, (QStringList{"+1:8", "+2:8", "+3:8"}));
}

TEST_F(SessionServicesTest, OneDefinitionPerServiceAndEqualKeysKeepTheirOrder)
{
    define<1>(10, 10);
    // The first definition stands: had this one replaced it, the key 99 would put service 1 behind
    // the other two.
    define<1>(99, 99); // an entry point run twice
    define<2>(10, 10);
    define<3>(10, 10);
    EXPECT_EQ(sessionServiceNames().size(), 3);
    registerSessionServices(QStringLiteral("7"));
    EXPECT_EQ(journal, (QStringList{"+1:7", "+2:7", "+3:7"}));
}

TEST_F(SessionServicesTest, SignOutAlsoRemovesWhatAModuleRegisteredInTheSessionScopeItself)
{
    define<1>(10, 10);
    registerSessionServices(QStringLiteral("7"));
    // Has no definition, so only its session scope can lead sign-out to it.
    locator().put(new Service<4>(QStringLiteral("7")), sessionPermanent(QStringLiteral("tagged")));
    locator().put(new Service<5>(QStringLiteral("7")), Registration{{}, false, Scope::App});

    removeSessionServices();
    // The lookup needs the tag, as an entry is found by type and tag together.
    EXPECT_FALSE(locator().isRegistered<Service<4>>(QStringLiteral("tagged")));
    EXPECT_TRUE(locator().isCreated<Service<5>>()) << "the app scope stays";
}

TEST_F(SessionServicesTest, StartLoadsRunInOrderAndAFailureStopsNone)
{
    addSessionLoad({QStringLiteral("third"), 30, []() -> QCoro::Task<> {
                        journal << QStringLiteral("third");
                        co_return;
                    }});
    addSessionLoad({QStringLiteral("first"), 10, []() -> QCoro::Task<> {
                        journal << QStringLiteral("first");
                        // The co_return after the throw is never reached, but it makes the lambda
                        // a coroutine; without it the exception would leave the call itself
                        // instead of being kept in the task.
                        throw std::runtime_error("offline");
                        co_return;
                    }});
    addSessionLoad({QStringLiteral("second"), 20, []() -> QCoro::Task<> {
                        journal << QStringLiteral("second");
                        co_return;
                    }});
    startSessionLoads();
    spin(20);
    EXPECT_EQ(journal, (QStringList{"first", "second", "third"}));
    EXPECT_EQ(sessionLoadNames(), (QStringList{"first", "second", "third"}));
}
