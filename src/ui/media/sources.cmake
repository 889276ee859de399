# Media picking, preparation, editing and preview, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/media/imageeditorstate.h ui/media/imageeditorstate.cpp
  ui/media/mediafiles.h ui/media/mediafiles.cpp
  ui/media/mediagridmodel.h ui/media/mediagridmodel.cpp
  ui/media/mediapermissions.h ui/media/mediapermissions.cpp
  ui/media/videosources.h ui/media/videosources.cpp
  ui/media/videothumbnail.h ui/media/videothumbnail.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/media/ImageEditorPage.qml
  ui/media/MediaGridView.qml
  ui/media/MediaPreviewPage.qml
  ui/media/PermissionDeniedDialog.qml
)
