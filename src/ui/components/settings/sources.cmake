# Settings rows and cards, the desktop workspace frame, relative to src/.
list(APPEND QUORVI_QML_FILES
  ui/components/settings/DebugSettingRow.qml
  ui/components/settings/DesktopWorkspacePage.qml
  ui/components/settings/EmptyDataPlaceholder.qml
  ui/components/settings/SettingsOptionRow.qml
  ui/components/settings/SettingsSectionCard.qml
  ui/components/settings/WorkspaceGroupCard.qml
  ui/components/settings/WorkspaceTileCard.qml
)
