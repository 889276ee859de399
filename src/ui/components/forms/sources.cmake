# Date range field, filter drop-down, action menu, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/forms/daterangeselection.h ui/components/forms/daterangeselection.cpp
  ui/components/forms/filterselection.h ui/components/forms/filterselection.cpp
)
list(APPEND QUORVI_QML_FILES
)
