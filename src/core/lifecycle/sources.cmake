# The app's pause and resume.
set(SOURCES
  applifecycle.h applifecycle.cpp
)
