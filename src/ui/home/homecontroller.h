#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

class PublicConfigController;
class UserStatusController;
struct MakerInfo;

// The rail sections of the desktop frame, in rail order. The same index
// (HomeController::tabIndex) is a bottom tab of the compact frame: 0 Market,
// 1 Community, 2 Trade, 3 My. It is never translated between the layouts.
enum class HomeSection { market = 0, trade, copyTrade, community, chat, noticeCenter, my };

// The controller of the home frame ("/home"), one per visit of the route.
//
// Both layouts share it: the desktop frame (a rail of seven sections over a
// workspace) and the compact frame (four pages in a pager under a floating
// tab bar). Other parts of the app select a section with switchHomeTab,
// looking the controller up only when it is registered:
//   if (auto *home = locator().find<HomeController>()) home->switchHomeTab(2);
//
// Pages the frame opens on top of itself and routes both go onto the
// navigator's stack (the page under its name, homepages.h). Either shows
// the "StayTuned" toast while its page does not exist yet.
class HomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the \"/home\" route; QML finds it as HomeFrame.controller")
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY tabIndexChanged)
    Q_PROPERTY(int marketIndex READ marketIndex WRITE setMarketIndex NOTIFY marketIndexChanged)
    // The compact pager: the page it shows (kept while it is off screen)
    // and whether it is on screen.
    Q_PROPERTY(int pagerPage READ pagerPage NOTIFY pagerPageChanged)
    Q_PROPERTY(bool pagerAttached READ pagerAttached NOTIFY pagerAttachedChanged)
    Q_PROPERTY(int totalUnreadCount READ totalUnreadCount NOTIFY totalUnreadCountChanged)
    Q_PROPERTY(QStringList marketKinds READ marketKinds NOTIFY makerChanged)
    Q_PROPERTY(QString selectedMarketKind READ selectedMarketKind NOTIFY makerChanged)
    Q_PROPERTY(QString makerName READ makerName NOTIFY makerChanged)
    Q_PROPERTY(QUrl makerLogo READ makerLogo NOTIFY makerChanged)
    Q_PROPERTY(QString makerInitials READ makerInitials NOTIFY makerChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged)
    Q_PROPERTY(bool isPilot READ isPilot NOTIFY isPilotChanged)

public:
    static constexpr int kSectionCount = 7;
    static constexpr int kCompactPageCount = 4;

    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    // Start hook: finds the services the frame reads.
    void onInit();

    int tabIndex() const { return m_tabIndex; }
    int marketIndex() const { return m_marketIndex; }
    void setMarketIndex(int index);
    int pagerPage() const { return m_pagerPage; }
    bool pagerAttached() const { return m_pagerAttached; }
    int totalUnreadCount() const { return m_totalUnread; }

    // Selects a section: sets tabIndex; while the compact pager is on
    // screen it also jumps the pager to that page at once (clamped to its
    // four pages), and the page it lands on becomes tabIndex.
    Q_INVOKABLE void switchHomeTab(int index);

    // The compact pager, from its view. On attaching it shows tabIndex when
    // that is one of its pages, else the page it showed last.
    Q_INVOKABLE void attachPager();
    Q_INVOKABLE void detachPager();
    // The pager has settled on a page: that page becomes tabIndex.
    Q_INVOKABLE void pagerSettled(int page);

    QStringList marketKinds() const;
    QString selectedMarketKind() const;
    QString makerName() const;
    QUrl makerLogo() const;
    QString makerInitials() const;
    QString versionText() const;
    bool isPilot() const;

    // Pushes a registered page on top of the frame, running its prepare
    // first; "StayTuned" when it is not registered.
    Q_INVOKABLE bool openPage(const QString &name, const QVariantMap &properties = {});
    // Pushes a route; "StayTuned" when it is not registered.
    Q_INVOKABLE bool openRoute(const QString &route);
    // The in-app web page on the support link, with the session.
    Q_INVOKABLE void openSupportPage();
    // Signs out at once, without a confirmation.
    Q_INVOKABLE void signOutFromRail();

    // The pilot programme entry: the pilot settings for a pilot, else the
    // pilot application.
    Q_INVOKABLE void openPilotProgramme();

    // What a tool shows while its page does not exist yet.
    static void showStayTuned();

    // The rules behind the maker header, for any inputs.
    static QString selectedMarketKindOf(const QStringList &kinds, int marketIndex);
    static QString makerDisplayNameOf(const QString &kind, const std::optional<MakerInfo> &info);
    static QUrl makerLogoOf(const QString &kind, const std::optional<MakerInfo> &info);
    static QString makerInitialsOf(const QString &name);
    static QString versionTextOf(const QString &appVersion);

Q_SIGNALS:
    void tabIndexChanged();
    void marketIndexChanged();
    void pagerPageChanged();
    void pagerAttachedChanged();
    void totalUnreadCountChanged();
    void makerChanged();
    void versionTextChanged();
    void isPilotChanged();

private Q_SLOTS:
    void refreshUnreadCount();

private:
    void setTabIndex(int index);
    void setPagerPage(int page);
    void findSessionServices();
    const std::optional<MakerInfo> *makerInfo() const;

    int m_tabIndex = 0;
    int m_marketIndex = 0;
    int m_pagerPage = 0;
    bool m_pagerAttached = false;
    int m_totalUnread = 0;
    QPointer<QObject> m_unread;
    QList<QMetaObject::Connection> m_unreadWatch;
    QPointer<PublicConfigController> m_config;
    QPointer<UserStatusController> m_status;
    QMetaObject::Connection m_pilotWatch;
};

} // namespace quorvi
