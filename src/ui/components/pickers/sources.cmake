# Country and bank sheets, segmented toggles, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/pickers/BankPickerSheet.qml
  ui/components/pickers/CoinTypeToggle.qml
  ui/components/pickers/CountryPickerDialog.qml
  ui/components/pickers/DraggableSheet.qml
  ui/components/pickers/LoginTypeToggle.qml
  ui/components/pickers/SegmentBox.qml
)
