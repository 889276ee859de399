# Media picking, preparation, editing and preview.
set(SOURCES
  cameracapture.h cameracapture.cpp
  imageeditorstate.h imageeditorstate.cpp
  mediafiles.h mediafiles.cpp
  mediagridmodel.h mediagridmodel.cpp
  mediapermissions.h mediapermissions.cpp
  videocompression.h videocompression.cpp
  videosources.h videosources.cpp
  videothumbnail.h videothumbnail.cpp
)
set(QML_FILES
  CameraCapturePage.qml
  ImageEditorPage.qml
  MediaGridView.qml
  MediaPreviewPage.qml
  PermissionDeniedDialog.qml
)
