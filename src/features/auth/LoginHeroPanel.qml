import QtQuick
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Auth

// The static half of the login page: the brand, the headline and a picture
// of the desk. Every text and figure here is fixed; nothing reads live data.
Item {
    id: hero

    property bool compact: false

    implicitHeight: column.implicitHeight + 2 * column.y
    implicitWidth: 560

    readonly property color ink: Theme.onSurfaceColor
    readonly property color muted: Theme.onSurfaceVariantColor

    ColumnLayout {
        id: column
        x: hero.compact ? 24 : 40
        y: hero.compact ? 24 : 40
        width: hero.width - 2 * x
        spacing: 0

        BrandHeader {}

        Flow {
            Layout.fillWidth: true
            Layout.topMargin: hero.compact ? 16 : 22
            spacing: 8
            FeatureChip { text: "Desktop workspace" }
            FeatureChip { text: "Realtime market flow" }
            FeatureChip { text: "Protected access" }
        }

        AppText {
            Layout.fillWidth: true
            Layout.topMargin: hero.compact ? 18 : 26
            textStyle: Theme.headlineLargeStyle.withSize(hero.compact ? 30 : 38).withWeight(900).withColor(hero.ink)
                           .withLineHeight(1.15)
            text: hero.compact ? "Access the desk." : "Access the trading desk."
            wrapMode: Text.Wrap
        }
        AppText {
            Layout.fillWidth: true
            Layout.topMargin: 12
            textStyle: Theme.bodyMediumStyle.withSize(hero.compact ? 13 : 14).withColor(hero.muted).withLineHeight(1.5)
            text: "Login should feel like the front door to the same workspace you use after authentication. "
                  + "Market context, account access, wallet entry and support stay in one desktop composition."
            wrapMode: Text.Wrap
        }

        DeskOverviewCard {
            Layout.fillWidth: true
            Layout.topMargin: hero.compact ? 22 : 28
        }
    }

    component BrandHeader: RowLayout {
        spacing: 12
        DeveloperModeGate {
            objectName: "brandLogoGate"
            implicitWidth: 44
            implicitHeight: 44
            Rectangle {
                width: 44
                height: 44
                radius: 22
                color: Theme.components.login.brandMark
                Image {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    source: "qrc:/assets/images/logo_start.png"
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }
        }
        AppText {
            textStyle: Theme.titleMediumStyle.withWeight(700).withColor(hero.ink)
            text: "Quorvi Trader desk"
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    component FeatureChip: Rectangle {
        property alias text: label.text
        implicitWidth: label.implicitWidth + 24
        implicitHeight: 30
        radius: 15
        color: Theme.alpha(Theme.primaryColor, 10)
        border.width: 1
        border.color: Theme.alpha(Theme.primaryColor, 25)
        AppText {
            id: label
            anchors.centerIn: parent
            textStyle: Theme.labelMediumStyle.withWeight(600).withColor(hero.ink)
        }
    }

    component WindowDots: Row {
        spacing: 6
        Repeater {
            model: [Theme.components.login.closeDot, Theme.components.login.minimiseDot, Theme.components.login.zoomDot]
            Rectangle { required property color modelData; width: 10; height: 10; radius: 5; color: modelData }
        }
    }

    component RouteTile: Rectangle {
        id: routeTile
        property string title
        property string caption
        property bool selected: false
        implicitHeight: 58
        radius: 14
        color: selected ? Theme.primaryColor : Theme.alpha(hero.ink, 5)
        border.width: selected ? 0 : 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            spacing: 2
            AppText {
                width: parent.width
                textStyle: Theme.labelLargeStyle.withWeight(700).withColor(routeTile.selected ? Theme.onPrimaryColor : hero.ink)
                text: routeTile.title
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                textStyle: Theme.labelSmallStyle.withColor(routeTile.selected ? Theme.alpha(Theme.onPrimaryColor, 80) : hero.muted)
                text: routeTile.caption
                elide: Text.ElideRight
            }
        }
    }

    component QuoteTile: Rectangle {
        id: tile
        property string name
        property string price
        property string change
        property bool up: true
        // One line (name, price, change) where three tiles side by side
        // would not fit their figures.
        property bool oneLine: false
        readonly property color changeColor: up ? Theme.components.login.quoteUp : Theme.components.login.quoteDown
        implicitWidth: 90
        implicitHeight: oneLine ? 44 : 74
        radius: 14
        color: Theme.alpha(hero.ink, 5)
        Column {
            visible: !tile.oneLine
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            spacing: 3
            AppText { width: parent.width; textStyle: Theme.labelSmallStyle.withColor(hero.muted); text: tile.name; elide: Text.ElideRight }
            AppText {
                width: parent.width
                textStyle: Theme.titleSmallStyle.withSize(hero.compact ? 13 : 15).withWeight(700).withColor(hero.ink)
                text: tile.price
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
            }
            AppText { textStyle: Theme.labelMediumStyle.withWeight(600).withColor(tile.changeColor); text: tile.change }
        }
        RowLayout {
            visible: tile.oneLine
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            spacing: 8
            AppText {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                textStyle: Theme.labelMediumStyle.withColor(hero.muted)
                text: tile.name
                elide: Text.ElideRight
            }
            AppText { textStyle: Theme.titleSmallStyle.withSize(14).withWeight(700).withColor(hero.ink); text: tile.price }
            AppText {
                textStyle: Theme.labelMediumStyle.withWeight(600).withColor(tile.changeColor)
                text: tile.change
            }
        }
    }

    component PillRow: GridLayout {
        id: pillRow
        property string title
        property var pills: []
        // Compact: the title over the pills.
        columns: hero.compact ? 1 : 2
        columnSpacing: 10
        rowSpacing: 6
        AppText {
            Layout.preferredWidth: hero.compact ? -1 : 92
            textStyle: Theme.labelMediumStyle.withWeight(700).withColor(hero.muted)
            text: pillRow.title
            elide: Text.ElideRight
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: pillRow.pills
                Rectangle {
                    id: pill
                    required property string modelData
                    width: pillText.implicitWidth + 18
                    height: 24
                    radius: 12
                    color: Theme.alpha(hero.ink, 6)
                    AppText {
                        id: pillText
                        anchors.centerIn: parent
                        textStyle: Theme.labelSmallStyle.withColor(hero.ink)
                        text: pill.modelData
                    }
                }
            }
        }
    }

    component DeskOverviewCard: Rectangle {
        id: card
        // Phone widths: the quotes one per line, the session chip under the title.
        readonly property bool narrow: width < 380
        implicitHeight: overview.implicitHeight + 36
        radius: 22
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(Theme.primaryColor, 9) }
            GradientStop { position: 1; color: Theme.alpha(Theme.components.login.green, 6) }
        }
        border.width: 1
        border.color: Theme.alpha(Theme.outlineVariantColor, 40)

        ColumnLayout {
            id: overview
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                WindowDots {}
                AppText {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    textStyle: Theme.labelLargeStyle.withWeight(700).withColor(hero.ink)
                    text: "Desk overview"
                    elide: Text.ElideRight
                }
                StatusChip { visible: !card.narrow; text: "Tokyo session"; tone: Theme.components.login.statusGreen }
            }
            StatusChip { visible: card.narrow; text: "Tokyo session"; tone: Theme.components.login.statusGreen }
            AppText {
                textStyle: Theme.labelMediumStyle.withColor(hero.muted)
                text: "Workspace routing"
            }
            GridLayout {
                Layout.fillWidth: true
                columns: hero.compact ? 2 : 4
                columnSpacing: 8
                rowSpacing: 8
                RouteTile { Layout.fillWidth: true; title: "Markets"; caption: "Discovery rail"; selected: true }
                RouteTile { Layout.fillWidth: true; title: "Trade"; caption: "Execution desk" }
                RouteTile { Layout.fillWidth: true; title: "Wallet"; caption: "Balances" }
                RouteTile { Layout.fillWidth: true; title: "Support"; caption: "System service" }
            }
            GridLayout {
                Layout.fillWidth: true
                columns: card.narrow ? 1 : 3
                columnSpacing: 8
                rowSpacing: 8
                QuoteTile { Layout.fillWidth: true; oneLine: card.narrow; name: "US 500"; price: "5,218.44"; change: "+0.84%"; up: true }
                QuoteTile { Layout.fillWidth: true; oneLine: card.narrow; name: "BTC / USD"; price: "67,240.18"; change: "+1.26%"; up: true }
                QuoteTile { Layout.fillWidth: true; oneLine: card.narrow; name: "USD / JPY"; price: "151.48"; change: "-0.16%"; up: false }
            }
            PillRow { Layout.fillWidth: true; title: "Watchlist"; pills: ["NVDA +2.4%", "USDJPY 151.48", "ETH +0.9%", "Gold +0.3%"] }
            PillRow { Layout.fillWidth: true; title: "Desk status"; pills: ["Risk synced", "Wallet ready", "Support online"] }
        }
    }
}
