/*
 * Ties the chat room's route to its QML page and to a factory that makes and starts the controller
 * for the channel being opened.
 */
#include "chatroompages.h"

#include "chatpages.h"
#include "chatroomcontroller.h"
#include "qmlmodule.h"
#include "routetable.h"

namespace quorvi {

void registerChatRoomPages()
{
    RouteTable::instance().add(
        {QString::fromLatin1(chatroute::Room),
         moduleQmlUrl(u"Quorvi.Chat", QStringLiteral("room/ChatRoomPage.qml")),
         RouteBinding::lazy<ChatRoomController>([](const QVariantMap &arguments) {
             // Without a channelId argument the controller gets an empty string.
             auto *room = new ChatRoomController(arguments.value(QStringLiteral("channelId")).toString());
             room->start();
             return room;
         })});
}

} // namespace quorvi
