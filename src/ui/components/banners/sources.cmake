# Notice banners.
set(QML_FILES
  KycAlertBanner.qml
  MarketClosedBanner.qml
)
