# Highlighted text, mention and link spans.
set(SOURCES
  highlightruns.h highlightruns.cpp
  mentionlinkspans.h mentionlinkspans.cpp
  textmarkup.h textmarkup.cpp
)
set(QML_FILES
  HighlightedText.qml
  MentionChip.qml
  MentionLinkText.qml
)
