/*
 * Holds the one shared push messaging object and hands out a plain pointer to it. Unlike a slot
 * with a default, it stays null until something is set, so callers must check.
 */
#include "pushmessaging.h"

#include "applogger.h"

namespace quorvi {

namespace {
std::shared_ptr<PushMessaging> &current()
{
    static std::shared_ptr<PushMessaging> messaging;
    return messaging;
}
} // namespace

PushMessaging *pushMessaging()
{
    // The pointer carries no ownership: setting another object can destroy this one, so fetch it
    // anew instead of storing it.
    return current().get();
}

void setPushMessaging(std::shared_ptr<PushMessaging> messaging)
{
    current() = std::move(messaging);
}

PushMessagingStandIn::PushMessagingStandIn()
{
    qCInfo(lcPlatform) << "push messaging: stand-in; no push service on this machine, no message will arrive";
}

void PushMessagingStandIn::setBackgroundHandler(PushMessageHandler handler)
{
    m_handler = std::move(handler);
    qCInfo(lcPlatform) << "push messaging: stand-in keeps the background handler";
}

QCoro::Task<> FakePushMessaging::deliver(PushMessage message)
{
    if (m_handler)
    {
        auto handling = m_handler(std::move(message));
        co_await std::move(handling);
    }
}

} // namespace quorvi
