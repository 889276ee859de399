# Text and layout helpers.
set(QML_FILES
  BulletList.qml
  BulletRow.qml
  BulletTextList.qml
  CaptionedActionButton.qml
  InfoItem.qml
  InfoRow.qml
  InfoTilePair.qml
  LabelWithInfoButton.qml
  NetworkAvatar.qml
  SectionHeader.qml
  UnderlinedCaption.qml
)
