import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

// Every colour of the scheme and the app palette, and the 15 text styles,
// for looking at a theme.
Rectangle {
    id: root
    color: Theme.scheme.background

    readonly property var schemeRoles: ["primary", "onPrimary", "primaryContainer", "onPrimaryContainer",
        "secondary", "onSecondary", "secondaryContainer", "onSecondaryContainer", "tertiary", "onTertiary",
        "tertiaryContainer", "onTertiaryContainer", "error", "onError", "errorContainer", "onErrorContainer",
        "background", "onBackground", "surface", "onSurface", "surfaceVariant", "onSurfaceVariant",
        "outline", "outlineVariant", "inverseSurface", "onInverseSurface", "inversePrimary", "surfaceTint"]
    readonly property var appSlots: ["rise", "riseTone", "onRise", "riseContainer", "onRiseContainer",
        "fall", "fallTone", "onFall", "fallContainer", "onFallContainer",
        "neutral", "neutralTone", "onNeutral", "neutralContainer", "onNeutralContainer",
        "muted", "mutedTone", "onMuted", "mutedContainer", "onMutedContainer",
        "canvas", "gold", "deepInk", "teal", "onTeal", "chipFill", "panel"]
    readonly property var textRoles: ["displaySmall", "headlineLarge", "headlineMedium", "headlineSmall",
        "titleLarge", "titleMedium", "titleSmall", "bodyLarge", "bodyMedium", "bodySmall",
        "labelLarge", "labelMedium", "labelSmall"]
    readonly property int columns: width >= 900 ? 7 : 3

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 12

            AppText { textStyle: Theme.titleMediumStyle; text: "Colour scheme" }
            GridLayout {
                columns: root.columns
                columnSpacing: 8; rowSpacing: 8
                Layout.fillWidth: true
                Repeater {
                    model: root.schemeRoles
                    delegate: Swatch { name: modelData; swatch: Theme.scheme[modelData] }
                }
            }
            AppText { textStyle: Theme.titleMediumStyle; text: "App colours" }
            GridLayout {
                columns: root.columns
                columnSpacing: 8; rowSpacing: 8
                Layout.fillWidth: true
                Repeater {
                    model: root.appSlots
                    delegate: Swatch { name: modelData; swatch: Theme.appColors[modelData] }
                }
            }
            AppText { textStyle: Theme.titleMediumStyle; text: "Text styles" }
            Repeater {
                model: root.textRoles
                delegate: AppText {
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    textStyle: Theme[modelData + "Style"]
                    text: modelData + " · 1,234,567.89 · Quorvi"
                }
            }
            Text {
                textFormat: Text.PlainText
                font.family: Theme.emojiFontFamily
                font.pixelSize: 24
                text: "🇺🇸 🇯🇵 🇨🇳 🇰🇷 🇬🇧"
            }
        }
    }

    component Swatch: Rectangle {
        property string name
        property color swatch
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 10
        color: swatch
        border.color: Theme.alpha(Theme.outlineVariantColor, 60)
        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            anchors.margins: 6
            text: parent.name + "\n" + parent.swatch
            font.family: Theme.fontFamily
            font.pixelSize: 11
            color: parent.swatch.hslLightness > 0.55 ? "#151B24" : "#E5EBF3"
            elide: Text.ElideRight
        }
    }
}
