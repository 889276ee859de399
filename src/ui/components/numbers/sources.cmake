# Signed and animated figures.
set(SOURCES
  decimalanimator.h decimalanimator.cpp
  signednumberformat.h signednumberformat.cpp
)
set(QML_FILES
  AnimatedMoneyText.qml
  SignedNumberText.qml
)
