# The country table, the phone number field and its dialog.
set(SOURCES
  countrytable.h countrytable.cpp
  countrylistmodel.h countrylistmodel.cpp
  phonefieldstate.h phonefieldstate.cpp
)
set(QML_FILES
  CountryPhoneField.qml
  CountrySearchDialog.qml
  PhoneNumberField.qml
)
