/*
 * Fills two paged lists, one per tab, for QML and removes single rows through the server. The
 * invokable methods start coroutines in the background, which end in loadTabPage for rows or in
 * removeRow for a removal. Both work on members that other coroutines can change while a request
 * is away, so a load is checked against its tab's generation counter and a removal against a set
 * of ids in flight. Server rows pass through followSettingView or followedPilotView before they
 * enter a model.
 */
#include "followcentrecontroller.h"

#include "applogger.h"
#include "copytradeapi.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "translationtable.h"

#include <QJSEngine>

namespace quorvi {

FollowCentreController::FollowCentreController(QObject *parent)
    : QObject(parent), m_api(&apiProvider()), m_config(locator().find<PublicConfigController>())
{
}

FollowCentreController::~FollowCentreController() = default;

void FollowCentreController::onInit()
{
    startInBackground(loadFollowCentrePage(true), QStringLiteral("follow centre"));
}

QCoro::Task<> FollowCentreController::loadFollowCentrePage(bool refresh)
{
    // The tab goes in by value, so a switch while the request runs does not send its rows to the
    // other list.
    QUORVI_AWAIT_ALIVE(const auto loaded, loadTabPage(m_selectedTab, refresh));
    loaded.rethrow();
}

QCoro::Task<> FollowCentreController::loadTabPage(int tab, bool refresh)
{
    TabState &state = tabState(tab);
    // A next page waits for the running load and stops at the end; a refresh supersedes.
    if (!refresh && (state.loading || state.noMore))
        co_return;
    // Marks this load as the tab's newest. If a next page runs as generation 5 and a refresh
    // starts 6, the answer to 5 is neither appended nor allowed to move the page counter that the
    // refresh set back to 1.
    const quint64 generation = ++state.generation;
    if (refresh) {
        state.page = 1;
        state.noMore = false;
    }
    const int page = state.page;
    const bool wasLoading = state.loading;
    state.loading = true;
    // While a load runs, loading is already true and noMore already false, so a refresh that
    // supersedes it changes neither property and needs no signal.
    if (!wasLoading)
        Q_EMIT loadingChanged();

    std::optional<QList<QVariantMap>> rows; // none: the load failed
    // A failure is thrown again for the catch, which runs only while the
    // controller lives (the await has checked it).
    try {
        if (tab == SettingsTab) {
            QUORVI_AWAIT_ALIVE(const auto replied, fetchFollowSettings(*m_api, page, kPageSize));
            const ApiResponse<FollowSettingPage> &reply = replied.value();
            // An envelope without data counts as a failure. Taken as an empty page it would set
            // noMore and end the paging.
            if (!reply.data)
                throw std::runtime_error("a page without data");
            QList<QVariantMap> out;
            for (const FollowSetting &row : reply.data->page.items)
                out << followSettingView(row, m_config);
            rows = out;
        } else {
            QUORVI_AWAIT_ALIVE(const auto replied, fetchFollowedPilots(*m_api, page, kPageSize));
            const ApiResponse<FollowedPilotPage> &reply = replied.value();
            if (!reply.data)
                throw std::runtime_error("a page without data");
            QList<QVariantMap> out;
            for (const FollowedPilot &row : reply.data->page.items)
                out << followedPilotView(row);
            rows = out;
        }
    } catch (const std::exception &e) {
        qCWarning(lcPilot) << "follow centre page" << page << "of tab" << tab << "failed:" << e.what();
    }
    TabState &now = tabState(tab);
    // The loading flag stays set here because it now belongs to the newer load, which clears it
    // with its own answer.
    if (generation != now.generation) {
        qCDebug(lcPilot) << "follow centre: a superseded page answer dropped";
        co_return;
    }
    PilotRowModel &model = tab == SettingsTab ? m_settingsRows : m_pilotRows;
    // On failure page and noMore stay untouched. After a failed refresh page is still 1, so the
    // next loadMore starts again from the first page.
    if (!rows) {
        if (refresh)
            model.replace({});
    } else if (rows->isEmpty()) {
        if (refresh)
            model.replace({});
        now.noMore = true;
    } else {
        if (refresh)
            model.replace(*rows);
        else
            model.append(*rows);
        // Moves on only once rows have arrived. 45 rows come as 20, 20 and 5, and the short third
        // page ends the list; 40 rows need a third, empty answer to end it.
        ++now.page;
        if (rows->size() < kPageSize)
            now.noMore = true;
    }
    // Cleared after the model has changed, so a loadMore set off by that change still finds the
    // tab loading and is skipped.
    now.loading = false;
    Q_EMIT loadingChanged();
}

void FollowCentreController::loadMore()
{
    startInBackground(loadFollowCentrePage(false), QStringLiteral("follow centre next page"));
}

void FollowCentreController::reload()
{
    startInBackground(reloadFollowCentre(), QStringLiteral("follow centre refresh"));
}

void FollowCentreController::selectFollowCentreTab(int index)
{
    if (index == m_selectedTab)
        return;
    // Any index other than SettingsTab selects the pilots.
    m_selectedTab = index == SettingsTab ? SettingsTab : PilotsTab;
    Q_EMIT selectedTabChanged();
    // isLoading and noMore read the selected tab, so their values can differ after the switch
    // before any load has changed.
    Q_EMIT loadingChanged();
    startInBackground(loadFollowCentrePage(true), QStringLiteral("follow centre tab"));
}

// Takes the id by value, since the coroutine still needs it after the caller's string may be gone.
QCoro::Task<bool> FollowCentreController::removeRow(bool pilot, QString id)
{
    QSet<QString> &busy = pilot ? m_unfollowing : m_cancelling;
    // A row without an id cannot be named to the server.
    if (id.isEmpty()) {
        showPilotMessage(translate(QStringLiteral("common_operationFailed")));
        co_return false;
    }
    if (busy.contains(id))
        co_return false;
    // Stays until the answer is in, whether accepted, refused or failed, so a second tap on the
    // same row sends nothing and a later retry is possible.
    busy.insert(id);
    // The namespace is spelled out because the member unfollowPilot hides the free function of
    // that name.
    auto call = pilot ? quorvi::unfollowPilot(*m_api, IdRequest{id}) : deleteFollowSettings(*m_api, IdRequest{id});
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, std::move(call));
    // Taken only when the server says yes: data false is a refusal.
    const bool accepted = reply && isFollowAccepted(*reply);
    if (!reply)
        qCWarning(lcPilot) << "follow centre: removal failed:" << reply.errorText();
    else if (!accepted)
        qCWarning(lcPilot) << "follow centre: removal refused:" << reply->msg;
    (pilot ? m_unfollowing : m_cancelling).remove(id);
    showPilotMessage(translate(accepted ? QString::fromLatin1(pilot ? "common_unfollowSuccess" : "pilotFollowedList_copySettingRemoved")
                                        : QStringLiteral("common_operationFailed")));
    co_return accepted;
}

