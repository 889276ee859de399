# The start page, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/start/startpagecontroller.h ui/start/startpagecontroller.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/start/StartPage.qml
)
