# Paged lists: the paging state and its rule, and the view side that feeds
# it; a scroll position kept across a rebuild of its view.
set(SOURCES
  pagedlist.h pagedlist.cpp
)
set(QML_FILES
  PagedListFeed.qml
  ScrollKeeper.qml
)
