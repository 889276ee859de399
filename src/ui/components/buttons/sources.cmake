# Buttons and small labels, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/buttons/CoinChip.qml
  ui/components/buttons/DashedRoundedBorder.qml
  ui/components/buttons/FilledPillButton.qml
  ui/components/buttons/HeaderIconButton.qml
  ui/components/buttons/InkOverlay.qml
  ui/components/buttons/PillButton.qml
  ui/components/buttons/StatusPill.qml
  ui/components/buttons/Tappable.qml
)
