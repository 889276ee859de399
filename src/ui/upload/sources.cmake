# Uploads: the endpoints and the per-user upload queue, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/upload/uploadapi.cpp
  ui/upload/uploadmodels.h ui/upload/uploadmodels.cpp
  ui/upload/uploadtaskmanager.h ui/upload/uploadtaskmanager.cpp
)
