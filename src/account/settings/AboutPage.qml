import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvi.Ui
import Quorvi.Account

// Facts about the running client: version and build, the operating system
// and its version, the app's language and the system's. The page's
// controller reads them when the page opens; what cannot be read shows
// "--".
Item {
    id: page
    objectName: "aboutPage"

    readonly property AboutInfoController info: AboutInfoController {}
    readonly property bool desktop: ScreenAdapter.desktop
    readonly property var facts: [
        { key: "settingPage_aboutInfo_appVersion", value: info.appVersion },
        { key: "settingPage_aboutInfo_buildNumber", value: info.buildNumber },
        { key: "settingPage_aboutInfo_deviceModel", value: info.deviceModel },
        { key: "settingPage_aboutInfo_systemVersion", value: info.systemVersion },
        { key: "settingPage_aboutInfo_appLanguage", value: info.appLanguage },
        { key: "settingPage_aboutInfo_systemLanguage", value: info.systemLanguage }
    ]

    Rectangle { anchors.fill: parent; color: Theme.scaffoldBackground }

    Loader {
        anchors.fill: parent
        sourceComponent: page.desktop ? desktopLayout : compactLayout
    }

    Component {
        id: compactLayout
        CompactSettingsScaffold {
            title: qsTrId("settingPage_about")

            Rectangle {
                objectName: "aboutHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 2 * DesignSize.byHeight(32)
                radius: DesignSize.bySmaller(24)
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: DesignSize.byWidth(32)
                    spacing: DesignSize.byWidth(24)
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: DesignSize.bySmaller(64)
                        implicitHeight: implicitWidth
                        radius: DesignSize.bySmaller(18)
                        color: Theme.alpha(Theme.primaryColor, 14)
                        AppIcon { anchors.centerIn: parent; glyph: Glyphs.info; size: DesignSize.byText(32); color: Theme.primaryColor }
                    }
                    AppText {
                        Layout.fillWidth: true
                        textStyle: Theme.bodyMediumStyle.withColor(Theme.onSurfaceColor)
                        text: qsTrId("settingPage_aboutDetail_p1")
                        wrapMode: Text.Wrap
                    }
                }
            }

            Rectangle {
                objectName: "aboutRows"
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + 2 * DesignSize.byHeight(8)
                radius: DesignSize.bySmaller(24)
                color: Theme.alpha(Theme.appCanvasColor, 42)
                border.width: 1
                border.color: Theme.alpha(Theme.outlineVariantColor, 16)
                ColumnLayout {
                    id: rows
                    anchors.fill: parent
                    anchors.topMargin: DesignSize.byHeight(8)
                    anchors.bottomMargin: DesignSize.byHeight(8)
                    anchors.leftMargin: DesignSize.byWidth(32)
                    anchors.rightMargin: DesignSize.byWidth(32)
                    spacing: 0
                    Repeater {
                        model: page.facts
                        ColumnLayout {
                            id: fact
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle {
                                visible: fact.index > 0
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: Theme.alpha(Theme.outlineVariantColor, 24)
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.topMargin: DesignSize.byHeight(28)
                                Layout.bottomMargin: DesignSize.byHeight(28)
                                spacing: DesignSize.byWidth(24)
                                AppText {
                                    Layout.alignment: Qt.AlignTop
                                    textStyle: Theme.labelMediumStyle.withColor(Theme.onSurfaceColor)
                                    text: qsTrId(fact.modelData.key)
                                }
                                AppText {
                                    objectName: "aboutValue_" + fact.index
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignRight
                                    textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 70))
                                    text: fact.modelData.value
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("settingPage_about")
            subtitle: "Review app, build and device information in a desktop diagnostics view."
            icon: Glyphs.info
            body: Component {
                Flickable {
                    id: mainScroll
                    contentWidth: width
                    contentHeight: mainCard.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    WorkspaceGroupCard {
                        id: mainCard
                        width: mainScroll.width
                        title: qsTrId("settingPage_about")
                        subtitle: "Version, device and locale information are listed below."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                Repeater {
                                    model: page.facts
                                    Rectangle {
                                        id: deskFact
                                        required property var modelData
                                        required property int index
                                        Layout.fillWidth: true
                                        implicitHeight: factRow.implicitHeight + 32
                                        radius: 18
                                        color: Theme.alpha(Theme.surfaceColor, 46)
                                        border.width: 1
                                        border.color: Theme.alpha(Theme.outlineVariantColor, 12)
                                        RowLayout {
                                            id: factRow
                                            anchors.fill: parent
                                            anchors.margins: 16
                                            spacing: 16
                                            AppText {
                                                textStyle: Theme.titleSmallStyle.withWeight(800).withColor(Theme.onSurfaceColor)
                                                text: qsTrId(deskFact.modelData.key)
                                            }
                                            AppText {
                                                objectName: "deskAboutValue_" + deskFact.index
                                                Layout.fillWidth: true
                                                horizontalAlignment: Text.AlignRight
                                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                                text: deskFact.modelData.value
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            sidePanel: Component {
                Item {
                    WorkspaceGroupCard {
                        width: parent.width
                        title: "Summary"
                        subtitle: "Core environment details for the running desktop client."
                        child: Component {
                            ColumnLayout {
                                spacing: 12
                                StatTile {
                                    objectName: "appStat"
                                    Layout.fillWidth: true
                                    label: "App"
                                    value: page.info.appVersion
                                }
                                StatTile {
                                    objectName: "buildStat"
                                    Layout.fillWidth: true
                                    label: "Build"
                                    value: page.info.buildNumber
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
