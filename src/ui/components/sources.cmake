# Shared UI components, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/circleimage.h ui/components/circleimage.cpp
)
list(APPEND QUORVI_QML_FILES
)
