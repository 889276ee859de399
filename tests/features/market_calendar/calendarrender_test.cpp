// The calendar page and the one-day page rendered at both window sizes in
// both themes (PNGs under <build>/test-output/market_calendar), and what
// they show: day sections and their cards, the More controls, the selected
// day's count, the one-day list.
#include "calendarcontroller.h"
#include "calendardata.h"
#include "calendardaycontroller.h"
#include "pagerender.h"
#include "sandboxfixture.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Drives the calendar page and the one-day page through PageRenderer against the sandbox's
// generated events, then reads the visible texts and the page's own controller. The fixture builds
// render options whose ready test holds until the controller has finished loading, so assertions
// do not run on a half-filled page. Days are picked by their event count rather than by fixed
// dates, which keeps the expected texts tied to the data. After a render the window stays alive in
// the renderer, and the tests go on to scroll it, jump in it and grab it.
const QString kSubdir = QStringLiteral("market_calendar");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/MarketCalendar/") + QLatin1String(file));
}

// The first day on or after `from` with n events in the sandbox's data.
QDate dayWith(int n, QDate from)
{
    // The search has no upper limit, so n must be a count that some day from the start date onward
    // really has. The start date itself is tested first and can be the answer.
    while (sandbox::CalendarSandbox::dayEventCount(from) != n)
        from = from.addDays(1);
    return from;
}

class CalendarRender : public SandboxTest {
protected:
    RenderOptions calendarOptions(int kind)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.properties = {{QStringLiteral("routeArguments"), QVariantMap{{QStringLiteral("kind"), kind}}}};
        // Ready means that the page exists, its controller has stopped loading and the timeline
        // has been placed. Without the last condition a shot could be taken before the list has
        // scrolled to its anchor day.
        o.ready = [](QQuickItem *root) {
            QQuickItem *p = findItem(root, QStringLiteral("calendarPage"));
            auto *c = p ? p->property("controller").value<CalendarController *>() : nullptr;
            if (!c || c->isLoading())
                return false;
            QQuickItem *view = nullptr;
            // The page can hold more than one item of this name, so the visible one is taken.
            // Until one is visible, view stays null and the page counts as not ready.
            for (QQuickItem *item : p->findChildren<QQuickItem *>(QStringLiteral("calendarTimeline")))
                if (item->isVisible())
                    view = item;
            return view && view->property("positioned").toBool();
        };
        o.settleMs = 150;
        return o;
    }
    RenderOptions dayOptions(int kind, const QDate &day)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        // The day travels as the milliseconds of its local midnight, so the same date gives
        // another number in another time zone.
        o.properties = {{QStringLiteral("routeArguments"),
                         QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("dayMs"), day.startOfDay().toMSecsSinceEpoch()}}}};
        o.ready = [](QQuickItem *root) {
            QQuickItem *p = findItem(root, QStringLiteral("calendarDayPage"));
            auto *c = p ? p->property("controller").value<CalendarDayController *>() : nullptr;
            // Any status but loading will do, a failed load included. The day-error render depends
            // on this: its page never gets a list, yet it must still count as ready.
            return c && c->status() != CalendarDayController::Status::loading;
        };
        o.settleMs = 150;
        return o;
    }
    CalendarController *shownController()
    {
        QQuickItem *p = findItem(renderer.rootItem(), QStringLiteral("calendarPage"));
        return p ? p->property("controller").value<CalendarController *>() : nullptr;
    }
    // Four files are two window sizes times two themes. On a smaller number the renderer's own
    // error text is printed with the failure.
    void expectFour(const QStringList &files) { EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString(); }

    PageRenderer renderer;
};

} // namespace

TEST_F(CalendarRender, TimelineOfEachKind)
{
    expectFour(renderer.renderAll(page("CalendarPage.qml"), kSubdir, QStringLiteral("calendar-economic"), calendarOptions(0)));
    expectFour(renderer.renderAll(page("CalendarPage.qml"), kSubdir, QStringLiteral("calendar-financial"), calendarOptions(1)));
}

