# Paged lists: the paging state and its rule, and the view side that feeds it.
set(SOURCES
  pagedlist.h pagedlist.cpp
)
set(QML_FILES
  PagedListFeed.qml
)
