# Date range field, filter drop-down, action menu, collapsing header.
set(SOURCES
  daterangeselection.h daterangeselection.cpp
  filterselection.h filterselection.cpp
)
set(QML_FILES
  ActionMenu.qml
  CollapsingHeaderPage.qml
  DateRangeField.qml
  DateRangePicker.qml
  FilterDropdown.qml
  MenuAction.qml
)
