#pragma once

#include "requestoutcome.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

// The busy guard of a form that moves money or binds the user (a
// withdrawal, a deposit notice, an order and its close, modify and
// cancel): one request per press, and a form whose request has an unknown
// outcome (no answer in time, the connection lost after the send, an
// answer that cannot be read: isOutcomeUnknown) stays locked until the
// balances and records are refreshed and the user starts a new request.
//
// The states, as the form shows them:
// - sending: a request is on its way; further presses send nothing;
// - outcomeUnknown: the request may have been carried out. The form is
//   locked and tells the user so and where to look (OutcomeUnknownNotice);
//   meanwhile the refresh runs (refreshing), and when it fails it can be
//   run again (refreshFailed, retryRefresh). Once it has succeeded the user
//   may start a new request (canStartAnew, startAnew), which unlocks the
//   form and clears it (startedAnew).
//
// The refresh belongs to the kind of request (`key`, "wallet.withdrawal"),
// not to the form: it runs to its end after the form has gone, and a form
// of that key opened while it runs (or after it failed) starts locked. It
// must own nothing of the form. It lives as long as the signed-in session.
//
// A controller holds one and shows it to its page:
//
//   Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)
//   SubmissionGuard m_guard{QStringLiteral("wallet.withdrawal"), refreshWalletAfterMove};
//
//   QCoro::Task<bool> Controller::submit() {
//       if (m_guard.locked()) co_return false;        // no message while locked
//       ...validate...
//       if (!m_guard.begin()) co_return false;
//       // The send is a free coroutine: it sends with RequestOptions::sendOnce
//       // and settles an unknown outcome itself (settleUnknownOutcome), so the
//       // refresh starts even when the page went.
//       QUORVI_AWAIT_ALIVE_OR(false, const auto sent, sendThing(...));
//       const RequestOutcome outcome = sent ? *sent : outcomeOfFailure(sent);
//       m_guard.finish(outcome);
//       ...
//   }
//
//   OutcomeUnknownNotice { guard: controller.guard; tip: qsTrId("..."); onCheckClicked: ... }
//   PillButton { enabled: !controller.guard.locked; busy: controller.guard.sending }
class SubmissionGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a form's controller")
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool outcomeUnknown READ outcomeUnknown NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY changed)
    Q_PROPERTY(bool canStartAnew READ canStartAnew NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)

public:
    // Brings the balances and records up to date; answers whether it did.
    using Refresh = std::function<QCoro::Task<bool>()>;

    SubmissionGuard(QString key, Refresh refresh, QObject *parent = nullptr);

    QString key() const { return m_key; }
    bool sending() const { return m_sending; }
    bool outcomeUnknown() const { return m_unknown; }
    bool refreshing() const;
    bool refreshFailed() const;
    bool canStartAnew() const;
    // Sending, or an unknown outcome not yet started anew.
    bool locked() const { return m_sending || m_unknown; }

    // One press: true when the request may go out now (sending from here
    // on), false while the form is locked.
    bool begin();
    // The end of the request that begin() let out. An unknown outcome locks
    // the form and starts the key's refresh (unless it runs already).
    void finish(RequestOutcome outcome);
    // Runs the refresh again after it failed.
    Q_INVOKABLE void retryRefresh();
    // Unlocks the form once the refresh has succeeded; answers false before.
    Q_INVOKABLE bool startAnew();

Q_SIGNALS:
    void changed();
    // The user started a new request: the form clears what it holds.
    void startedAnew();

private:
    void follow();

    QString m_key;
    Refresh m_refresh;
    bool m_sending = false;
    bool m_unknown = false;
};

// The refreshes of requests whose outcome is unknown, by key, for the
// signed-in session (registered in its scope on first use, so a sign-out
// takes it). A key is pending from the unknown outcome until its refresh
// succeeds.
class PendingSubmissions : public QObject {
    Q_OBJECT
public:
    enum class State { refreshing, failed };

    // The session's registry (made on first use).
    static PendingSubmissions &instance();

    std::optional<State> state(const QString &key) const;
    // Starts the key's refresh unless it runs already; a failed one runs again.
    void settle(const QString &key, const SubmissionGuard::Refresh &refresh);
    // Runs a failed refresh again with the function it was started with.
    void retry(const QString &key);

Q_SIGNALS:
    void changed(const QString &key);

private:
    struct Entry {
        State state = State::refreshing;
        SubmissionGuard::Refresh refresh;
        quint64 run = 0;
    };
    QCoro::Task<> runRefresh(QString key, quint64 run);

    QHash<QString, Entry> m_entries;
    quint64 m_runs = 0;
};

// For a free coroutine that sent the request: the outcome is unknown, so
// the key's refresh starts now (whatever became of the form).
void settleUnknownOutcome(const QString &key, const SubmissionGuard::Refresh &refresh);

} // namespace quorvi
