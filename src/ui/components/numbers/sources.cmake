# Signed and animated figures, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/numbers/decimalanimator.h ui/components/numbers/decimalanimator.cpp
  ui/components/numbers/signednumberformat.h ui/components/numbers/signednumberformat.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/components/numbers/AnimatedMoneyText.qml
  ui/components/numbers/SignedNumberText.qml
)
