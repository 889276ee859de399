# Route table, navigator and route host.
set(SOURCES
  appnavigator.h appnavigator.cpp
  routetable.h routetable.cpp
)
set(QML_FILES
  AppRouteFrame.qml
  RouteHost.qml
  RoutePage.qml
)
