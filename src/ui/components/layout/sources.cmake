# Text and layout helpers, and how much of an item is in view.
set(SOURCES
  visibilitytracker.h visibilitytracker.cpp
)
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
