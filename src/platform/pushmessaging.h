#pragma once

#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

struct PushNotification {
    QString title;
    QString body;
};

// One push message as the messaging service hands it over.
struct PushMessage {
    QString messageId;
    std::optional<PushNotification> notification; // absent for data-only messages
    QVariantMap data;
};

using PushMessageHandler = std::function<QCoro::Task<>(PushMessage)>;

// Push messaging. The app code gives it the handler for messages received
// while the app is in the background.
class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    virtual QString backendName() const = 0;
    virtual void setBackgroundHandler(PushMessageHandler handler) = 0;
};

// The push messaging the host registered; null when none was registered.
PushMessaging *pushMessaging();
void setPushMessaging(std::shared_ptr<PushMessaging> messaging);

// Linux stand-in: no push service exists on this machine, so no message
// ever arrives. It keeps the handler and says so in its log.
class PushMessagingStandIn : public PushMessaging {
public:
    PushMessagingStandIn();
    QString backendName() const override { return QStringLiteral("stand-in"); }
    void setBackgroundHandler(PushMessageHandler handler) override;
    bool hasBackgroundHandler() const { return static_cast<bool>(m_handler); }

private:
    PushMessageHandler m_handler;
};

// Test double: delivers messages to the handler on request.
class FakePushMessaging : public PushMessaging {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    void setBackgroundHandler(PushMessageHandler handler) override { m_handler = std::move(handler); }
    bool hasBackgroundHandler() const { return static_cast<bool>(m_handler); }
    // Runs the handler on a message (completes at once when none is set).
    QCoro::Task<> deliver(PushMessage message);

private:
    PushMessageHandler m_handler;
};

} // namespace quorvi
