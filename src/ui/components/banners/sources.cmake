# Notice banners, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/banners/KycAlertBanner.qml
  ui/components/banners/MarketClosedBanner.qml
)
