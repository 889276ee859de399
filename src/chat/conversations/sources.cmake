set(SOURCES
  conversationlistcontroller.h conversationlistcontroller.cpp
  conversationrowsmodel.h conversationrowsmodel.cpp
  conversationview.h conversationview.cpp
)
set(QML_FILES
  ChatAddMenu.qml
  ChatChannelListPage.qml
  ConversationCard.qml
  ConversationInspector.qml
  ConversationTile.qml
  DeleteConversationDialog.qml
)
