# C++ and QML files of this folder, relative to src/.
list(APPEND QUORVI_SOURCES
)
list(APPEND QUORVI_QML_FILES
)
