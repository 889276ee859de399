#include "servicelocator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>

#include <string>
#include <vector>

using namespace quorvi;

namespace {

std::vector<std::string> journal;

struct Plain {
    explicit Plain(int v = 0) : value(v) {}
    ~Plain() { journal.push_back("dtor:" + std::to_string(value)); }
    void onInit() { journal.push_back("init:" + std::to_string(value)); }
    void onClose() { journal.push_back("close:" + std::to_string(value)); }
    int value;
};

struct NoHooks {
    int value = 7;
};

class Service : public QObject {
public:
    explicit Service(QString name) : m_name(std::move(name)) {}
    void onInit() { journal.push_back("init:" + m_name.toStdString()); }
    void onClose() { journal.push_back("close:" + m_name.toStdString()); }
    QString m_name;
};

class Other : public QObject {
public:
    void onClose() { journal.push_back("close:other"); }
};

class LocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        locator().clearAll();
        journal.clear();
    }
    void TearDown() override { locator().clearAll(); }
};

} // namespace

TEST_F(LocatorTest, PutRunsStartHookAtOnceAndKeepsTheFirstOfTwo)
{
    auto *first = locator().put(new Plain(1));
    EXPECT_EQ(journal, (std::vector<std::string>{"init:1"}));
    auto *second = locator().put(new Plain(2));
    EXPECT_EQ(second, first);
    EXPECT_EQ(locator().find<Plain>()->value, 1);
    // The newcomer was deleted without hooks; the first one was left alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"init:1", "dtor:2"}));
}

TEST_F(LocatorTest, LazyFactoryBuildsOnFirstFindAndStartsOnce)
{
    int built = 0;
    locator().lazyPut<Plain>([&] { ++built; return new Plain(5); });
    EXPECT_TRUE(locator().isRegistered<Plain>());
    EXPECT_FALSE(locator().isCreated<Plain>());
    EXPECT_EQ(built, 0);
    auto *a = locator().find<Plain>();
    auto *b = locator().find<Plain>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"init:5"}));
}

TEST_F(LocatorTest, TagsKeepSeparateInstances)
{
    locator().put(new Plain(1), {.tag = "a"});
    locator().put(new Plain(2), {.tag = "b"});
    EXPECT_EQ(locator().find<Plain>("a")->value, 1);
    EXPECT_EQ(locator().find<Plain>("b")->value, 2);
    EXPECT_EQ(locator().find<Plain>(), nullptr);
    EXPECT_FALSE(locator().isRegistered<Plain>());
    EXPECT_TRUE(locator().remove<Plain>("a"));
    EXPECT_FALSE(locator().isRegistered<Plain>("a"));
    EXPECT_TRUE(locator().isRegistered<Plain>("b"));
}

TEST_F(LocatorTest, RemoveRunsEndHookAndPermanentNeedsForce)
{
    locator().put(new Plain(1), {.permanent = true});
    EXPECT_FALSE(locator().remove<Plain>());
    EXPECT_TRUE(locator().isRegistered<Plain>());
    EXPECT_TRUE(locator().remove<Plain>({}, true));
    EXPECT_FALSE(locator().isRegistered<Plain>());
    EXPECT_EQ(journal, (std::vector<std::string>{"init:1", "close:1", "dtor:1"}));
    EXPECT_FALSE(locator().remove<Plain>());
}

TEST_F(LocatorTest, RecreatableFactorySurvivesRemoval)
{
    int built = 0;
    locator().lazyPut<Plain>([&] { return new Plain(++built); }, {}, /*recreatable=*/true);
    EXPECT_EQ(locator().find<Plain>()->value, 1);
    EXPECT_TRUE(locator().remove<Plain>());
    EXPECT_TRUE(locator().isRegistered<Plain>());
    EXPECT_FALSE(locator().isCreated<Plain>());
    EXPECT_EQ(locator().find<Plain>()->value, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"init:1", "close:1", "dtor:1", "init:2"}));
}

TEST_F(LocatorTest, PlainLazyFactoryGoesWithRemoval)
{
    locator().lazyPut<Plain>([] { return new Plain(3); });
    locator().find<Plain>();
    locator().remove<Plain>();
    EXPECT_FALSE(locator().isRegistered<Plain>());
    EXPECT_EQ(locator().find<Plain>(), nullptr);
}

TEST_F(LocatorTest, TypesWithoutHooksWork)
{
    locator().put(new NoHooks);
    EXPECT_EQ(locator().find<NoHooks>()->value, 7);
    EXPECT_TRUE(locator().remove<NoHooks>());
}

TEST_F(LocatorTest, SessionClearRemovesOnlySessionEntriesNewestFirst)
{
    locator().put(new Service("app"), {.permanent = true});
    locator().put(new Plain(1), {.permanent = true, .scope = Scope::Session});
    locator().put(new Other, {.permanent = true, .scope = Scope::Session});
    locator().lazyPut<NoHooks>([] { return new NoHooks; }, {.scope = Scope::Session});
    journal.clear();

    locator().clearSession();
    EXPECT_EQ(journal, (std::vector<std::string>{"close:other", "close:1", "dtor:1"}));
    EXPECT_TRUE(locator().isRegistered<Service>());
    EXPECT_FALSE(locator().isRegistered<Plain>());
    EXPECT_FALSE(locator().isRegistered<Other>());
    EXPECT_FALSE(locator().isRegistered<NoHooks>());
}

