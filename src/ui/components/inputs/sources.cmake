# Form fields, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/inputs/FormTextField.qml
  ui/components/inputs/PasswordInput.qml
)
