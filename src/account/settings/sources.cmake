set(SOURCES
  aboutinfocontroller.h aboutinfocontroller.cpp
  backgroundtask.h
  accountpages.h accountpages.cpp
  profileapi.h profileapi.cpp
  profilesettingscontroller.h profilesettingscontroller.cpp
  profiletexts.h profiletexts.cpp
  securitysettingscontroller.h securitysettingscontroller.cpp
  serialturns.h serialturns.cpp
  systemsettingscontroller.h systemsettingscontroller.cpp
)
set(QML_FILES
  AboutPage.qml
  AccountBox.qml
  BusyButton.qml
  CompactSettingsScaffold.qml
  LanguageSettingsPage.qml
  NoticeSettingsPage.qml
  PasswordChangePage.qml
  PersonalInfoPage.qml
  ProfileImageEditor.qml
  ProfileOptionPicker.qml
  ProfilePhoneEditor.qml
  ProfileTextEditor.qml
  RowValue.qml
  SecuritySettingsPage.qml
  SelectionMark.qml
  SettingsAppBar.qml
  SettingsPage.qml
  SocialSettingsPage.qml
  StatTile.qml
  SwitchesPage.qml
  SystemSettingsPage.qml
  ValueSwitch.qml
)
