# Shared UI components.
set(SOURCES
  backdropfills.h backdropfills.cpp
  choicelabels.h choicelabels.cpp
  serverpicture.h serverpicture.cpp
  colorblend.h colorblend.cpp
  qrcodeview.h qrcodeview.cpp
  shapepaths.h shapepaths.cpp
  tintedimage.h tintedimage.cpp
)
set(QML_FILES
  AccountPromptDialog.qml
  AppIcon.qml
  BackdropFill.qml
  BoxShadow.qml
  DesignSize.qml
  EmptyStateView.qml
  Glyphs.qml
  GlowSpot.qml
  GradientBackground.qml
  ImageViewPage.qml
  KeepAlivePage.qml
  ProgressRing.qml
  RoundedGradientBox.qml
  UnreadBadge.qml
)
set(QML_SINGLETONS Glyphs.qml DesignSize.qml)
