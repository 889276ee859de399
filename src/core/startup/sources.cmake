# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  core/startup/approotconfig.h core/startup/approotconfig.cpp
  core/startup/firebaseservice.h core/startup/firebaseservice.cpp
  core/startup/routeobserver.h core/startup/routeobserver.cpp
)
