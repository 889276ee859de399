# Form fields.
set(QML_FILES
  FormTextField.qml
  PasswordInput.qml
)
