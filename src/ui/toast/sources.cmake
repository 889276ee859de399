# Toasts, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/toast/toastcenter.h ui/toast/toastcenter.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/toast/ToastHost.qml
)
