# Files of this folder.
set(SOURCES
  approotconfig.h approotconfig.cpp
  firebaseservice.h firebaseservice.cpp
  routeobserver.h routeobserver.cpp
)
