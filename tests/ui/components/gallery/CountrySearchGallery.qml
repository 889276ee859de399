import QtQuick
import Quorvi

GalleryPage {
    title: "Country search"
    CountrySearchDialog { id: dialog; languageCode: "ja"; selectedIsoCode: "JP" }
    Component.onCompleted: Qt.callLater(dialog.open)
}
