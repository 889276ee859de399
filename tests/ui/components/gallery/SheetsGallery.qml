import QtQuick
import Quorvi.Ui

GalleryPage {
    title: "Country sheet"
    CountryPickerDialog { id: sheet; selectedFlag: "🇦🇫" }
    Component.onCompleted: Qt.callLater(sheet.open)
}
