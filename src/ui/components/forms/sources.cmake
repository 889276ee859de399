# Date range field, filter drop-down, action menu, collapsing header, the
# busy guard of money-moving forms and its outcome-unknown notice.
set(SOURCES
  daterangeselection.h daterangeselection.cpp
  filterselection.h filterselection.cpp
  submissionguard.h submissionguard.cpp
)
set(QML_FILES
  ActionMenu.qml
  CollapsingHeaderPage.qml
  DateRangeField.qml
  DateRangePicker.qml
  FilterDropdown.qml
  MenuAction.qml
  OutcomeUnknownNotice.qml
)
