import QtQuick
import Quorvi.Ui

GalleryPage {
    title: "Country search"
    CountrySearchDialog { id: dialog; languageCode: "ja"; selectedIsoCode: "JP" }
    Component.onCompleted: Qt.callLater(dialog.open)
}
