# The app's pause and resume, relative to src/.
list(APPEND QUORVI_SOURCES
  core/lifecycle/applifecycle.h core/lifecycle/applifecycle.cpp
)
