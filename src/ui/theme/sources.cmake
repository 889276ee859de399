# Theme, palette, text styles and the screen adapter, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/theme/appcolors.h ui/theme/appcolors.cpp
  ui/theme/apptextstyles.h ui/theme/apptextstyles.cpp
  ui/theme/appthemedata.h ui/theme/appthemedata.cpp
  ui/theme/screenadapter.h ui/theme/screenadapter.cpp
  ui/theme/sharedsingleton.h
  ui/theme/appstyle.cpp
  ui/theme/themecontroller.h ui/theme/themecontroller.cpp
  ui/theme/uiformatters.h ui/theme/uiformatters.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/theme/AppText.qml
)
