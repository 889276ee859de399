# Theme, palette, text styles and the screen adapter.
set(SOURCES
  appcolors.h appcolors.cpp
  apptextstyles.h apptextstyles.cpp
  appthemedata.h appthemedata.cpp
  screenadapter.h screenadapter.cpp
  sharedsingleton.h
  appstyle.h appstyle.cpp
  themecontroller.h themecontroller.cpp
  uiformatters.h uiformatters.cpp
)
set(QML_FILES
  AppText.qml
)
