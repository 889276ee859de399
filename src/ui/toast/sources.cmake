# Toasts.
set(SOURCES
  toastcenter.h toastcenter.cpp
)
set(QML_FILES
  ToastHost.qml
)
