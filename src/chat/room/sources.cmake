set(SOURCES
  chatroomlogic.h chatroomlogic.cpp
  chatmessagesmodel.h chatmessagesmodel.cpp
  chatroomapi.h chatroomapi.cpp
  chatroomcontroller.h chatroomcontroller.cpp chatroommedia.cpp
  voicemessageplayer.h voicemessageplayer.cpp
  voicerecorder.h voicerecorder.cpp
  chatroomvoice.cpp
  chatroompages.h chatroompages.cpp
)
set(QML_FILES
  ChatRoomPage.qml
  MessageBubble.qml
  ChatInputBar.qml
  VoiceMessageBubble.qml
  ContactCardPicker.qml
  SendCardDialog.qml
  TypingIndicator.qml
  BubbleTailPainter.qml
)
