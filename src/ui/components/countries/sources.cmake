# The country table, the phone number field and its dialog, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/countries/countrytable.h ui/components/countries/countrytable.cpp
  ui/components/countries/countrylistmodel.h ui/components/countries/countrylistmodel.cpp
  ui/components/countries/phonefieldstate.h ui/components/countries/phonefieldstate.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/components/countries/CountryPhoneField.qml
  ui/components/countries/CountrySearchDialog.qml
  ui/components/countries/PhoneNumberField.qml
)
