# The start page.
set(SOURCES
  startpagecontroller.h startpagecontroller.cpp
)
set(QML_FILES
  StartPage.qml
)
