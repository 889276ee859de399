# Shared UI components, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/components/choicelabels.h ui/components/choicelabels.cpp
  ui/components/circleimage.h ui/components/circleimage.cpp
  ui/components/colorblend.h ui/components/colorblend.cpp
  ui/components/shapepaths.h ui/components/shapepaths.cpp
  ui/components/tintedimage.h ui/components/tintedimage.cpp
)
set_source_files_properties(ui/components/Glyphs.qml ui/components/DesignSize.qml
  PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND QUORVI_QML_FILES
  ui/components/AccountPromptDialog.qml
  ui/components/AppIcon.qml
  ui/components/BoxShadow.qml
  ui/components/DesignSize.qml
  ui/components/EmptyStateView.qml
  ui/components/Glyphs.qml
  ui/components/GlowSpot.qml
  ui/components/GradientBackground.qml
  ui/components/ImageViewPage.qml
  ui/components/KeepAlivePage.qml
  ui/components/ProgressRing.qml
  ui/components/RoundedGradientBox.qml
  ui/components/UnreadBadge.qml
)
