set(SOURCES
  friendsearchcontroller.h friendsearchcontroller.cpp
)
set(QML_FILES
  ChatDirectorySearchPage.qml
)
