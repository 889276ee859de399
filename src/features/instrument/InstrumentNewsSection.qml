import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Instrument

// The desktop News card: the first four stories of the instrument, "More"
// (news from the first page again) for the stock family, or its empty text.
InstrumentCard {
    id: section
    objectName: "newsSection"
    property Item page
    readonly property var stories: page.controller ? page.controller.news : []

    RowLayout {
        width: parent.width
        AppText { Layout.fillWidth: true; text: qsTrId("News"); textStyle: Theme.titleMediumStyle.withWeight(800) }
        InstrumentTextButton {
            objectName: "newsMore"
            visible: section.page.stockFamily
            text: qsTrId("More")
            onClicked: section.page.controller.reloadTickerNews()
        }
    }
    InstrumentEmptyBox {
        visible: section.stories.length === 0
        text: section.page.stockFamily ? "No market news yet." : "This product does not have a desktop news stream yet."
    }
    Column {
        width: parent.width
        spacing: 12
        Repeater {
            model: section.stories.slice(0, 4)
            delegate: NewsStoryRow {
                required property var modelData
                story: modelData
            }
        }
    }
}
