set(SOURCES
  chatnames.h chatnames.cpp
  chatpages.h chatpages.cpp
)
set(QML_FILES
  ChatActionButton.qml
  ChatAvatar.qml
  ChatChip.qml
  ChatPanel.qml
  ChatCountBadge.qml
)
