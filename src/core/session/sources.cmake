# Files of this folder.
set(SOURCES
  appstatecontroller.h appstatecontroller.cpp
  debugsettingscontroller.h debugsettingscontroller.cpp
  endpoints.h endpoints.cpp
  keyvaluestore.h keyvaluestore.cpp
  localetype.h localetype.cpp
  sessionrecords.h sessionrecords.cpp
  sessionservices.h sessionservices.cpp
  storekeys.h storekeys.cpp
  userstore.h userstore.cpp
)
