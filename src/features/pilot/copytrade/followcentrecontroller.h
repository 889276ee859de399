#pragma once

#include "pilotrowmodel.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;
class PublicConfigController;

// The follow centre ("/pilot/followed-list"): the user's copy-trade
// settings (tab 0) and the pilots the user follows (tab 1), each loaded in
// pages of 20, with the removal of either (cancel a setting, unfollow a
// pilot) after the page's confirmation.
//
// Each tab keeps its own paging (next page, end reached) and its own load.
// A refresh (start, pull, tab switch) starts the tab from page 1 and
// supersedes whatever load of that tab still runs: a superseded answer is
// dropped. A next page waits for nothing and is skipped while the tab loads
// or has reached its end. A failed refresh empties the tab's list; a failed
// next page keeps the rows, so the next scroll asks for the same page again.
//
// A removal counts only when the server says yes (a success envelope whose
// data is not false); one request per row at a time.
class FollowCentreController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the follow centre's route or page")
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(quorvi::PilotRowModel *followSettings READ followSettings CONSTANT)
    Q_PROPERTY(quorvi::PilotRowModel *followedPilots READ followedPilots CONSTANT)
    // The selected tab's load and end.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged)

public:
    static constexpr int kPageSize = 20;
    enum Tab { SettingsTab = 0, PilotsTab = 1 };

    explicit FollowCentreController(QObject *parent = nullptr);
    ~FollowCentreController() override;

    void onInit();

    int selectedTab() const { return m_selectedTab; }
    PilotRowModel *followSettings() { return &m_settingsRows; }
    PilotRowModel *followedPilots() { return &m_pilotRows; }
    bool isLoading() const { return tabState(m_selectedTab).loading; }
    bool noMore() const { return tabState(m_selectedTab).noMore; }
    // The next page to ask for of a tab.
    int nextPage(int tab) const { return tabState(tab).page; }
    bool isTabLoading(int tab) const { return tabState(tab).loading; }

    // A page of the selected tab: the first one (refresh) or the next one.
    QCoro::Task<> loadFollowCentrePage(bool refresh = false);
    QCoro::Task<> reloadFollowCentre() { return loadFollowCentrePage(true); }
    QCoro::Task<> unfollowPilotTask(QString pilotId);
    QCoro::Task<> cancelFollowSettingTask(QString settingId);

    // The list reached its end (scrolled to the bottom).
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void selectFollowCentreTab(int index);
    // After the page's confirmation.
    Q_INVOKABLE void unfollowPilot(const QString &pilotId);
    Q_INVOKABLE void cancelFollowSetting(const QString &settingId);

Q_SIGNALS:
    void selectedTabChanged();
    void loadingChanged();

private:
    struct TabState {
        int page = 1;
        bool noMore = false;
        bool loading = false;
        quint64 generation = 0; // the newest load of the tab
    };
    TabState &tabState(int tab) { return tab == SettingsTab ? m_settingsTab : m_pilotsTab; }
    const TabState &tabState(int tab) const { return tab == SettingsTab ? m_settingsTab : m_pilotsTab; }
    QCoro::Task<> loadTabPage(int tab, bool refresh);
    // Sends the removal and judges its answer; true when the server took it.
    QCoro::Task<bool> removeRow(bool pilot, QString id);

    const ApiProvider *m_api;
    QPointer<PublicConfigController> m_config;
    int m_selectedTab = SettingsTab;
    TabState m_settingsTab;
    TabState m_pilotsTab;
    PilotRowModel m_settingsRows;
    PilotRowModel m_pilotRows;
    QSet<QString> m_unfollowing;
    QSet<QString> m_cancelling;
};

// The registered follow centre, or a new one registered (session scope)
// when none is.
FollowCentreController *findFollowCentreController();

} // namespace quorvi
