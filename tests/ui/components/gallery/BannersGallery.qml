import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GalleryPage {
    title: "Banners"
    KycAlertBanner { Layout.fillWidth: true; days: 12 }
    MarketClosedBanner { Layout.fillWidth: true; message: "The market opens 2024-03-11 09:30 and closes 03-11 16:00."; closable: true }
    MarketClosedBanner { Layout.fillWidth: true; message: "   " }
    MarketClosedBanner { Layout.fillWidth: true; message: "" }
}
