# The in-app web page.
set(SOURCES
  inappwebpagestate.h inappwebpagestate.cpp
  webaddress.h webaddress.cpp
)
set(QML_FILES
  ClosablePageHeader.qml
  HeaderGlyphButton.qml
  InAppWebPage.qml
)
