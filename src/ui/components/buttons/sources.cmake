# Buttons and small labels.
set(QML_FILES
  CoinChip.qml
  DashedRoundedBorder.qml
  FilledPillButton.qml
  HeaderIconButton.qml
  InkOverlay.qml
  PillButton.qml
  StatusPill.qml
  Tappable.qml
)
