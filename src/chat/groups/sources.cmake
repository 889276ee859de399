set(SOURCES
  groupapi.h groupapi.cpp
  grouphomecontroller.h grouphomecontroller.cpp
  grouproster.h grouproster.cpp
  grouprostercontroller.h grouprostercontroller.cpp
  groupsettingscontroller.h groupsettingscontroller.cpp
  grouppermissioncontroller.h grouppermissioncontroller.cpp
  grouppages.h grouppages.cpp
)
set(QML_FILES
  GroupHomePage.qml
  GroupRosterPage.qml
  GroupSettingsPage.qml
  GroupPermissionPage.qml
  GroupAvatarEditor.qml
  GroupEditDialog.qml
  GroupConfirmDialog.qml
)
