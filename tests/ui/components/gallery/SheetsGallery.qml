import QtQuick
import Quorvi

GalleryPage {
    title: "Country sheet"
    CountryPickerDialog { id: sheet; selectedFlag: "🇦🇫" }
    Component.onCompleted: Qt.callLater(sheet.open)
}
