set(SOURCES
  chatroomlogic.h chatroomlogic.cpp
  chatmessagesmodel.h chatmessagesmodel.cpp
  chatroomapi.h chatroomapi.cpp
  chatroomcontroller.h chatroomcontroller.cpp
  chatroompages.h chatroompages.cpp
)
set(QML_FILES
  ChatRoomPage.qml
  MessageBubble.qml
  ChatInputBar.qml
)
