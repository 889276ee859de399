import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Quorvi.Ui
import Quorvi.Kyc

// The invitation to open an account for a user who has not started
// (gate state "unopen"); its button leads to the KYC page.
Item {
    id: view
    objectName: "openAccountPosterView"

    Loader {
        anchors.fill: parent
        sourceComponent: ScreenAdapter.desktop ? desktopLayout : compactLayout
    }

    component OpenButton: FilledPillButton {
        objectName: "openAccountButton"
        label: qsTrId("openAccount_open")
        onClicked: AccountOpening.openKycPage()
    }

    component FeatureRow: RowLayout {
        property string glyph
        property string title
        property string text
        property color tint: Theme.primaryColor
        Layout.fillWidth: true
        spacing: 14
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 42
            implicitHeight: 42
            radius: 14
            color: Theme.alpha(parent.tint, 14)
            AppIcon { anchors.centerIn: parent; glyph: parent.parent.glyph; size: 20; color: parent.parent.tint }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.titleSmallStyle.withWeight(700).withColor(Theme.onSurfaceColor)
                text: parent.parent.title
                wrapMode: Text.Wrap
            }
            AppText {
                Layout.fillWidth: true
                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                text: parent.parent.text
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: desktopLayout
        DesktopWorkspacePage {
            title: qsTrId("openAccount_open")
            subtitle: "Start the desktop account opening journey and review the onboarding requirements before continuing."
            icon: Glyphs.accountBalance

            sidePanel: ColumnLayout {
                WorkspaceGroupCard {
                    Layout.fillWidth: true
                    title: "Opening Brief"
                    subtitle: "A quick overview of what the application process unlocks."
                    child: Item {
                        implicitHeight: width / 0.92
                        RoundedPicture {
                            anchors.fill: parent
                            radius: 20
                            source: "qrc:/assets/images/openAccount.png"
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 20
                            gradient: Gradient {
                                GradientStop { position: 0; color: Theme.alpha(Theme.components.kycPoster.shade, 12) }
                                GradientStop { position: 1; color: Theme.alpha(Theme.components.kycPoster.shade, 56) }
                            }
                        }
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 20
                            spacing: 10
                            Rectangle {
                                implicitWidth: 52
                                implicitHeight: 52
                                radius: 16
                                color: Theme.components.kycPoster.logoPlate
                                Image {
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    source: "qrc:/assets/images/logo_start.png"
                                    fillMode: Image.PreserveAspectFit
                                    smooth: true
                                    mipmap: true
                                }
                            }
                            Item { Layout.fillHeight: true }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.headlineSmallStyle.withWeight(900).withColor(Theme.components.kycPoster.text)
                                text: qsTrId("openAccount_poster_title")
                                wrapMode: Text.Wrap
                            }
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.components.kycPoster.text, 90))
                                text: qsTrId("openAccount_poster_p1")
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }

            body: Flickable {
                clip: true
                contentHeight: mainColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: mainColumn
                    width: parent.width
                    spacing: 18
                    WorkspaceGroupCard {
                        Layout.fillWidth: true
                        title: "Account Opening Workspace"
                        subtitle: "Complete verification and suitability review to unlock the trading account."
                        child: ColumnLayout {
                            spacing: 16
                            FeatureRow {
                                glyph: Glyphs.assignmentInd
                                title: "Identity Verification"
                                text: "Verify your personal information and submit a valid government ID."
                            }
                            FeatureRow {
                                glyph: Glyphs.security
                                tint: Theme.appTealColor
                                title: "Compliance Review"
                                text: "Complete the account suitability questionnaire and compliance review."
                            }
                            FeatureRow {
                                glyph: Glyphs.trendingUp
                                tint: Theme.appGoldColor
                                title: "Trading Access"
                                text: "Once both steps are approved, the trading workspace becomes available."
                            }
                        }
                    }
                    WorkspaceGroupCard {
                        Layout.fillWidth: true
                        title: "Next Step"
                        subtitle: "Move into the KYC workflow to start the process."
                        child: ColumnLayout {
                            spacing: 18
                            AppText {
                                Layout.fillWidth: true
                                textStyle: Theme.bodyMediumStyle.withColor(Theme.alpha(Theme.onSurfaceColor, 62))
                                text: "Use the desktop verification flow to complete identity and account review in sequence."
                                wrapMode: Text.Wrap
                            }
                            OpenButton { Layout.fillWidth: false; Layout.preferredWidth: 240 }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: compactLayout
        Flickable {
            clip: true
            contentHeight: compactColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: compactColumn
                width: parent.width
                spacing: 0
                Item {
                    id: poster
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(parent.width, 1120)
                    Layout.preferredHeight: Layout.preferredWidth / 0.92
                    RoundedPicture {
                        anchors.fill: parent
                        source: "qrc:/assets/images/openAccount.png"
                    }
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            GradientStop { position: 0.5; color: "transparent" }
                            GradientStop { position: 1; color: Theme.alpha(Theme.components.kycPoster.shade, 56) }
                        }
                    }
                    Rectangle {
                        x: DesignSize.byWidth(32)
                        y: DesignSize.byWidth(32)
                        width: DesignSize.byWidth(140)
                        height: width
                        radius: width / 2
                        color: Theme.components.kycPoster.logoPlate
                        Image {
                            anchors.fill: parent
                            anchors.margins: parent.width * 0.18
                            source: "qrc:/assets/images/logo_start.png"
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                            mipmap: true
                        }
                    }
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: DesignSize.byWidth(24)
                        spacing: 8
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.headlineSmallStyle.withWeight(800).withColor(Theme.components.kycPoster.text)
                            text: qsTrId("openAccount_poster_title")
                            wrapMode: Text.Wrap
                        }
                        AppText {
                            Layout.fillWidth: true
                            textStyle: Theme.bodyMediumStyle.withColor(Theme.components.kycPoster.text)
                            text: qsTrId("openAccount_poster_p1")
                            wrapMode: Text.Wrap
                        }
                    }
                }
                OpenButton {
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    Layout.leftMargin: DesignSize.byWidth(32)
                    Layout.rightMargin: DesignSize.byWidth(32)
                    Layout.bottomMargin: 20
                }
            }
        }
    }
}
