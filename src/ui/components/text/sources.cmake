# Highlighted text, mention and link spans, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/text/highlightruns.h ui/components/text/highlightruns.cpp
  ui/components/text/mentionlinkspans.h ui/components/text/mentionlinkspans.cpp
  ui/components/text/textmarkup.h ui/components/text/textmarkup.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/components/text/HighlightedText.qml
  ui/components/text/MentionChip.qml
  ui/components/text/MentionLinkText.qml
)
