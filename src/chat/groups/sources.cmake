set(SOURCES
  groupapi.h groupapi.cpp
  grouphomecontroller.h grouphomecontroller.cpp
  grouppages.h grouppages.cpp
)
set(QML_FILES
  GroupHomePage.qml
)
