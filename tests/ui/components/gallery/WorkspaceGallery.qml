import QtQuick
import QtQuick.Layouts
import Quorvi.Ui

GradientBackground {
    DesktopWorkspacePage {
        anchors.fill: parent
        color: "transparent"
        title: "Settings"
        subtitle: "Language, theme, sound and security of this desktop."
        icon: Glyphs.person
        sidePanel: WorkspaceGroupCard {
            title: "Sections"
            subtitle: "Pick a section"
            child: Column {
                spacing: 8
                WorkspaceTileCard { width: parent.width; title: "General"; subtitle: "Language and theme"; icon: Glyphs.info; showChevron: true; accent: Theme.primaryColor }
                WorkspaceTileCard { width: parent.width; title: "Security"; subtitle: "Password and devices"; icon: Glyphs.visibility; showChevron: true }
            }
        }
        body: WorkspaceGroupCard {
            title: "General"
            subtitle: "How the app looks and sounds."
            child: EmptyDataPlaceholder {}
        }
    }
}
