# The desktop home frame ("/home"), its section tools and the account header.
set(SOURCES
  accountheadermodel.h accountheadermodel.cpp
  homecontroller.h homecontroller.cpp
  homeframe.h homeframe.cpp
  homepages.h homepages.cpp
  homesources.h homesources.cpp
  homestyle.h homestyle.cpp
  tradebucketstrip.h tradebucketstrip.cpp
)
set(QML_FILES
  AccountCard.qml
  AccountOverviewCard.qml
  AccountHeader.qml
  BucketChip.qml
  ChatShortcuts.qml
  CompactFrame.qml
  CompactTabBar.qml
  CountCaptionText.qml
  DesktopActionTile.qml
  DesktopFrame.qml
  DesktopHomePage.qml
  DesktopRail.qml
  HomePanel.qml
  HomeSlot.qml
  LabelChip.qml
  MakerBadge.qml
  OptionStrip.qml
  PilotShortcuts.qml
  RailItem.qml
  SectionIconBox.qml
  SectionTitle.qml
  SectionWorkspace.qml
  ToolbarButton.qml
  TradeTabOrderDialog.qml
  TradeToolbar.qml
  VerifiedBadge.qml
)
