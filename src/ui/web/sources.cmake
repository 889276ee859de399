# The in-app web page, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/web/inappwebpagestate.h ui/web/inappwebpagestate.cpp
  ui/web/webaddress.h ui/web/webaddress.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/web/ClosablePageHeader.qml
  ui/web/HeaderGlyphButton.qml
  ui/web/InAppWebPage.qml
)
