# The desktop home frame ("/home"), its section tools and the account header, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/home/accountheadermodel.h ui/home/accountheadermodel.cpp
  ui/home/homecontroller.h ui/home/homecontroller.cpp
  ui/home/homeframe.h ui/home/homeframe.cpp
  ui/home/homepages.h ui/home/homepages.cpp
  ui/home/homesources.h ui/home/homesources.cpp
  ui/home/homestyle.h ui/home/homestyle.cpp
  ui/home/tradebucketstrip.h ui/home/tradebucketstrip.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/home/AccountCard.qml
  ui/home/AccountHeader.qml
  ui/home/BucketChip.qml
  ui/home/ChatShortcuts.qml
  ui/home/CompactFrame.qml
  ui/home/CompactTabBar.qml
  ui/home/CountCaptionText.qml
  ui/home/DesktopActionTile.qml
  ui/home/DesktopFrame.qml
  ui/home/DesktopHomePage.qml
  ui/home/DesktopRail.qml
  ui/home/HomePanel.qml
  ui/home/HomeSlot.qml
  ui/home/LabelChip.qml
  ui/home/MakerBadge.qml
  ui/home/OptionStrip.qml
  ui/home/PilotShortcuts.qml
  ui/home/RailItem.qml
  ui/home/SectionIconBox.qml
  ui/home/SectionTitle.qml
  ui/home/SectionWorkspace.qml
  ui/home/ToolbarButton.qml
  ui/home/TradeTabOrderDialog.qml
  ui/home/TradeToolbar.qml
)
