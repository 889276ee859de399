# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
  core/applogger.h core/applogger.cpp
  core/appmain.h core/appmain.cpp
  core/decimal.h core/decimal.cpp
  core/enummeta.h core/enums.h core/enums.cpp
  core/eventbus.h core/eventbus.cpp
  core/requestbodies.h core/requestbodies.cpp
  core/servicelocator.h core/servicelocator.cpp
  core/signalawait.h core/signalawait.cpp
  core/soundeffects.h core/soundeffects.cpp
  core/timehelpers.h core/timehelpers.cpp
  core/timing.h core/timing.cpp
)
list(APPEND QUORVI_QML_FILES
)