TEST_F(CalendarRender, DaySectionsAfterAJump)
{
    // A March day with 7 events: five cards, the More button and "More (7)".
    const QDate seven = dayWith(7, QDate(2024, 3, 1));
    const QDate three = dayWith(3, QDate(2024, 3, 1));
    // Each size gets a fresh render and with it a newly fetched controller, so the jump to the
    // first day again starts from a timeline that has not loaded March 2024.
    for (const RenderSize &size : renderSizes()) {
        RenderOptions o = calendarOptions(0);
        o.size = size.size;
        ASSERT_FALSE(renderer.render(page("CalendarPage.qml"), o).isNull()) << renderer.errorText().toStdString();
        CalendarController *c = shownController();
        ASSERT_TRUE(c);
        // The result tells whether the day was already loaded. False means that a request is under
        // way, so the test waits for loading to end and then gives the view time to scroll before
        // it reads any text.
        EXPECT_FALSE(c->jumpToDate(seven));
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading(); }));
        spin(400);
        QStringList texts = visibleTexts(renderer.window()->contentItem());
        EXPECT_TRUE(texts.contains(QStringLiteral("Mar timeline · 7 events"))) << size.name.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("More (7)"))) << size.name.toStdString();
        EXPECT_EQ(c->selectedDate(), seven);
        // The count line of the selected day is expected from a width of 960 upward; narrower
        // windows are not checked for it.
        if (size.size.width() >= 960) {
            EXPECT_TRUE(texts.contains(QStringLiteral("7 events loaded for this day.")));
        }
        const QImage shot = renderer.window()->grabWindow();
        shot.save(outputDir(kSubdir) + QStringLiteral("/calendar-jump-%1.png").arg(size.name));

        // A day already in the window: selected and scrolled to, no request.
        sandbox().clearRequests();
        EXPECT_TRUE(c->jumpToDate(three));
        EXPECT_EQ(sandbox().requests().size(), 0);
        EXPECT_EQ(c->selectedDate(), three);
    }
}

TEST_F(CalendarRender, OneDayPages)
{
    const QDate twelve = dayWith(12, QDate(2024, 3, 1));
    expectFour(renderer.renderAll(page("CalendarDayPage.qml"), kSubdir, QStringLiteral("day-economic"), dayOptions(0, twelve)));
    const QStringList texts = visibleTexts(renderer.window()->contentItem());
    // Month and day are written without leading zeros: 5 March 2024 would read 2024-3-5.
    EXPECT_TRUE(texts.contains(QStringLiteral("%1-%2-%3").arg(twelve.year()).arg(twelve.month()).arg(twelve.day())));
    EXPECT_TRUE(texts.contains(QStringLiteral("Economic Calendar · 12")))
        << texts.join('|').toStdString();

    expectFour(renderer.renderAll(page("CalendarDayPage.qml"), kSubdir, QStringLiteral("day-financial"), dayOptions(1, twelve)));

    // Marked as malformed only after the normal pages are rendered, because from here on the
    // sandbox's answer for this day is spoilt for later renders too.
    sandbox().state<sandbox::CalendarSandbox>().malformedDays.insert(twelve);
    expectFour(renderer.renderAll(page("CalendarDayPage.qml"), kSubdir, QStringLiteral("day-error"), dayOptions(0, twelve)));
}

TEST_F(CalendarRender, ReachingTheTopAddsDaysAboveWithoutMovingTheView)
{
    RenderOptions o = calendarOptions(0);
    // A single phone-sized window is enough here, since the test is about scrolling and not about
    // layout.
    o.size = QSize(393, 851);
    ASSERT_FALSE(renderer.render(page("CalendarPage.qml"), o).isNull()) << renderer.errorText().toStdString();
    CalendarController *c = shownController();
    ASSERT_TRUE(c);
    QQuickItem *view = nullptr;
    for (QQuickItem *item : findItem(renderer.rootItem(), QStringLiteral("calendarPage"))
                                ->findChildren<QQuickItem *>(QStringLiteral("calendarTimeline")))
        if (item->isVisible())
            view = item;
    ASSERT_TRUE(view);
    // At first the anchor day (today) is pinned at the top.
    EXPECT_EQ(view->property("topDay").toString(), QString::number(c->todayMs()));

    // Read before the scroll: the first entry is the oldest day loaded so far, and it stops being
    // first once more days are put in front of it.
    const QDate oldFirst = c->earlierDays().first();
    QMetaObject::invokeMethod(view, "positionViewAtBeginning");
    // Ten earlier days are there at first and one block adds ten, which makes 20. Waiting for at
    // least 20 lets the exact check below catch a second block that was loaded by mistake.
    ASSERT_TRUE(waitUntil([&] { return c->earlierDays().size() >= 20 && !c->loadingEarlier(); }));
    spin(300);
    EXPECT_EQ(c->earlierDays().size(), 20); // one block: the view left the top
    // The ten new days lie above: the day that was at the top stays there.
    EXPECT_EQ(view->property("topDay").toString(), QString::number(oldFirst.startOfDay().toMSecsSinceEpoch()));
    // A contentY above originY shows that the view no longer rests on its upper edge. If it did,
    // reaching the top would set off the next block at once.
    EXPECT_GT(view->property("contentY").toReal(), view->property("originY").toReal());
    renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/calendar-top-phone.png"));
}
