# Text and layout helpers, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/layout/BulletList.qml
  ui/components/layout/BulletRow.qml
  ui/components/layout/BulletTextList.qml
  ui/components/layout/CaptionedActionButton.qml
  ui/components/layout/InfoItem.qml
  ui/components/layout/InfoRow.qml
  ui/components/layout/InfoTilePair.qml
  ui/components/layout/LabelWithInfoButton.qml
  ui/components/layout/NetworkAvatar.qml
  ui/components/layout/SectionHeader.qml
  ui/components/layout/UnderlinedCaption.qml
)
