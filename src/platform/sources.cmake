# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  platform/credentialstore.h platform/credentialstore.cpp
  platform/crashreporter.h platform/crashreporter.cpp
  platform/pluginregistry.h platform/pluginregistry.cpp
  platform/pushmessaging.h platform/pushmessaging.cpp
)
