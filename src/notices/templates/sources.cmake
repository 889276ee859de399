# The notice templates: the registry by template number, the detail pages'
# content, and the formatters they share.
set(SOURCES
  noticetemplates.h noticetemplates.cpp
)
