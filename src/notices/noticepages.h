#pragma once

#include "noticecentercontroller.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvi {

// Where the notice links lead. The pages of other modules are opened by
// name only: the trade history (a home page of the trading module), the
// funding entry and the account history (wallet routes), the KYC page; one
// that nobody registered shows the "StayTuned" toast.
namespace noticelink {
inline constexpr char FundingEntryRoute[] = "/wallet/funding-entry";
inline constexpr char AccountHistoryRoute[] = "/wallet/account-history";
inline constexpr char KycRoute[] = "/kyc";
} // namespace noticelink

// The notice pages' view of the module, as the QML singleton NoticePages.
class NoticePages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(NoticePages)
public:
    // The signed-in user's notice list (registered now when none is).
    Q_INVOKABLE quorvi::NoticeCenterController *controller();

    // The detail of a notice (a NoticeListModel "notice" map) for the detail
    // view (NoticeDetail::toVariantMap); `language` is only there so that a
    // binding asks again when the language changes. `kind` "limitOrderSuccessful"
    // gives that page, which no template number selects.
    Q_INVOKABLE QVariantMap detail(const QVariantMap &notice, const QString &language, const QString &kind = {}) const;

    // Opens the notice's detail as a page of its own (the compact list): its
    // template page, or for an event its web page. Nothing for a trade
    // notice or a number without a template; answers whether a page opened.
    Q_INVOKABLE bool openDetailPage(const QVariantMap &notice);

    // Runs a link of a detail page (see NoticeDetail for the actions).
    Q_INVOKABLE void runAction(const QString &action, const QString &argument);

    // The label of a category code: "System", "Trade", "Social", "Event",
    // "Inbox" for any other.
    Q_INVOKABLE QString categoryLabel(int type) const;
    // The translation key of a category chip (0..4): "all" for 0 and any other.
    Q_INVOKABLE QString categoryTabKey(int index) const;

    // How the links open what they open (tests replace it): a named page of
    // the home frame with its properties, or a route. Answers whether
    // something opened.
    struct Openers {
        std::function<bool(const QString &name, const QVariantMap &properties)> page;
        std::function<bool(const QString &route)> route;
    };
    static void setOpenersForTesting(Openers openers);

private:
    explicit NoticePages(QObject *parent = nullptr) : QObject(parent) {}
    bool openWebPage(const QString &url);
};

} // namespace quorvi
