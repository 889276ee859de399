/*
 * Gives the home frame's QML its controller, page addresses and the fixed tables that both layouts
 * are built from. The tables depend on one another by position: entry n of sectionPages belongs to
 * row n + 1 of railSections, and the order of compactTabs is the order of the pager's pages. A
 * page added to either page table also has to go into framePageNames, or prepareFramePages will
 * not run its prepare hook.
 */
#include "homeframe.h"

#include "homecontroller.h"
#include "homepages.h"
#include "servicelocator.h"
#include "webaddress.h"

#include <QJSEngine>

namespace quorvi {

namespace {
QVariantMap row(const char *titleKey, const char *icon, const char *caption, const char *description)
{
    return QVariantMap{{QStringLiteral("titleKey"), QString::fromUtf8(titleKey)},
                       {QStringLiteral("icon"), QString::fromUtf8(icon)},
                       {QStringLiteral("caption"), QString::fromUtf8(caption)},
                       {QStringLiteral("description"), QString::fromUtf8(description)}};
}

// A page without properties still carries an empty map, so the key is present in each entry.
QVariantMap pageEntry(const char *page, QVariantMap properties = {})
{
    return QVariantMap{{QStringLiteral("page"), QString::fromLatin1(page)},
                       {QStringLiteral("properties"), properties}};
}
} // namespace

HomeController *HomeFrame::controller() const
{
    HomeController *home = locator().find<HomeController>();
    // QML takes ownership of a parentless QObject returned from an invokable, and its garbage
    // collector could then delete the controller while the locator still holds it.
    if (home)
        QJSEngine::setObjectOwnership(home, QJSEngine::CppOwnership);
    return home;
}

QUrl HomeFrame::pageUrl(const QString &name) const
{
    return HomePages::instance().url(name);
}

const QStringList &HomeFrame::framePageNames()
{
    // A page used by both layouts, such as TradingAccountDesk, is listed once, so its hook runs
    // once per call.
    static const QStringList names{
        QString::fromLatin1(homepage::MarketWorkspace),     QString::fromLatin1(homepage::TradingAccountDesk),
        QString::fromLatin1(homepage::PilotRankingHomePage), QString::fromLatin1(homepage::NewsDeskView),
        QString::fromLatin1(homepage::ChatChannelListPage),  QString::fromLatin1(homepage::NoticeCenterPage),
        QString::fromLatin1(homepage::MyInfoPage),           QString::fromLatin1(homepage::MarketHomePage),
        QString::fromLatin1(homepage::CommunityHomePage),    QString::fromLatin1(homepage::CommissionNoticeBanner),
    };
    return names;
}

QString HomeFrame::pictureUrl(const QString &address) const
{
    return serverPictureUrl(address.trimmed());
}

void HomeFrame::prepareFramePages() const
{
    HomePages::instance().prepare(framePageNames());
}

QVariantList HomeFrame::railSections()
{
    static const QVariantList rows{
        row("Market", "quotes", "Quotes", "Watchlists, market depth and discovery."),
        row("Trade", "trade", "Execution", "Orders, positions and portfolio flow."),
        row("Copy Trade", "copyTrade", "Pilots",
            "Copy leading pilots, compare categories and inspect performance boards."),
        row("Community", "community", "Pulse", "Headlines, reports and market briefings."),
        row("Chat", "chat", "Messages", "Direct messages, groups and recent conversations."),
        row("noticeCenter_title", "notices", "Inbox", "System, trade and community notifications."),
        row("My", "account", "Account", "Wallet, profile and system preferences."),
    };
    return rows;
}

QVariantMap HomeFrame::railSupport()
{
    return row("SupportAgent", "support", "Support", "Open system support.");
}

QVariantMap HomeFrame::railLogout()
{
    return row("Logout", "logout", "Session", "Sign out from this device.");
}

// Section 0 has no entry, so Copy Trade, section 2, is found at index 1.
QVariantList HomeFrame::sectionPages()
{
    static const QVariantList pages{
        pageEntry(homepage::TradingAccountDesk, {{QStringLiteral("tradingForm"), true}}),
        pageEntry(homepage::PilotRankingHomePage, {{QStringLiteral("embedded"), true}}),
        pageEntry(homepage::NewsDeskView),
        pageEntry(homepage::ChatChannelListPage, {{QStringLiteral("embedded"), true}}),
        pageEntry(homepage::NoticeCenterPage),
        pageEntry(homepage::MyInfoPage),
    };
    return pages;
}

// Needs kCompactPageCount entries, since the controller refuses pages beyond that. Indexes differ
// from the rail: 2 is Trade here but Copy Trade on the desktop, so switchHomeTab(2) lands on a
// different page in each layout.
QVariantList HomeFrame::compactTabs()
{
    // The entry is taken by value, so the two keys go into a copy, next to page and properties.
    auto tab = [](const char *labelKey, const char *icon, QVariantMap entry) {
        entry.insert(QStringLiteral("labelKey"), QString::fromLatin1(labelKey));
        entry.insert(QStringLiteral("icon"), QString::fromLatin1(icon));
        return entry;
    };
    static const QVariantList tabs{
        tab("Market", "quotes", pageEntry(homepage::MarketHomePage)),
        tab("Community", "community", pageEntry(homepage::CommunityHomePage)),
        tab("Trade", "trade", pageEntry(homepage::TradingAccountDesk, {{QStringLiteral("tradingForm"), true}})),
        tab("My", "account", pageEntry(homepage::MyInfoPage)),
    };
    return tabs;
}

} // namespace quorvi
