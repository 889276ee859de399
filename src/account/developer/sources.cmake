set(SOURCES
  developermode.h developermode.cpp
)
set(QML_FILES
  DebugPage.qml
  DeveloperUnlockDialog.qml
)
