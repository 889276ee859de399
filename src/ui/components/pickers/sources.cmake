# Country and bank sheets, segmented toggles.
set(QML_FILES
  BankPickerSheet.qml
  CoinTypeToggle.qml
  CountryPickerDialog.qml
  DraggableSheet.qml
  LoginTypeToggle.qml
  SegmentBox.qml
)
