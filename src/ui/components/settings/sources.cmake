# Settings rows and cards, the desktop workspace frame.
set(QML_FILES
  DebugSettingRow.qml
  DesktopWorkspacePage.qml
  EmptyDataPlaceholder.qml
  SettingsOptionRow.qml
  SettingsSectionCard.qml
  WorkspaceGroupCard.qml
  WorkspaceTileCard.qml
)
