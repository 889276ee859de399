# Notice banners and the account gate's prompt card.
set(QML_FILES
  GatePromptCard.qml
  KycAlertBanner.qml
  MarketClosedBanner.qml
)
