set(SOURCES
  groupapi.h groupapi.cpp
  grouphomecontroller.h grouphomecontroller.cpp
  grouproster.h grouproster.cpp
  grouprostercontroller.h grouprostercontroller.cpp
  grouppages.h grouppages.cpp
)
set(QML_FILES
  GroupHomePage.qml
  GroupRosterPage.qml
)
