set(SOURCES
  groupapi.h groupapi.cpp
  grouphomecontroller.h grouphomecontroller.cpp
  grouproster.h grouproster.cpp
  grouprostercontroller.h grouprostercontroller.cpp
  groupsettingscontroller.h groupsettingscontroller.cpp
  grouppermissioncontroller.h grouppermissioncontroller.cpp
  groupadminapi.h groupadminapi.cpp
  groupadmincontroller.h groupadmincontroller.cpp
  groupblacklistcontroller.h groupblacklistcontroller.cpp
  grouppages.h grouppages.cpp
)
set(QML_FILES
  GroupHomePage.qml
  GroupRosterPage.qml
  GroupSettingsPage.qml
  GroupPermissionPage.qml
  GroupAdminPage.qml
  GroupBlacklistPage.qml
  GroupMemberPicker.qml
  GroupMemberQuestion.qml
  GroupAvatarEditor.qml
  GroupEditDialog.qml
  GroupConfirmDialog.qml
)
