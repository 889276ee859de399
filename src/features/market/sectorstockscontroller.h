#pragma once

#include "boardmodels.h"
#include "pagedlist.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The stocks of one industry, page by page, for the sector page, which makes
// it with the industry id and so has a fresh one for each industry. Page 1
// is asked for when it is started. Rows only grow. Paging follows the app's
// one rule (PagedList): the records a page sent decide the next page, an
// empty page ends paging for good (a short one does not), and a failed page
// only clears isLoading, so the next trigger asks for the same page again.
// The page loads near the end of its list and while the list does not fill
// its pane.
class SectorStocksController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString industryId READ industryId WRITE setIndustryId NOTIFY industryIdChanged)
    // Rows: {logoUrl, avatarText, ticker, name, priceText, percentText, changeText, rise}.
    Q_PROPERTY(QVariantList rows READ rowViews NOTIFY rowsChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY noMoreChanged)
    Q_PROPERTY(int page READ page NOTIFY rowsChanged)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(int constituentCount READ constituentCount NOTIFY rowsChanged)
    Q_PROPERTY(int advancerCount READ advancerCount NOTIFY rowsChanged)
    Q_PROPERTY(int decliners READ decliners NOTIFY rowsChanged)
    // {ticker, name, percentText}, empty without rows.
    Q_PROPERTY(QVariantMap topPerformer READ topPerformer NOTIFY rowsChanged)
    Q_PROPERTY(QVariantMap laggingName READ laggingName NOTIFY rowsChanged)

public:
    static constexpr int kPageSize = 20;

    explicit SectorStocksController(QObject *parent = nullptr);

    QString industryId() const { return m_industryId; }
    void setIndustryId(const QString &id);

    const QList<SectorStockRow> &rowRecords() const { return m_rows; }
    QVariantList rowViews() const { return m_views; }
    int rowCount() const { return int(m_rows.size()); }
    bool isLoading() const { return m_paging.loading(); }
    bool noMore() const { return m_paging.noMore(); }
    int page() const { return m_paging.page(); }
    PagedList *paging() { return &m_paging; }
    const SectorFigures &figures() const { return m_figures; }
    int constituentCount() const { return m_figures.constituentCount; }
    int advancerCount() const { return m_figures.advancerCount; }
    int decliners() const { return m_figures.decliners(); }
    QVariantMap topPerformer() const;
    QVariantMap laggingName() const;

    // Runs the first load, once.
    Q_INVOKABLE void start();
    // The next page; nothing while a page loads or after the empty page.
    QCoro::Task<> loadMoreSectorStocks();
    Q_INVOKABLE void loadMore();
    // Opens the instrument page of a loaded row (stock); nothing for an index
    // that is not a row.
    Q_INVOKABLE bool openRow(int index) const;

Q_SIGNALS:
    void industryIdChanged();
    void rowsChanged();
    void isLoadingChanged();
    void noMoreChanged();

private:
    QString m_industryId;
    QList<SectorStockRow> m_rows;
    QVariantList m_views;
    SectorFigures m_figures;
    PagedList m_paging{kPageSize, PagedList::PageEnd::EmptyPage};
    bool m_started = false;
};

} // namespace quorvi
