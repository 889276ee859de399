set(SOURCES
  contactentriesmodel.h contactentriesmodel.cpp
  contactindex.h contactindex.cpp
  contactscontroller.h contactscontroller.cpp
)
set(QML_FILES
  ContactIndexList.qml
  ContactsPage.qml
)