TEST_F(LocatorTest, QObjectsAreDeletedLaterAndRegistrationsKeepOrder)
{
    QPointer<Service> s = locator().put(new Service("x"));
    locator().put(new Plain(2), {.tag = "t"});
    auto regs = locator().registrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].first, ServiceLocator::keyOf<Service>());
    EXPECT_EQ(regs[1].second, QStringLiteral("t"));

    locator().remove<Service>();
    EXPECT_FALSE(s.isNull()); // deleteLater: still alive inside this step
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

// A parentless object handed to a script engine is the engine's unless it is
// marked otherwise: its collector, or its end, would delete an entry the
// locator still holds.
TEST_F(LocatorTest, EntriesHandedToAScriptEngineStayTheLocators)
{
    QPointer<Service> put = locator().put(new Service("x"));
    locator().lazyPut<Other>([] { return new Other; });
    QPointer<Other> lazy = locator().find<Other>();
    {
        QJSEngine engine;
        engine.newQObject(put);
        engine.newQObject(lazy);
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(put.isNull());
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(QJSEngine::objectOwnership(put), QJSEngine::CppOwnership);
}

TEST_F(LocatorTest, StartHookMayLookUpOtherEntries)
{
    struct Dependent {
        void onInit() { dep = locator().find<Plain>("dep"); }
        Plain *dep = nullptr;
    };
    locator().lazyPut<Plain>([] { return new Plain(9); }, {.tag = "dep"});
    locator().lazyPut<Dependent>([] { return new Dependent; });
    ASSERT_NE(locator().find<Dependent>()->dep, nullptr);
    EXPECT_EQ(locator().find<Dependent>()->dep->value, 9);
}

TEST_F(LocatorTest, ForgetTakesARecreatableFactoryToo)
{
    locator().lazyPut<Plain>([] { return new Plain(4); }, {.tag = "t"}, /*recreatable=*/true);
    locator().find<Plain>("t");
    EXPECT_TRUE(locator().forget<Plain>("t"));
    EXPECT_FALSE(locator().isRegistered<Plain>("t"));
    EXPECT_EQ(locator().find<Plain>("t"), nullptr);
}

// Users counted: the entry goes one turn after its last user, unless another
// took it up meanwhile (a view built before or after the one it replaces).
TEST_F(LocatorTest, AcquiredEntriesGoAfterTheirLastUser)
{
    int built = 0;
    const auto make = [&] { ++built; return new Service(QStringLiteral("chart")); };
    Service *first = locator().acquire<Service>("k", make);
    EXPECT_EQ(locator().acquire<Service>("k", make), first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(locator().users<Service>("k"), 2);

    // The old user goes first and the new one comes in the same turn: kept.
    locator().release<Service>("k");
    locator().release<Service>("k");
    EXPECT_TRUE(locator().isCreated<Service>("k")) << "removal waits for the next turn";
    EXPECT_EQ(locator().acquire<Service>("k", make), first);
    QCoreApplication::processEvents();
    EXPECT_TRUE(locator().isCreated<Service>("k"));
    EXPECT_EQ(journal, (std::vector<std::string>{"init:chart"}));

    // The last user gone for a whole turn: removed, end hook run.
    locator().release<Service>("k");
    locator().release<Service>("k"); // one too many: ignored
    QCoreApplication::processEvents();
    EXPECT_FALSE(locator().isRegistered<Service>("k"));
    EXPECT_EQ(journal, (std::vector<std::string>{"init:chart", "close:chart"}));

    // An entry put without acquiring counts no users and stays.
    locator().put(new Service(QStringLiteral("put")), {.tag = "p"});
    locator().release<Service>("p");
    QCoreApplication::processEvents();
    EXPECT_TRUE(locator().isCreated<Service>("p"));
}


// A page holds its chart's entry without building it; the views hold it
// built; each hold gives up only the entry it took, so a hold of an entry
// that a sign-out removed leaves the new one of the same tag alone.
TEST_F(LocatorTest, AHoldGivesUpOnlyTheEntryItTook)
{
    int built = 0;
    const std::function<Service *()> make = [&] { ++built; return new Service(QStringLiteral("chart")); };
    {
        SharedHold<Service> page;
        page.holdLazy("c", make);
        EXPECT_EQ(built, 0);
        EXPECT_TRUE(locator().isRegistered<Service>("c"));
        SharedHold<Service> view;
        Service *shown = view.hold("c", make);
        EXPECT_EQ(built, 1);
        EXPECT_EQ(view.get(), shown);
        EXPECT_EQ(locator().users<Service>("c"), 2);
        page.reset();
        QCoreApplication::processEvents();
        EXPECT_TRUE(locator().isCreated<Service>("c")) << "the view still holds it";
        // Holding another tag takes the new entry and gives up the old one.
        view.hold("d", make);
        EXPECT_EQ(locator().users<Service>("c"), 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(locator().isRegistered<Service>("c"));

        // The entry goes (a sign-out) and another is made under its tag.
        locator().remove<Service>("d");
        SharedHold<Service> next;
        next.hold("d", make);
        EXPECT_FALSE(view.holds("d"));
        EXPECT_EQ(view.get(), nullptr);
        view.reset();
        EXPECT_EQ(locator().users<Service>("d"), 1) << "the old hold released the new entry";
    }
    EXPECT_EQ(locator().users<Service>("d"), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(locator().isRegistered<Service>("d"));
}
