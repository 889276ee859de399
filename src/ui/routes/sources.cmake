# Route table, navigator and route host, relative to src/.
list(APPEND QUORVI_SOURCES
  ui/routes/appnavigator.h ui/routes/appnavigator.cpp
  ui/routes/routetable.h ui/routes/routetable.cpp
)
list(APPEND QUORVI_QML_FILES
  ui/routes/AppRouteFrame.qml
  ui/routes/RouteHost.qml
  ui/routes/RoutePage.qml
)
