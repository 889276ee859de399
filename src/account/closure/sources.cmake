set(SOURCES
  accountclosureapi.h accountclosureapi.cpp
  accountclosurecontroller.h accountclosurecontroller.cpp
)
set(QML_FILES
  AccountClosureAccountPage.qml
  AccountClosureBalancePage.qml
  AccountClosureCodePage.qml
  AccountClosureCompletePage.qml
  AccountClosureNoticePage.qml
  AccountClosureReasonPage.qml
  AccountClosureSubmittedPage.qml
  ClosureFrame.qml
)
