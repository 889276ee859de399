#pragma once

#include "eventbus.h"
#include "marketmodels.h"
#include "pagedlist.h"
#include "quotelistmodel.h"
#include "quotesubscriptions.h"
#include "servicelocator.h"
#include "timing.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class PublicConfigController;

// The controller of one market list: all tickers of a kind page by page
// ("List"), or the user's favourites of the kind ("Focus").
//
// Registered in the locator under listTag (the kind's key, "Focus" in Focus
// mode, and "List"), in the session scope: a list needs a signed-in user.
// Its views hold it (MarketListSource), counted: it goes one turn after the
// last of them, so a list shown again loads afresh.
// Its first load runs one event-loop turn after its start (not at all when
// it closed before). Paging follows the app's one rule (PagedList): the
// number of records a page sent decides the next page, and only an empty
// page ends the list (a short page does not); the view loads near the end
// and while the list does not fill it. Favourites come in one piece: each
// load asks for all of them again. Pushes of its kind for its rows change the rows in
// place; the view redraws at most once per 200 ms. As a quote holder it
// records its rows' tickers after every load and subscribes them while it
// is shown and the app is not paused.
class MarketListController : public QObject, public QuoteSubscriptionHolder {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by a MarketListSource")
    Q_PROPERTY(QString kindKey READ kindKey CONSTANT)
    Q_PROPERTY(bool isFocus READ isFocus CONSTANT)
    Q_PROPERTY(quorvi::QuoteListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)

public:
    static constexpr int kPageSize = 20;
    static constexpr timing::Ms kRedrawInterval{200};

    MarketListController(MarketType kind, bool isFocus, QObject *parent = nullptr);
    ~MarketListController() override;

    static QString listTag(MarketType kind, bool isFocus);

    void onInit();
    void onClose();

    MarketType kind() const { return m_kind; }
    QString kindKey() const { return marketTypeKey(m_kind); }
    bool isFocus() const { return m_isFocus; }
    QuoteListModel *rows() { return &m_rows; }
    const QuoteListModel &rowsModel() const { return m_rows; }
    bool loading() const { return m_paging.loading(); }
    int page() const { return m_paging.page(); }
    PagedList *paging() { return &m_paging; }
    const PagedList &pagingState() const { return m_paging; }

    // Loads the next page (List) or the favourites (Focus); returns at once
    // while a load runs or the list is complete. A failure reaches the caller
    // after loading is cleared; the same page is asked for next time.
    QCoro::Task<> loadMarketList();
    // loadMarketList without waiting; a failure is logged (its toast was shown).
    Q_INVOKABLE void loadMore();
    // Empties the list and loads the first page again at once. A load that
    // is running then has its answer dropped.
    Q_INVOKABLE void refreshMarketList();

    void onMarketTickerPush(const TickerPush &push);
    void onMarketFavouriteChanged(const TickerFavouriteEvent &event);
    // Records the rows' tickers and, while shown and not paused, subscribes them.
    void refreshListSubscription();

    // The view's reports, for QML.
    Q_INVOKABLE void reportVisible(bool shown) { setQuoteHolderVisible(shown); }
    Q_INVOKABLE void reportDeactivated() { deactivateQuoteHolder(); }

    bool redrawPending() const { return m_refreshTimer.isActive(); }

Q_SIGNALS:
    void loadingChanged();
    void pageChanged();

protected:
    void resumeQuotes() override;

private:
    void storeRows(const QList<TickerQuote> &quotes);

    MarketType m_kind;
    bool m_isFocus;
    QuoteListModel m_rows;
    PagedList m_paging{kPageSize, PagedList::PageEnd::EmptyPage};
    bool m_closed = false;
    SubscriptionList m_bus;
    AppTimer m_refreshTimer;
};

// The list controller of a kind and mode: the registered one, else a new
// one registered under its tag.
MarketListController *registerMarketListController(MarketType kind, bool isFocus);

// What a market list view is built from: the list controller of its kind
// and mode, held while the view lives and shared, counted, with every other
// view of the same list (a layout switch builds the new view before or
// after the old one goes). After the last view it goes, so a list opened
// again loads afresh: a favourite added meanwhile shows.
//
//   MarketListSource { id: source; kindKey: "crypto"; isFocus: true }
//   Repeater { model: source.controller ? source.controller.rows : null }
class MarketListSource : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString kindKey READ kindKey WRITE setKindKey NOTIFY inputsChanged)
    Q_PROPERTY(bool isFocus READ isFocus WRITE setIsFocus NOTIFY inputsChanged)
    // Null for a text that names no list kind.
    Q_PROPERTY(quorvi::MarketListController *controller READ controller NOTIFY controllerChanged)

public:
    explicit MarketListSource(QObject *parent = nullptr);
    ~MarketListSource() override;

    QString kindKey() const { return m_kindKey; }
    void setKindKey(const QString &key);
    bool isFocus() const { return m_isFocus; }
    void setIsFocus(bool focus);
    MarketListController *controller() const { return m_list.get(); }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void controllerChanged();

private:
    void bind();

    QString m_kindKey;
    bool m_isFocus = false;
    bool m_complete = false;
    SharedHold<MarketListController> m_list;
};

} // namespace quorvi
