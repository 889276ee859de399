# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  core/applogger.h core/applogger.cpp
  core/appmain.h core/appmain.cpp
  core/decimal.h core/decimal.cpp
  core/eventbus.h core/eventbus.cpp
  core/servicelocator.h core/servicelocator.cpp
  core/timing.h core/timing.cpp
)
list(APPEND QUORVI_QML_FILES
)
