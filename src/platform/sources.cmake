# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  platform/camera.h platform/camera.cpp
  platform/credentialstore.h platform/credentialstore.cpp
  platform/crashreporter.h platform/crashreporter.cpp
  platform/mediaassetpicker.h platform/mediaassetpicker.cpp
  platform/permissions.h platform/permissions.cpp
  platform/platformslot.h
  platform/pluginregistry.h platform/pluginregistry.cpp
  platform/pushmessaging.h platform/pushmessaging.cpp
)