QCoro::Task<> FollowCentreController::unfollowPilotTask(QString pilotId)
{
    QUORVI_AWAIT_ALIVE(const auto accepted, removeRow(true, pilotId));
    if (!accepted.value())
        co_return;
    // Reads the rows after the await, as a refresh may have replaced them meanwhile.
    QList<QVariantMap> kept;
    for (const QVariantMap &row : m_pilotRows.rows())
        if (row.value(QStringLiteral("pilotId")).toString() != pilotId)
            kept << row;
    // An equal count means the row is already gone, and the model is left alone.
    if (kept.size() != m_pilotRows.count())
        m_pilotRows.replace(kept);
}

QCoro::Task<> FollowCentreController::cancelFollowSettingTask(QString settingId)
{
    QUORVI_AWAIT_ALIVE(const auto accepted, removeRow(false, settingId));
    if (!accepted.value())
        co_return;
    // Matches the setting's own id, so other settings for the same pilot stay listed.
    QList<QVariantMap> kept;
    for (const QVariantMap &row : m_settingsRows.rows())
        if (row.value(QStringLiteral("id")).toString() != settingId)
            kept << row;
    if (kept.size() != m_settingsRows.count())
        m_settingsRows.replace(kept);
}

void FollowCentreController::unfollowPilot(const QString &pilotId)
{
    startInBackground(unfollowPilotTask(pilotId), QStringLiteral("follow centre unfollow"));
}

void FollowCentreController::cancelFollowSetting(const QString &settingId)
{
    startInBackground(cancelFollowSettingTask(settingId), QStringLiteral("follow centre cancel"));
}

FollowCentreController *findFollowCentreController()
{
    FollowCentreController *c = locator().find<FollowCentreController>();
    if (!c)
        c = locator().put(new FollowCentreController, Registration{QString(), false, Scope::Session});
    // Keeps the QML engine from garbage-collecting an object that the locator holds.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

} // namespace quorvi
