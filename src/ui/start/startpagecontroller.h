#pragma once

#include <QObject>

#include <QCoroTask>

namespace quorvi {

// The controller of "/start", the app's first page. Two seconds after the
// page appears (and not before the key-value store has read its token
// entries) it opens "/login" when the stored access token or user id is
// missing; otherwise it sets the signed-in switch and opens "/home". Both
// replace the whole page stack, so "/start" and this controller go.
class StartPageController : public QObject {
    Q_OBJECT
public:
    static constexpr int kDecisionDelayMs = 2000;

    StartPageController() = default;

    // Start hook: runs the session start once.
    void onInit();

    QCoro::Task<> onSessionStart();
};

} // namespace quorvi
