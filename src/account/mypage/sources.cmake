# The my page (the home frame's My section and compact My tab) and the
# invite's share dialog.
set(SOURCES
  mypagecontroller.h mypagecontroller.cpp
  mypages.h mypages.cpp
)
set(QML_FILES
  AccountFiguresBlock.qml
  AccountStatusBlock.qml
  MyInfoPage.qml
  MyPageEntry.qml
  MyPageGroup.qml
  ShareInviteDialog.qml
)
