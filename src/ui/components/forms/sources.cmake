# Date range field, filter drop-down, action menu, collapsing header, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/forms/daterangeselection.h ui/components/forms/daterangeselection.cpp
  ui/components/forms/filterselection.h ui/components/forms/filterselection.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/components/forms/ActionMenu.qml
  ui/components/forms/CollapsingHeaderPage.qml
  ui/components/forms/DateRangeField.qml
  ui/components/forms/DateRangePicker.qml
  ui/components/forms/FilterDropdown.qml
  ui/components/forms/MenuAction.qml
)
