# The socket connection, its messages, push dispatch and push events.
list(APPEND QUORVI_SOURCES
  core/socket/networkmonitor.h core/socket/networkmonitor.cpp
  core/socket/pushmodels.h core/socket/pushmodels.cpp
  core/socket/socketdispatcher.h core/socket/socketdispatcher.cpp
  core/socket/socketevents.h
  core/socket/socketmessage.h core/socket/socketmessage.cpp
  core/socket/websocketservice.h core/socket/websocketservice.cpp
)
