# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  core/session/appstatecontroller.h core/session/appstatecontroller.cpp
  core/session/debugsettingscontroller.h core/session/debugsettingscontroller.cpp
  core/session/endpoints.h core/session/endpoints.cpp
  core/session/keyvaluestore.h core/session/keyvaluestore.cpp
  core/session/localetype.h core/session/localetype.cpp
  core/session/sessionrecords.h core/session/sessionrecords.cpp
  core/session/sessionservices.h core/session/sessionservices.cpp
  core/session/storekeys.h core/session/storekeys.cpp
  core/session/userstore.h core/session/userstore.cpp
)
