# Uploads: the endpoints and the per-user upload queue.
set(SOURCES
  uploadapi.h uploadapi.cpp
  uploadmodels.h uploadmodels.cpp
  uploadtaskmanager.h uploadtaskmanager.cpp
)
