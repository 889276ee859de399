set(SOURCES
  addfriendcontroller.h addfriendcontroller.cpp
  friendapi.h friendapi.cpp
)
set(QML_FILES
  AddFriendPage.qml
  VerificationDialog.qml
)
